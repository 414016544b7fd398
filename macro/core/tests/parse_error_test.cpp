// Parse failures: the message a Rust parser would give and the position of
// the offending token (or of the end of the enclosing group), and the bound
// on nesting.
#include <gtest/gtest.h>

#include <string>

#include "support/compile_errors.h"
#include "support/syntax.h"
#include "syntax/item.h"
#include "syntax/syntax_error.h"
#include "syntax_extra/syntax_extra.h"

namespace tavelin::syntax {
namespace {

using testing::parse_error;

// These three give the parsers the common form, parser and result in and bool out, that
// parse_error, parse_tokens and round_trips are called with.
bool decl(Parser& p, Declaration& d) { return parse_declaration(p, d); }
bool type(Parser& p, Type& t) { return parse_type(p, t); }
bool expr(Parser& p, Expr& e) { return parse_expr(p, e); }

// `error` is the full expected text: line and column, both counted from 1, or "call site",
// followed by the message.
struct Case {
  const char* src;
  const char* error;
  // GoogleTest finds this by argument-dependent lookup and shows the source text as the parameter
  // of a failing case. Without it the struct would be shown as raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.src; }
};

// The fixtures are empty and only carry the parameter. Declarations, types and expressions have
// one each, so that every list of cases runs through its own parser.
class DeclarationErrors : public ::testing::TestWithParam<Case> {};
TEST_P(DeclarationErrors, MessageAndPosition) {
  EXPECT_EQ(parse_error<Declaration>(GetParam().src, decl), GetParam().error);
}
// Braces, parentheses and brackets form token groups, angle brackets do not. In `struct S { a:
// Vec<u8 }` the input of the field ends at the `}` in column 22, so that is where the missing `>`
// is reported. In `struct S<T {}` the `{` is simply the next token, in column 12, and the message
// is a plain "expected". Tokens left over after a complete declaration are errors too, as in
// `struct S; x`.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationErrors,
    ::testing::Values(Case{"struct S { a: u8 b: u8 }", "1:18: expected `,`"},
                      Case{"struct S { a u8 }", "1:14: expected `:`"}, Case{"struct 1 {}", "1:8: expected identifier"},
                      Case{"struct fn {}", "1:8: expected identifier, found keyword `fn`"},
                      Case{"struct S<T {}", "1:12: expected `,` or `>`"},
                      // At the end of a group: its closing delimiter.
                      Case{"struct S { a: }", "1:15: unexpected end of input, expected type"},
                      Case{"struct S { a: Vec<u8 }", "1:22: unexpected end of input, expected `,` or `>`"},
                      // At the end of the whole input: the call site.
                      Case{"struct S", "call site: unexpected end of input, expected one of: `where`, `{`, `(`, `;`"},
                      Case{"", "call site: unexpected end of input, expected one of: `struct`, `enum`, `union`"},
                      Case{"struct S<T>(T) where T: A", "call site: unexpected end of input, expected `,` or `;`"},
                      Case{"fn f() {}", "1:1: expected one of: `struct`, `enum`, `union`"},
                      Case{"struct S; x", "1:11: unexpected token"}, Case{"struct S {} ;", "1:13: unexpected token"},
                      Case{"enum E { A B }", "1:12: expected `,`"},
                      Case{"enum E { A = }", "1:14: unexpected end of input, expected expression"},
                      Case{"union U(u8);", "1:8: expected `{`"}, Case{"struct S<T> where T A {}", "1:21: expected `:`"},
                      Case{"struct S<#[a]> {}", "1:14: expected one of: lifetime, `const`, identifier"},
                      Case{"struct S<const N> {}", "1:17: expected `:`"},
                      Case{"struct S<const N: u8 = +>;", "1:24: expected const argument"},
                      Case{"struct S { a: u8, , }", "1:19: expected identifier"},
                      Case{"pub(in) struct S;", "1:7: unexpected end of input, expected identifier"},
                      Case{"struct S { pub(foo) a: u8 }", "1:15: expected identifier"},
                      Case{"#[] struct S;", "1:3: unexpected end of input, expected identifier"},
                      Case{"#[a b] struct S;", "1:5: unexpected token"},
                      Case{"struct S { a: dyn }", "1:19: unexpected end of input, expected trait"},
                      Case{"struct S<T: Iterator<Item => {}", "1:27: expected `,` or `>`"}));

class TypeErrors : public ::testing::TestWithParam<Case> {};
TEST_P(TypeErrors, MessageAndPosition) { EXPECT_EQ(parse_error<Type>(GetParam().src, type), GetParam().error); }
// `Vec<u8,` runs out at the call site because `<` opens no group, while `[u8; ]` runs out at its
// `]` in column 6. In `fn(..., u8)` the comma after `...` is accepted but nothing may follow it,
// so the error is at `u8` in column 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeErrors,
    ::testing::Values(
        Case{"&'a", "call site: unexpected end of input, expected type"}, Case{"*u8", "1:2: expected `const` or `mut`"},
        Case{"[u8; ]", "1:6: unexpected end of input, expected expression"},
        Case{"[u8 u8]", "1:5: expected `;` or `]`"}, Case{"(u8 u16)", "1:5: expected `,` or `)`"},
        Case{"fn(..., u8)", "1:9: expected `)`"}, Case{"Vec<u8,", "call site: unexpected end of input, expected type"},
        Case{"<T as>::A", "1:6: expected identifier"}, Case{"<T>", "call site: unexpected end of input, expected `::`"},
        Case{"a::", "call site: unexpected end of input, expected identifier"},
        Case{"m!x", "1:3: expected one of: `(`, `[`, `{`"},
        Case{"for<'a>", "call site: unexpected end of input, expected `fn` or trait"},
        Case{"extern \"C\"", "call site: unexpected end of input, expected `fn`"},
        Case{"u8 u8", "1:4: unexpected token"}));

