/*
 * Lexes short sources and compares the outcome with a written form of it. The tables feed a source
 * to the lexer and compare either a dump of the whole token stream or the one error with its
 * position. In a dump, `joint` and `punct` are punctuation with and without joint spacing, `raw`
 * is an identifier written with `r#`, and groups appear as their brackets around their contents.
 * The single tests in between look at what a dump leaves out: group lengths, spans and closing
 * delimiters, and lexing at a fixed span.
 */
#include "syntax/lexer.h"

#include <gtest/gtest.h>

#include "support/lex.h"

namespace tavelin::syntax {
namespace {

using testing::dump;
using testing::lex_error;
using testing::position;
using testing::span_text;

// PrintTo is found by gtest through the argument's type and makes it show the source for a
// parameter instead of the struct's bytes.
struct Case {
  const char* src;
  const char* tokens;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.src; }
};

class LexTokens : public ::testing::TestWithParam<Case> {};

// The complete dump is compared, so a missing token, an extra one or a wrong spacing fails as
// surely as a wrong text.
TEST_P(LexTokens, Dump) {
  Lexed lexed = testing::lex(GetParam().src);
  EXPECT_EQ(dump(lexed.tokens), GetParam().tokens) << "source: " << GetParam().src;
}

// Letters that can start a string prefix, such as `r` or `br`, are plain identifiers when no quote
// or `#` follows. The combining accent U+0301 continues an identifier, and `$crate` is two tokens.
INSTANTIATE_TEST_SUITE_P(
    Idents, LexTokens,
    ::testing::Values(Case{"a _ _a a1 struct Self self",
                           "ident(a) ident(_) ident(_a) ident(a1) ident(struct) ident(Self) ident(self)"},
                      Case{"r#type r#a r#true", "raw(type) raw(a) raw(true)"},
                      Case{"été Größe 東京 x\u0301", "ident(été) ident(Größe) ident(東京) ident(x\u0301)"},
                      Case{"r b c br cr", "ident(r) ident(b) ident(c) ident(br) ident(cr)"},
                      Case{"$crate::a", "punct($) ident(crate) joint(:) punct(:) ident(a)"}));

// A lifetime is two tokens, a joint `'` and an identifier. What separates it from a character
// literal is the closing quote: `'a` is a lifetime, `'a'` a literal.
INSTANTIATE_TEST_SUITE_P(
    Lifetimes, LexTokens,
    ::testing::Values(Case{"'a", "joint(') ident(a)"}, Case{"'static '_", "joint(') ident(static) joint(') ident(_)"},
                      Case{"&'a T", "punct(&) joint(') ident(a) ident(T)"},
                      Case{"<'a, 'b: 'a>",
                           "punct(<) joint(') ident(a) punct(,) joint(') ident(b) punct(:) joint(') ident(a) punct(>)"},
                      Case{"'r#fn", "joint(') raw(fn)"}, Case{"'a'", "lit('a')"}));

// Punctuation is joint when another punctuation character follows directly. So `>>` is `joint
// punct` but `> >` is `punct punct`, and a bracket, a space or a comment in between ends the run.
// The quote of a lifetime does not count: in `&'a` of the table above, `&` stays alone.
INSTANTIATE_TEST_SUITE_P(
    Spacing, LexTokens,
    ::testing::Values(Case{">>", "joint(>) punct(>)"}, Case{"> >", "punct(>) punct(>)"},
                      Case{"::a", "joint(:) punct(:) ident(a)"},
                      Case{"a::<T>()", "ident(a) joint(:) joint(:) punct(<) ident(T) punct(>) ()"},
                      Case{"=>->..=...",
                           "joint(=) joint(>) joint(-) joint(>) joint(.) joint(.) joint(=) joint(.) joint(.) punct(.)"},
                      Case{"#![x]", "joint(#) punct(!) [ident(x)]"}, Case{"+/* c */-", "punct(+) punct(-)"},
                      Case{"+// c\n-", "punct(+) punct(-)"}, Case{"a/b", "ident(a) punct(/) ident(b)"},
                      Case{"x?;", "ident(x) joint(?) punct(;)"}, Case{"!(a)", "punct(!) (ident(a))"},
                      Case{"@~^%|", "joint(@) joint(~) joint(^) joint(%) punct(|)"}));

// Literals keep their spelling, suffix and underscores included. A dot belongs to the number in
// `1.` and `1.;`, but not when another dot or an identifier follows, so `1..2` and `1.foo` start
// with `lit(1)`. In `0x1e5` the `e` is a hex digit, not an exponent. `x.0.1` gives the single
// literal `0.1`, so code reading nested tuple fields has to split it itself.
INSTANTIATE_TEST_SUITE_P(
    Literals, LexTokens,
    ::testing::Values(Case{R"("" "a\"b" "\\" "x"suf)", R"(lit("") lit("a\"b") lit("\\") lit("x"suf))"},
                      Case{"\"two\nlines\"", "lit(\"two\nlines\")"},
                      Case{R"##(r"a" r#"a"b"# r##"a"#"## r"\")##",
                           R"##(lit(r"a") lit(r#"a"b"#) lit(r##"a"#"##) lit(r"\"))##"},
                      Case{R"(b"x\xff" br"x" br#"a"# b'a' b'\'' b'\\')",
                           R"(lit(b"x\xff") lit(br"x") lit(br#"a"#) lit(b'a') lit(b'\'') lit(b'\\'))"},
                      Case{R"(c"x" cr"x" cr#"x"#)", R"(lit(c"x") lit(cr"x") lit(cr#"x"#))"},
                      Case{R"('a' '\'' '\\' '\n' '\u{1F600}' 'é' '"' ' ')",
                           R"(lit('a') lit('\'') lit('\\') lit('\n') lit('\u{1F600}') lit('é') lit('"') lit(' '))"},
                      Case{"'ab'", "lit('ab')"},
                      Case{"0 1 1_000 0_1 1u8 1i128 1usize 1_u8 1f32",
                           "lit(0) lit(1) lit(1_000) lit(0_1) lit(1u8) lit(1i128) lit(1usize) lit(1_u8) lit(1f32)"},
                      Case{"0x_ff 0xFFu8 0b1010 0o17 0b1_u64 0x1e5",
                           "lit(0x_ff) lit(0xFFu8) lit(0b1010) lit(0o17) lit(0b1_u64) lit(0x1e5)"},
                      Case{"1.0 1.5f32 1e10 1E-3 2.5e+7f64 1e_1 0.0 0e0",
                           "lit(1.0) lit(1.5f32) lit(1e10) lit(1E-3) lit(2.5e+7f64) lit(1e_1) lit(0.0) lit(0e0)"},
                      Case{"1. 1.;", "lit(1.) lit(1.) punct(;)"},
                      Case{"1.foo 1..2 1.e3 1._x",
                           "lit(1) punct(.) ident(foo) lit(1) joint(.) punct(.) lit(2) lit(1) punct(.) ident(e3) "
                           "lit(1) punct(.) ident(_x)"},
                      Case{"x.0.1", "ident(x) punct(.) lit(0.1)"}, Case{"true false", "ident(true) ident(false)"}));

// A group is one token with its contents after it, so closing brackets are never tokens of their
// own. The `>` in `Vec<...>` is ordinary punctuation and opens or closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Groups, LexTokens,
    ::testing::Values(Case{"()[]{}", "() [] {}"},
                      Case{"struct S<T> { a: Vec<(u8, [T; 2])> }",
                           "ident(struct) ident(S) punct(<) ident(T) punct(>) {ident(a) punct(:) ident(Vec) punct(<) "
                           "(ident(u8) punct(,) [ident(T) punct(;) lit(2)]) punct(>)}"},
                      Case{"f(a)(b)", "ident(f) (ident(a)) (ident(b))"}));

INSTANTIATE_TEST_SUITE_P(
    Comments, LexTokens,
    ::testing::Values(
        Case{"a // b\nc", "ident(a) ident(c)"}, Case{"a /* b /* nested */ still */ c", "ident(a) ident(c)"},
        Case{"//// not doc\n/*** not doc */ /**/ x", "ident(x)"},
        Case{"/// Hello\nstruct S;", R"(punct(#) [ident(doc) punct(=) lit(" Hello")] ident(struct) ident(S) punct(;))"},
        Case{"//! inner", R"(punct(#) punct(!) [ident(doc) punct(=) lit(" inner")])"},
        Case{"/** block\n * doc */", R"(punct(#) [ident(doc) punct(=) lit(" block\n * doc ")])"},
        Case{"/*! inner */", R"(punct(#) punct(!) [ident(doc) punct(=) lit(" inner ")])"},
        Case{"/** a /* b */ c */", R"(punct(#) [ident(doc) punct(=) lit(" a /* b */ c ")])"},
        Case{"///", R"(punct(#) [ident(doc) punct(=) lit("")])"},
        Case{"/// \"q\" 'c' \\ \ttab", R"(punct(#) [ident(doc) punct(=) lit(" \"q\" \'c\' \\ \ttab")])"},
        Case{"/// é x\u0301 \u200b", R"(punct(#) [ident(doc) punct(=) lit(" é x\u{301} \u{200b}")])"},
        Case{"///a\r\n///b\r\n", R"(punct(#) [ident(doc) punct(=) lit("a")] punct(#) [ident(doc) punct(=) lit("b")])"},
        Case{"a +/// d\n-", R"(ident(a) punct(+) punct(#) [ident(doc) punct(=) lit(" d")] punct(-))"}));

