// The engine's one UTF-8 decoder, used by the lexer, the literal reader, the
// bridge's checks, the case rules and the similarity scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error/similarity.h"
#include "syntax/chars.h"
#include "text/case_rule.h"

namespace tavelin::syntax {
namespace {

constexpr char32_t kBad = 0;

struct Case {
  const char* name;
  std::string bytes;
  // What a walk over the bytes sees: a code point per well-formed sequence,
  // kBad for each byte that starts none.
  std::vector<char32_t> walk;
};

const Case kCases[] = {
    {"ascii", "a\x7F", {'a', 0x7F}},
    {"two bytes", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
    {"three bytes", "\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
    {"four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
    {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
    {"overlong two bytes", "\xC0\x80\xC1\xBF", {kBad, kBad, kBad, kBad}},
    {"overlong three bytes", "\xE0\x9F\xBF", {kBad, kBad, kBad}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}},
    {"first surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
    {"last surrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
    {"lead byte past F4", "\xF5\x80\x80\x80", {kBad, kBad, kBad, kBad}},
    {"lone continuation", "a\x80", {'a', kBad}},
    {"truncated at the end", "a\xE2\x82", {'a', kBad, kBad}},
    {"truncated before ascii", "\xF0\x9F\x98!", {kBad, kBad, kBad, '!'}},
    {"invalid bytes", "\xFE\xFF", {kBad, kBad}},
};

TEST(Utf8, DecodesWellFormedSequencesOnly) {
  for (const Case& c : kCases) {
    std::vector<char32_t> walk;
    bool valid = true;
    for (size_t i = 0; i < c.bytes.size();) {
      char32_t cp = kBad;
      size_t n = decode_utf8(c.bytes, i, cp);
      if (n == 0) {
        EXPECT_EQ(cp, kBad) << c.name << ": set on failure";
        valid = false;
        n = 1;
      }
      walk.push_back(cp);
      i += n;
    }
    EXPECT_EQ(walk, c.walk) << c.name;
    EXPECT_EQ(is_valid_utf8(c.bytes), valid) << c.name;
  }
  char32_t cp = kBad;
  EXPECT_EQ(decode_utf8("a", 1, cp), 0u) << "past the end";
}

// The users of the decoder see a malformed sequence as one U+FFFD per byte: an
// overlong `A` or `À` is neither the letter nor uppercase.
TEST(Utf8, MalformedBytesAreNoCharacterForTheirUsers) {
  EXPECT_DOUBLE_EQ(error::jaro("\xC1\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"), 1.0);
  EXPECT_LT(error::jaro("\xC1\x81", "A"), 1.0);
  const util::CaseRule snake(util::CaseRule::SnakeCase);
  EXPECT_EQ(snake.apply_to_variant("a\xC1\x81"), "a\xC1\x81");
  EXPECT_EQ(snake.apply_to_variant("a\xE0\x83\x80"), "a\xE0\x83\x80");
  EXPECT_EQ(snake.apply_to_variant("a\xC3\x80"), "a_\xC3\x80");
}

}  // namespace
}  // namespace tavelin::syntax
