/*
 * Tells uppercase code points by searching a table of strided runs, and walks UTF-8 text one code
 * point at a time.
 */
#include "util/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tavelin::util {

namespace {

struct UpperRun {
  char32_t first;
  char32_t last;
  uint8_t stride;
};

constexpr char32_t kReplacement = 0xFFFD;

// Must be sorted by first, without overlaps: is_uppercase looks just at the last run starting at
// or before c.
constexpr UpperRun kUpper[] = {
#include "util/unicode_upper.inc"
};

}  // namespace

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  auto it = std::upper_bound(std::begin(kUpper), std::end(kUpper), c,
                             [](char32_t v, const UpperRun& r) { return v < r.first; });
  if (it == std::begin(kUpper)) return false;
  --it;
  // A run from 0x100 with stride 2 takes 0x102 but not 0x101.
  return c <= it->last && (c - it->first) % it->stride == 0;
}

// pos must be below text.size(), as the lead byte is read unchecked.
char32_t next_code_point(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b = byte(pos);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 1) {
    ++pos;
    return b;
  }
  if (len == 0 || pos + len > text.size()) {
    ++pos;
    return kReplacement;
  }
  char32_t c = b & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    unsigned char cont = byte(pos + i);
    if ((cont & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  pos += len;
  return c;
}

}  // namespace tavelin::util
