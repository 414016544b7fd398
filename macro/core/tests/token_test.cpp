// Token text: held in place when short, interned when long; copies, moves and
// assignments keep every token's text its own whatever the others do.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "syntax/token.h"

namespace tavelin::syntax {
namespace {

// Around the in-place limit, empty, multi-byte and long.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "abc",
    "abcd",
    "tavelin",
    "abcdefghijk",
    "abcdefghijkl",
    "\"r\\u{e9}sum\\u{e9}\"",
    "é日本語テキスト",
    std::string(300, 'x'),
    "__type_fallback",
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
      // Text is a value: a moved-from text still reads what it read.
      EXPECT_EQ(original, s);  // NOLINT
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

TEST(TokenText, EqualityIsTheTextsWhateverItWasMadeFrom) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      std::string copy_of_b = b;  // a different buffer with the same bytes
      EXPECT_EQ(TokenText(a) == TokenText(copy_of_b), a == b) << a << " == " << b;
    }
  }
  // Text that shares a prefix, and text that differs only in its last byte.
  EXPECT_FALSE(TokenText("abcd") == TokenText("abcde"));
  EXPECT_FALSE(TokenText("ab") == TokenText("abc"));
  EXPECT_FALSE(TokenText("__errorsA") == TokenText("__errorsB"));
}

TEST(TokenText, ThreadsMakingTheSameTextsAgree) {
  constexpr int kThreads = 4, kTexts = 2000;
  std::vector<std::vector<TokenText>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      // Each thread goes through the texts in its own order.
      for (int i = 0; i < kTexts; ++i) made[t].emplace_back("text_" + std::to_string((i * (t + 1)) % kTexts));
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kTexts; ++i) {
      std::string want = "text_" + std::to_string((i * (t + 1)) % kTexts);
      ASSERT_EQ(made[t][i].view(), want);
      ASSERT_TRUE(made[t][i] == TokenText(want));
    }
  }
}

// Enough distinct texts for the table of held texts to grow several times:
// every one made before a growth is still found after it, as the same text.
TEST(TokenText, TextsMadeBeforeTheTableGrowsAreFoundAfter) {
  constexpr int kMany = 40000;
  std::vector<TokenText> made;
  made.reserve(kMany);
  for (int i = 0; i < kMany; ++i) made.emplace_back("grown_" + std::to_string(i));
  for (int i = 0; i < kMany; ++i) {
    std::string want = "grown_" + std::to_string(i);
    ASSERT_EQ(made[i].view(), want);
    ASSERT_TRUE(made[i] == TokenText(want)) << want;
    ASSERT_FALSE(made[i] == made[(i + 1) % kMany]) << want;
  }
}

TEST(TokenStream, AppendingItsOwnTokensWhileGrowing) {
  TokenStream s;
  s.push_ident("first_identifier");
  size_t g = s.open_group(Delimiter::Parenthesis);
  s.push_literal("1");
  s.close_group(g);
  // Each round doubles the stream from its own buffer, which moves as it grows.
  for (int round = 0; round < 12; ++round) s.append(s.cursor());
  ASSERT_EQ(s.size(), 3u << 12);
  for (size_t i = 0; i < s.size(); i += 3) {
    ASSERT_EQ(s.tokens()[i].text, "first_identifier") << i;
    ASSERT_EQ(s.tokens()[i + 1].kind, TokenKind::Group) << i;
    ASSERT_EQ(s.tokens()[i + 1].len, 1u) << i;
    ASSERT_EQ(s.tokens()[i + 2].text, "1") << i;
  }
  TokenStream copy = s;
  TokenStream& self = copy;
  copy = self;
  EXPECT_TRUE(copy == s);
  TokenStream moved = std::move(copy);
  EXPECT_TRUE(moved == s);
}

TEST(TokenStream, ReservingKeepsTheTokensAndTheirPlace) {
  TokenStream s;
  s.push_ident("first_identifier");
  s.push_punct(',');
  s.reserve(1);  // less than it holds: nothing changes
  s.reserve(4096);
  const Token* at = s.tokens().data();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s.tokens()[0].text, "first_identifier");
  EXPECT_EQ(s.tokens()[1].ch, ',');
  for (int i = 0; i < 4094; ++i) s.push_punct(';');
  // Within the reserved room the buffer does not move.
  EXPECT_EQ(s.tokens().data(), at);
  EXPECT_EQ(s.size(), 4096u);
}

}  // namespace
}  // namespace tavelin::syntax
