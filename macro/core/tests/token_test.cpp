// Token text: held in place when short, shared when long; copies, moves and
// assignments keep every token's text its own whatever the others do.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "syntax/token.h"

namespace tavelin::syntax {
namespace {

// Around the in-place limit, empty, multi-byte and long.
const std::vector<std::string> kTexts = {
    "", "a", "tavelin", "abcdefghijk", "abcdefghijkl", "\"r\\u{e9}sum\\u{e9}\"", "é日本語テキスト",
    std::string(300, 'x'), "__type_fallback",
};

TEST(TokenText, CopiesAndMovesKeepTheirText) {
  for (const std::string& s : kTexts) {
    SCOPED_TRACE(s);
    TokenText copy;
    {
      TokenText original(s);
      EXPECT_EQ(original.view(), s);
      EXPECT_EQ(original.size(), s.size());
      copy = original;
      TokenText moved(std::move(original));
      EXPECT_EQ(moved, s);
      EXPECT_TRUE(original.empty());  // NOLINT: a moved-from text is empty
      original = TokenText("other");
      EXPECT_EQ(original, "other");
      EXPECT_EQ(moved, s);
    }
    // Both the original and the moved-to text are gone: the copy still holds its own.
    EXPECT_EQ(copy.str(), s);
    TokenText& self = copy;
    copy = self;
    EXPECT_EQ(copy, s);
  }
}

TEST(TokenText, AssignmentReplacesShortAndLongTextAlike) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      TokenText x(a), y(b);
      x = y;
      y = TokenText("z");
      EXPECT_EQ(x, b) << a << " <- " << b;
      x = std::move(y);
      EXPECT_EQ(x, "z");
    }
  }
}

TEST(TokenText, StreamsShareTextWithoutSharingTokens) {
  std::string long_name(40, 'n');
  TokenStream inner;
  inner.push_ident(long_name);
  inner.push_literal("\"a long string literal\"");
  TokenStream outer;
  outer.append(inner);
  outer.append(inner);
  inner = TokenStream();
  ASSERT_EQ(outer.size(), 4u);
  EXPECT_EQ(outer.tokens()[2].text, long_name);
  EXPECT_EQ(outer.tokens()[3].text, "\"a long string literal\"");
}

}  // namespace
}  // namespace tavelin::syntax