class ExprErrors : public ::testing::TestWithParam<Case> {};
TEST_P(ExprErrors, MessageAndPosition) { EXPECT_EQ(parse_error<Expr>(GetParam().src, expr), GetParam().error); }
// An operator of several characters is not split to satisfy the parser: `S { 1 ::a }` fails at the
// `::` in column 7 instead of taking its first colon. A closure with a return type needs a block
// as its body, hence the `{` expected in `|x| -> u8 x`. After the base `..a` of a struct literal
// even a comma is unexpected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExprErrors,
    ::testing::Values(
        Case{"a +", "call site: unexpected end of input, expected expression"},
        Case{"f(,)", "1:3: expected expression"}, Case{"a.", "call site: unexpected end of input, expected identifier"},
        Case{"a.1x", "1:3: expected identifier or tuple index"},
        Case{"S { 1 }", "1:7: unexpected end of input, expected `:`"}, Case{"S { 1 ::a }", "1:7: expected `:`"},
        Case{"if a {} else", "call site: unexpected end of input, expected `if` or `{`"},
        Case{"|x", "call site: unexpected end of input, expected `,` or `|`"},
        Case{"|x| -> u8 x", "1:11: expected `{`"}, Case{"(1 2)", "1:4: expected `,` or `)`"},
        Case{"[1 2]", "1:4: expected one of: `,`, `;`, `]`"}, Case{"let = 1", "1:5: expected pattern"},
        Case{"for x y {}", "call site: unexpected end of input, expected `in`"},
        Case{"'a: x", "1:5: expected one of: `loop`, `while`, `for`, `{`"}, Case{"1 2", "1:3: unexpected token"},
        Case{"a = ", "call site: unexpected end of input, expected expression"},
        Case{"S { ..a, b }", "1:8: unexpected token"}));

TEST(SyntaxErrors, CombineIntoOneErrorWithSeveralMessages) {
  // Parsing stops at `b`, in column 18, so the trailing `enum` is never reached. Its span is free
  // to serve as the place of the second message.
  Lexed lexed = testing::lex("struct S { a: u8 b } enum");
  auto first = parse_tokens<Declaration>(lexed.tokens, decl);
  ASSERT_FALSE(first);
  // Combining changes the error in place, so it is done on a copy of the parser's error.
  SyntaxError combined = first.error();
  // The last token is `enum`, in column 22. The added message comes after the existing one, and
  // the order is kept both in the text and in the compile errors.
  combined.combine(SyntaxError(SpanRange(lexed.tokens.tokens().back().span), "second problem"));
  EXPECT_EQ(testing::error_text(lexed, combined), "1:18: expected `,`; 1:22: second problem");
  // One compile error per message, each at its span, in order.
  auto rendered = testing::compile_errors(combined.to_compile_errors());
  // Both elements are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(rendered.size(), 2u);
  // Opening delimiters count as tokens of their own: struct, S, {, a, :, u8 take 0 to 5, which
  // makes `b` number 6.
  EXPECT_EQ(rendered[0], std::to_string(lexed.tokens.tokens()[6].span.index) + ": expected `,`");
  EXPECT_EQ(rendered[1], std::to_string(lexed.tokens.tokens().back().span.index) + ": second problem");
}

