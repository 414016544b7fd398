/*
 * Tells whether a character is uppercase, by comparison for ASCII and from a table of runs
 * otherwise.
 */
#include "text/unicode.h"

#include <cstddef>
#include <cstdint>

#include "syntax/chars.h"

namespace tavelin::util {

namespace {

// With stride 2, a run from 0x100 to 0x104 holds 0x100, 0x102 and 0x104.
struct UpperRun {
  char32_t first;
  char32_t last;
  uint8_t stride;
};

// Must stay sorted by `first`.
constexpr UpperRun kUpper[] = {
#include "text/unicode_upper.inc"
};

}  // namespace

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  // The last run starting at or before `c`.
  size_t k = syntax::partition_index(kUpper, sizeof kUpper / sizeof kUpper[0],
                                     [c](const UpperRun& r) { return r.first <= c; });
  if (k == 0) return false;
  const UpperRun& run = kUpper[k - 1];
  return c <= run.last && (c - run.first) % run.stride == 0;
}

}  // namespace tavelin::util
