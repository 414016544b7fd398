#[repr(u8)] enum E { A = 1, B = 1 << 3, C = (2 + 3) * 4 - -1, D = !0 as u8, E = { 5 } }