// What push_compile_error writes reads back; a near miss of its shape or of
// where it puts its spans is not read, and the cursor stays.
TEST(SyntaxErrors, CompileErrorsReadBackAsWritten) {
  // Two different spans, so that a reader mixing up the first and the last one would be noticed.
  const Span lead = Span::at(1), braces = Span::at(2);
  // Quotes, a backslash, a line break and a two-byte UTF-8 character: the text must survive being
  // written as a string literal and decoded again.
  const std::string message = "a \"quoted\" \\ name\non two lines, \xC3\xA9";
  TokenStream written;
  // Both errors go into one stream and are read with one cursor, so the first read has to stop
  // exactly where the second error begins.
  push_compile_error(written, SpanRange(lead, braces), message);
  push_compile_error(written, SpanRange(Span::call_site()), "second");
  Cursor c = written.cursor();
  auto first = read_compile_error(c);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, message);
  EXPECT_EQ(first->span.first, lead);
  EXPECT_EQ(first->span.last, braces);
  auto second = read_compile_error(c);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->text, "second");
  // A range made from the call site alone has it at both ends.
  EXPECT_TRUE(second->span.first.is_call_site() && second->span.last.is_call_site());
  EXPECT_TRUE(c.eof());

  // The defaults spell `::core::compile_error! { "m" }`, with span 1 on the leading tokens and
  // span 2 on the braces and the string. Each case changes a single field, so its refusal can be
  // traced to that one difference. When the written form changes, these defaults have to change
  // with it.
  struct NearMiss {
    const char* name;
    const char* core = "core";
    bool raw = false;
    Span core_span = Span::at(1);
    Spacing first_colon = Spacing::Joint;
    char bang = '!';
    Delimiter delimiter = Delimiter::Brace;
    const char* literal = "\"m\"";
    Span literal_span = Span::at(2);
    bool second_literal = false;
  };
  // The spans count as much as the tokens: a `core` at span 3 is refused although it reads the
  // same, and so is a string that has the span of the leading tokens instead of that of the
  // braces.
  const NearMiss misses[] = {
      {.name = "other crate", .core = "std"},
      {.name = "raw core", .raw = true},
      {.name = "span of one leading token", .core_span = Span::at(3)},
      {.name = "colons apart", .first_colon = Spacing::Alone},
      {.name = "no bang", .bang = '?'},
      {.name = "parentheses", .delimiter = Delimiter::Parenthesis},
      {.name = "not a string", .literal = "1"},
      {.name = "string at another span", .literal_span = Span::at(1)},
      {.name = "two tokens inside", .second_literal = true},
  };
  for (const NearMiss& m : misses) {
    TokenStream t;
    // The first `::` is pushed as two colons because one case needs them unjoined. The second one
    // never varies and goes in as a whole operator.
    t.push_punct(':', m.first_colon, lead);
    t.push_punct(':', Spacing::Alone, lead);
    t.push_ident(m.core, m.core_span, m.raw);
    t.push_op("::", lead);
    t.push_ident("compile_error", lead);
    t.push_punct(m.bang, Spacing::Alone, lead);
    size_t g = t.open_group(m.delimiter, braces);
    t.push_literal(m.literal, m.literal_span);
    // The extra string has the span of the braces, as a proper one would, so only the number of
    // tokens inside is wrong.
    if (m.second_literal) t.push_literal("\"n\"", braces);
    t.close_group(g);
    Cursor at = t.cursor();
    EXPECT_FALSE(read_compile_error(at)) << m.name;
    // The cursor must still equal a fresh one, so that a caller can go on to read the same tokens
    // as something else.
    EXPECT_EQ(at, t.cursor()) << m.name;
  }
}

