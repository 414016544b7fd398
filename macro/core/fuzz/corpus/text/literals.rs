#[tavelin(a = "plain", b = r"raw", c = r#"hash "raw""#, d = b"bytes\x00", e = br"rb", f = c"cstr", g = 'c', h = b'\n', i = '\u{1F600}', j = 1_000u64, k = 0xFFi32, l = 0o17, m = 0b1010_1010u8, n = 1.5e-3f64, o = 2., p = true, q = false, r = "esc\t\"\\\u{7FFF}\
   continued")]
struct Lits;
