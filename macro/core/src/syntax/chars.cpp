/*
 * Converts between UTF-8 bytes and code points, and classifies code points for identifiers,
 * whitespace and debug escapes. The string checks walk their text with `decode_utf8`, adding the
 * returned length to the index and stopping at 0, which marks malformed input. Identifier tests
 * settle ASCII by comparison and look up the rest in sorted range tables. No state is kept between
 * calls.
 */
#include "syntax/chars.h"

#include <cstdint>

namespace tavelin::syntax {

namespace {

// Both ends are inclusive. `in_table` examines a single range, so a table must be sorted by `lo`
// and its ranges must not overlap.
struct CodeRange {
  char32_t lo;
  char32_t hi;
};

#include "syntax/unicode_xid.inc"

// Whether the last range starting at or below `c` holds it. Out of line, so
// that the ASCII tests before it need no stack frame.
template <size_t N>
[[gnu::noinline]] bool in_table(const CodeRange (&table)[N], char32_t c) {
  // `k` counts the ranges that start at or below `c`, so the candidate is `k - 1`, and 0 means `c`
  // precedes the table. With ranges 10-20 and 30-40, 25 gives k = 1 and fails against 20.
  size_t k = partition_index(table, N, [c](const CodeRange& r) { return r.lo <= c; });
  return k != 0 && c <= table[k - 1].hi;
}

const char kHex[] = "0123456789abcdef";

}  // namespace

size_t decode_utf8(std::string_view s, size_t i, char32_t& cp) {
  if (i >= s.size()) return 0;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c0 = b(0);
  if (c0 < 0x80) {
    cp = c0;
    return 1;
  }
  size_t n;
  char32_t v;
  // The smallest code point that needs `n` bytes; a smaller result is an overlong form.
  char32_t min;
  if ((c0 & 0xE0) == 0xC0) {
    n = 2, v = c0 & 0x1F, min = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    n = 3, v = c0 & 0x0F, min = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    n = 4, v = c0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with v = 3 and ends with 3 * 64 + 41 =
    // 233, U+00E9.
    v = (v << 6) | (b(k) & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  cp = v;
  return n;
}

// Picks the length by magnitude alone and does not check `cp`, so the caller must pass a valid
// scalar value; an encoded surrogate would be refused by `decode_utf8`.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    size_t n = decode_utf8(s, i, c);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool is_ident_start(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return in_table(kXidStart, c);
}

bool is_ident_continue(char32_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  return in_table(kXidContinue, c);
}

bool is_rust_whitespace(char32_t c) {
  switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    // Beyond ASCII only these five count; a no-break space, U+00A0, does not.
    case 0x85:
    case 0x200E:
    case 0x200F:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}

bool is_ident_text(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    size_t n = decode_utf8(s, i, c);
    // The first character has the stricter test: `a1` passes and `1a` does not.
    if (n == 0 || !(i == 0 ? is_ident_start(c) : is_ident_continue(c))) return false;
    i += n;
  }
  return true;
}

bool can_be_raw(std::string_view s) { return s != "_" && s != "crate" && s != "self" && s != "Self" && s != "super"; }

void append_escape_debug(std::string& out, char32_t c) {
  switch (c) {
    case '\0': out += "\\0"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\\': out += "\\\\"; return;
    case '\'': out += "\\'"; return;
    case '"': out += "\\\""; return;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else if (c < 0x20 || c == 0x7F || in_table(kDebugEscaped, c)) {
    out += "\\u{";
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
      unsigned d = (c >> shift) & 0xF;
      if (d != 0 || started || shift == 0) {
        out += kHex[d];
        started = true;
      }
    }
    out += '}';
  } else {
    append_utf8(out, c);
  }
}

std::string concat(std::initializer_list<std::string_view> parts) {
  size_t n = 0;
  // Summing the sizes first lets the result be built with one reservation.
  for (std::string_view part : parts) n += part.size();
  std::string out;
  out.reserve(n);
  for (std::string_view part : parts) out += part;
  return out;
}

}  // namespace tavelin::syntax