// Gives an empty string when n is zero or negative.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Input nested far beyond the bound fails with an error at the token where
// the bound was crossed instead of exhausting the stack; input within the
// bound parses.
TEST(DeepNesting, TypesBeyondTheBoundFailAtTheirSpan) {
  const int n = 5000;
  // The prefix is 14 characters long, so the first type starts in column 15 and each `Vec<` moves
  // the next one 4 columns on. With a bound of 128, the type at depth 129 starts in column 15 + 4
  // * 128 = 527.
  std::string src = "struct S { a: " + repeat("Vec<", n) + "u8" + repeat(">", n) + " }";
  // The type at depth 129 is the one that crosses the bound.
  EXPECT_EQ(parse_error<Declaration>(src, decl), "1:" + std::to_string(15 + 4 * kMaxDepth) + ": nesting too deep");
  // Here and in the next three checks a level is one character wide, so the first type too deep
  // starts in column 1 + kMaxDepth.
  EXPECT_EQ(parse_error<Type>(repeat("&", n) + "u8", type),
            "1:" + std::to_string(1 + kMaxDepth) + ": nesting too deep");
  EXPECT_EQ(parse_error<Type>(repeat("(", n) + "u8" + repeat(")", n), type),
            "1:" + std::to_string(1 + kMaxDepth) + ": nesting too deep");
  EXPECT_EQ(parse_error<Type>(repeat("[", n) + "u8" + repeat("]", n), type),
            "1:" + std::to_string(1 + kMaxDepth) + ": nesting too deep");
  EXPECT_EQ(parse_error<Type>(repeat("<", n) + "T" + repeat(">::A", n), type),
            "1:" + std::to_string(1 + kMaxDepth) + ": nesting too deep");
}

TEST(DeepNesting, ExpressionsBeyondTheBoundFailAtTheirSpan) {
  const int n = 5000;
  // Builds the expected text from a column. The sums passed in have the form start + width *
  // count: in `a = a = a` the first right operand is in column 5 and the others follow every 4
  // columns, and in the `else if` source the first such condition is in column 17 and the others
  // follow every 13.
  auto at = [](int col) { return "1:" + std::to_string(col) + ": nesting too deep"; };
  EXPECT_EQ(parse_error<Expr>(repeat("(", n) + "1" + repeat(")", n), expr), at(1 + kMaxDepth));
  EXPECT_EQ(parse_error<Expr>(repeat("-", n) + "1", expr), at(1 + kMaxDepth));
  EXPECT_EQ(parse_error<Expr>(repeat("[", n) + "1" + repeat("]", n), expr), at(1 + kMaxDepth));
  // Left-associative chains are read in a loop and bounded by their own,
  // longer limit: the first link beyond it fails at its operator.
  EXPECT_EQ(parse_error<Expr>("a" + repeat(" + a", n), expr), at(3 + 4 * kMaxChain));
  // The first dot is in column 2 and each `.b` is two wide, so the dot of link kMaxChain + 1 is in
  // column 2 + 2 * kMaxChain.
  EXPECT_EQ(parse_error<Expr>("a" + repeat(".b", n), expr), at(2 + 2 * kMaxChain));
  // The limit is inclusive: a chain of exactly kMaxChain links still parses. parse_error returns
  // "<parsed>" when there is no error.
  EXPECT_EQ(parse_error<Expr>("a" + repeat(" + a", kMaxChain), expr), "<parsed>");
  // Assignment groups to the right, so each one nests the next: the operand
  // of the last operator within the bound crosses it.
  EXPECT_EQ(parse_error<Expr>("a" + repeat(" = a", n), expr), at(5 + 4 * (kMaxDepth - 1)));
  // Each `else if` nests the next `if`: the condition of the last one within
  // the bound crosses it.
  EXPECT_EQ(parse_error<Expr>("if a {}" + repeat(" else if a {}", n), expr), at(17 + 13 * (kMaxDepth - 3)));
  // Within the bound.
  EXPECT_EQ(parse_error<Expr>(repeat("(", 100) + "1" + repeat(")", 100), expr), "<parsed>");
  EXPECT_EQ(parse_error<Expr>("a" + repeat(" + a", 100), expr), "<parsed>");
  // Closing many angle brackets in a row must work as well: the run of `>` has to be taken one at
  // a time, one for each level.
  EXPECT_EQ(parse_error<Type>(repeat("Vec<", 100) + "u8" + repeat(">", 100), type), "<parsed>");
}

TEST(DeepNesting, TokenGroupsKeptAsTokensHaveNoBound) {
  // Attribute arguments, macro arguments and blocks are not parsed further.
  const int n = 5000;
  // One source covers all three places: the attribute's arguments, a macro in type position and
  // the block used as an array length. Each holds 5000 nested groups inside its own outer one, a
  // depth that fails in the tests above when the groups are parsed as types or expressions.
  EXPECT_TRUE(testing::round_trips<Declaration>("#[a(" + repeat("(", n) + repeat(")", n) + ")] struct S { a: m!(" +
                                                    repeat("[", n) + repeat("]", n) + "), b: [u8; {" + repeat("{", n) +
                                                    repeat("}", n) + "}] }",
                                                decl));
}

}  // namespace
}  // namespace tavelin::syntax