// The byte order mark is written as a separate string piece because a C++ hex escape takes as many
// hex digits as follow, and the `a` would be read as part of it. The line separator U+2028 counts
// as whitespace, and CR LF inside a string literal becomes a bare newline.
INSTANTIATE_TEST_SUITE_P(Whitespace, LexTokens,
                         ::testing::Values(Case{"\xEF\xBB\xBF"
                                                "a",
                                                "ident(a)"},
                                           Case{"a\r\nb\tc\fd\ve\u2028f",
                                                "ident(a) ident(b) ident(c) ident(d) ident(e) ident(f)"},
                                           Case{"\"a\r\nb\"", "lit(\"a\nb\")"}, Case{"", ""}));

// The prefix survives only in the `raw` flag, so comparing `text` alone cannot tell `r#match` from
// the keyword `match`.
TEST(Lexer, RawIdentKeepsTextWithoutPrefix) {
  TokenStream t = testing::tokens("r#match");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t.tokens()[0].text, "match");
  EXPECT_TRUE(t.tokens()[0].raw);
}

// Tokens are stored flat, and `len` counts everything inside a group, nested contents included,
// but neither the group itself nor its closing bracket. The token after a group at index i is
// therefore at i + len + 1: for the parenthesis, 1 + 4 + 1 = 6, which is `d`.
TEST(Lexer, GroupLengthsNest) {
  TokenStream t = testing::tokens("a ( b [ c ] { } ) d");
  const auto& k = t.tokens();
  ASSERT_EQ(k.size(), 7u);
  EXPECT_EQ(k[1].kind, TokenKind::Group);
  EXPECT_EQ(k[1].len, 4u);  // b [ c ] { }
  EXPECT_EQ(k[3].len, 1u);
  EXPECT_EQ(k[5].len, 0u);
  EXPECT_EQ(k[6].text, "d");
}

