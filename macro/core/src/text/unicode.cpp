#include "text/unicode.h"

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

constexpr UpperRun kUpper[] = {
#include "text/unicode_upper.inc"
};

}  // namespace

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  auto it = std::upper_bound(std::begin(kUpper), std::end(kUpper), c,
                             [](char32_t v, const UpperRun& r) { return v < r.first; });
  if (it == std::begin(kUpper)) return false;
  --it;
  return c <= it->last && (c - it->first) % it->stride == 0;
}

}  // namespace tavelin::util
