/*
 * Scores how alike two UTF-8 strings are, from 0 to 1, by comparing decoded characters instead of
 * bytes. Both public functions decode their texts first and share one Jaro computation; the
 * Winkler variant keeps its decoded texts to count the common prefix afterwards.
 */
#include "error/similarity.h"

#include <cstddef>
#include <vector>

#include "syntax/chars.h"

namespace tavelin::error {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A byte that does not start a well-formed sequence becomes one replacement
// character and decoding resumes at the next byte.
std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = kReplacement;
    const size_t len = syntax::decode_utf8(text, i, cp);
    i += len > 0 ? len : 1;
    out.push_back(cp);
  }
  return out;
}

double jaro_chars(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;

  const size_t longest = a.size() > b.size() ? a.size() : b.size();
  // Lengths 6 and 6 give a window of 2, lengths 2 or 3 give 0. The test keeps a longest length of
  // 1 from wrapping the unsigned subtraction.
  const size_t window = longest / 2 > 0 ? longest / 2 - 1 : 0;

  std::vector<bool> b_matched(b.size(), false);
  std::vector<char32_t> a_matches;
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t lo = i > window ? i - window : 0;
    const size_t hi = i + window + 1 < b.size() ? i + window + 1 : b.size();
    for (size_t k = lo; k < hi; ++k) {
      if (!b_matched[k] && b[k] == a[i]) {
        b_matched[k] = true;
        a_matches.push_back(a[i]);
        break;
      }
    }
  }
  const size_t m = a_matches.size();
  if (m == 0) return 0.0;

  // Walks the matched characters of both texts in order. "martha" and "marhta" match 6 characters
  // and differ at 2 places, so t is 1 and the score is (1 + 1 + 5/6) / 3, about 0.944.
  size_t differing = 0;
  size_t next = 0;
  for (size_t k = 0; k < b.size(); ++k) {
    if (!b_matched[k]) continue;
    if (b[k] != a_matches[next]) ++differing;
    ++next;
  }
  const size_t t = differing / 2;

  const double md = static_cast<double>(m);
  return (md / static_cast<double>(a.size()) + md / static_cast<double>(b.size()) + static_cast<double>(m - t) / md) /
         3.0;
}

}  // namespace

double jaro(std::string_view a, std::string_view b) { return jaro_chars(decode(a), decode(b)); }

double jaro_winkler(std::string_view a, std::string_view b) {
  const std::vector<char32_t> ca = decode(a);
  const std::vector<char32_t> cb = decode(b);
  const double j = jaro_chars(ca, cb);
  if (!(j > 0.7)) return j;
  size_t prefix = 0;
  while (prefix < 4 && prefix < ca.size() && prefix < cb.size() && ca[prefix] == cb[prefix]) ++prefix;
  // A prefix of 4 closes at most 40% of the gap to 1, so the score cannot pass 1.
  return j + 0.1 * static_cast<double>(prefix) * (1.0 - j);
}

}  // namespace tavelin::error