// A lexer that called itself once per bracket could run out of stack at this depth. The closing
// brackets add no tokens, so 200000 characters give 100000 groups, and the outermost contains the
// other 99999.
TEST(Lexer, DeepNestingNeedsNoRecursion) {
  std::string src(100000, '(');
  src += std::string(100000, ')');
  Lexed lexed = testing::lex(src);
  ASSERT_EQ(lexed.tokens.size(), 100000u);
  EXPECT_EQ(lexed.tokens.tokens()[0].len, 99999u);
}

TEST(Lexer, SpansRecordLineColumnOffsetAndLength) {
  const char* src = "struct S {\n  a: é,\n  b: 'x\n}";
  Lexed lexed = testing::lex(src);
  const auto& t = lexed.tokens.tokens();
  struct Expect {
    size_t token;
    const char* pos;
    const char* text;
  };
  // Columns count characters, not bytes: `é` takes two bytes in UTF-8, yet the comma after it is
  // at column 7, right after column 6. The span of a group, token 2, reaches from the opening
  // brace through the closing one, and `close` marks the closing brace alone.
  const Expect cases[] = {
      {0, "1:1", "struct"}, {1, "1:8", "S"}, {2, "1:10", "{\n  a: é,\n  b: 'x\n}"},
      {3, "2:3", "a"},      {4, "2:4", ":"}, {5, "2:6", "é"},
      {6, "2:7", ","},      {9, "3:6", "'"}, {10, "3:7", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(position(lexed, t[c.token].span), c.pos) << "token " << c.token;
    EXPECT_EQ(span_text(lexed, src, t[c.token].span), c.text) << "token " << c.token;
  }
  EXPECT_EQ(position(lexed, t[2].close), "4:1");
  EXPECT_EQ(span_text(lexed, src, t[2].close), "}");
}

TEST(Lexer, EveryTokenHasItsOwnSpanEntry) {
  Lexed lexed = testing::lex("a (b) 'c");
  // a, group, b, close, ', c
  EXPECT_EQ(lexed.spans.size(), 6u);
  for (const Token& t : lexed.tokens.tokens()) EXPECT_NE(lexed.find(t.span), nullptr);
}

TEST(Lexer, DocCommentTokensShareTheCommentSpan) {
  const char* src = "x\n  //! text\n";
  Lexed lexed = testing::lex(src);
  const auto& t = lexed.tokens.tokens();
  // One token for `x` and six for the comment: `#`, `!`, the bracket group, `doc`, `=` and the
  // text. An error at one of the six can thus point at the comment, the only thing there is in the
  // source.
  ASSERT_EQ(t.size(), 7u);
  for (size_t i = 1; i < t.size(); ++i) {
    EXPECT_EQ(t[i].span, t[1].span) << i;
  }
  // Token 3 is the bracket group. Its closing bracket was never written either, so it gets the
  // comment's span as well.
  EXPECT_EQ(t[3].close, t[1].span);
  EXPECT_EQ(position(lexed, t[1].span), "2:3");
  EXPECT_EQ(span_text(lexed, src, t[1].span), "//! text");
}

TEST(Lexer, CrLfColumnsAndSpansSkipTheCr) {
  const char* src = "a\r\n  b";
  Lexed lexed = testing::lex(src);
  EXPECT_EQ(position(lexed, lexed.tokens.tokens()[1].span), "2:3");
}

TEST(Lexer, LexAtPutsEverythingAtTheGivenSpan) {
  Lexed lexed = lex_at("T: Clone + 'a, Vec<u8>: Into<(u8)>", Span::at(7));
  ASSERT_TRUE(lexed.ok());
  // No entries are recorded, since the positions inside this text mean nothing in the user's
  // source. The tokens borrow the span passed in.
  EXPECT_TRUE(lexed.spans.empty());
  for (const Token& t : lexed.tokens.tokens()) {
    EXPECT_EQ(t.span, Span::at(7));
    if (t.kind == TokenKind::Group) {
      EXPECT_EQ(t.close, Span::at(7));
    }
  }
  Lexed bad = lex_at("a \"b", Span::at(3));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->span(), SpanRange(Span::at(3)));
  EXPECT_EQ(bad.error->message(), "unterminated double quote string");
  // The `a` before the open quote was readable, but a failed run hands out no partial stream.
  EXPECT_TRUE(bad.tokens.empty());
}

