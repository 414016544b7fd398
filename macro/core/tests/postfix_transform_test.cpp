/*
 * Checks that an option written `word = value` prints as a postfix call: a `.`, the option's own
 * word, and a group in parentheses holding the path. Each case lexes an option, has read turn it
 * into an options::PostfixTransform, wraps that in the codegen type of the same name and prints it
 * into a token stream. One test compares the printed text, the other the tokens and their spans.
 */
#include "codegen/postfix_transform.h"

#include <gtest/gtest.h>

#include "from_meta/impls.h"
#include "support/lex.h"
#include "syntax/print.h"

namespace tavelin::codegen {
namespace {

// The transform an option reader makes of `word = value`: the item's own
// word and its value converted as a path.
options::PostfixTransform read(const syntax::Lexed& lexed) {
  auto meta = syntax::parse_tokens<syntax::Meta>(lexed.tokens, syntax::parse_meta);
  EXPECT_TRUE(meta.ok());
  auto path = from_meta::FromMeta<syntax::Path>::from_meta(*meta);
  EXPECT_TRUE(path.ok());
  return options::PostfixTransform(*meta->path().get_ident(), std::move(path).value());
}

TEST(PostfixTransform, PrintsTheCall) {
  struct Case {
    const char* option;
    const char* printed;
  };
  const Case cases[] = {
      {"map = f", ". map (f)"},
      {"and_then = \"a::b\"", ". and_then (a :: b)"},
      {"map = ::m::f", ". map (:: m :: f)"},
  };
  for (const auto& c : cases) {
    syntax::TokenStream out;
    const options::PostfixTransform read_back = read(testing::lex(c.option));
    PostfixTransform(read_back).print(out);
    EXPECT_EQ(syntax::compact(out), c.printed) << c.option;
  }
}

TEST(PostfixTransform, SpansOfTheCall) {
  syntax::Lexed lexed = testing::lex("and_then = a::b");
  const options::PostfixTransform t = read(lexed);
  syntax::TokenStream out;
  PostfixTransform(t).print(out);
  const auto& tokens = out.tokens();
  ASSERT_EQ(tokens.size(), 7u);  // `.`, the word, the group, then `a`, `:`, `:`, `b` inside it
  const syntax::Token* word = &tokens[1];
  // The `.` and the group stand for nothing in the option, so they carry the call site. The word
  // and the path keep their source spans, which lets a compiler message point at them.
  EXPECT_EQ(tokens[0].span, syntax::Span::call_site());
  EXPECT_EQ(word->text, "and_then");
  EXPECT_EQ(testing::span_text(lexed, "and_then = a::b", word->span), "and_then");
  EXPECT_EQ(tokens[2].kind, syntax::TokenKind::Group);
  EXPECT_EQ(tokens[2].span, syntax::Span::call_site());
  EXPECT_EQ(testing::span_text(lexed, "and_then = a::b", tokens[3].span), "a");
}

}  // namespace
}  // namespace tavelin::codegen
