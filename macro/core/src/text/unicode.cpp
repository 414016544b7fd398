#include "text/unicode.h"

#include <cstddef>
#include <cstdint>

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
  // The last run starting at or before `c`.
  size_t lo = 0, hi = sizeof kUpper / sizeof kUpper[0];
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (kUpper[mid].first <= c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0) return false;
  const UpperRun& run = kUpper[lo - 1];
  return c <= run.last && (c - run.first) % run.stride == 0;
}

}  // namespace tavelin::util