// The expected text is "line:column: message", so a row pins down the place of an error along with
// its wording.
struct ErrorCase {
  const char* src;
  const char* error;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.src; }
};

class LexErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LexErrors, Message) { EXPECT_EQ(lex_error(GetParam().src), GetParam().error) << GetParam().src; }

// Unterminated literals and comments are reported where they open, and a mismatched bracket where
// the wrong closer stands. Of several open groups the innermost is named: `a {` followed by `  (b`
// on the next line gives 2:3, not 1:3. A bad digit is reported at the digit, so `0b102` gives
// column 5, but a missing exponent or digit at the start of the number. In `2em` the `e` already
// begins an exponent, so `em` is not taken as a suffix. In CR CR LF the first CR is the bare one.
INSTANTIATE_TEST_SUITE_P(
    Table, LexErrors,
    ::testing::Values(
        ErrorCase{"a \"b", "1:3: unterminated double quote string"},
        ErrorCase{"\"a\\\"", "1:1: unterminated double quote string"},
        ErrorCase{"b\"x", "1:1: unterminated double quote byte string"},
        ErrorCase{"c\"x", "1:1: unterminated C string"}, ErrorCase{"r#\"x\"", "1:1: unterminated raw string"},
        ErrorCase{"br##\"x\"#", "1:1: unterminated raw string"},
        ErrorCase{"r##x", "1:4: found invalid character; only `#` is allowed in raw string delimitation: x"},
        ErrorCase{"r#1", "1:3: found invalid character; only `#` is allowed in raw string delimitation: 1"},
        ErrorCase{"x\n ' a", "2:2: unterminated character literal"},
        ErrorCase{"'", "1:1: unterminated character literal"}, ErrorCase{"'\\'", "1:1: unterminated character literal"},
        ErrorCase{"b'x", "1:1: unterminated byte constant"},
        ErrorCase{"'1x", "1:1: lifetimes cannot start with a number"},
        ErrorCase{"a /* b", "1:3: unterminated block comment"},
        ErrorCase{"/* /* */", "1:1: unterminated block comment"},
        ErrorCase{"/** b", "1:1: unterminated block doc-comment"},
        ErrorCase{"/// a\rb", "1:1: bare CR not allowed in doc-comment"},
        ErrorCase{"x \"a\r\r\nb\"", "1:3: bare CR not allowed in literal"},
        ErrorCase{"r\"\r\"", "1:1: bare CR not allowed in literal"},
        ErrorCase{"a )", "1:3: unexpected closing delimiter: `)`"},
        ErrorCase{"(\n]", "2:1: mismatched closing delimiter: `]`"},
        ErrorCase{"{ ( }", "1:5: mismatched closing delimiter: `}`"}, ErrorCase{"a {\n  (b", "2:3: unclosed delimiter"},
        ErrorCase{"a ` b", "1:3: unknown start of token: `"}, ErrorCase{"a \\ b", "1:3: unknown start of token: \\"},
        ErrorCase{"a \xF0\x9F\x98\x80", "1:3: unknown start of token: \\u{1f600}"},
        ErrorCase{"\xC2\xA0", "1:1: unknown start of token: \\u{a0}"},
        ErrorCase{"a\x01", "1:2: unknown start of token: \\u{1}"}, ErrorCase{"ab \xFF", "1:4: invalid UTF-8 in source"},
        ErrorCase{"0x", "1:1: no valid digits found for number"},
        ErrorCase{"0b_u8", "1:1: no valid digits found for number"},
        ErrorCase{"1e", "1:1: expected at least one digit in exponent"},
        ErrorCase{"1.0e+", "1:1: expected at least one digit in exponent"},
        ErrorCase{"2em", "1:1: expected at least one digit in exponent"},
        ErrorCase{"0b102", "1:5: invalid digit for a base 2 literal"},
        ErrorCase{"0o8", "1:3: invalid digit for a base 8 literal"},
        ErrorCase{"0x1.0", "1:1: hexadecimal float literal is not supported"},
        ErrorCase{"0b1e3", "1:1: binary float literal is not supported"},
        ErrorCase{"foo\"x\"", "1:1: prefix `foo` is unknown"}, ErrorCase{"rb\"x\"", "1:1: prefix `rb` is unknown"},
        ErrorCase{"a#", "1:1: prefix `a` is unknown"}, ErrorCase{"c'x'", "1:1: prefix `c` is unknown"},
        ErrorCase{"'a#", "1:1: prefix `'a` is unknown"}, ErrorCase{"r#self", "1:1: `self` cannot be a raw identifier"},
        ErrorCase{"r#_", "1:1: `_` cannot be a raw identifier"},
        ErrorCase{"'r#crate", "1:1: `crate` cannot be a raw lifetime"}));

}  // namespace
}  // namespace tavelin::syntax
