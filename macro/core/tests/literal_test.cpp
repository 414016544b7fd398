/*
 * Checks how one token is decoded into a literal: its kind name, value, suffix and exact printed
 * form. The parameterized suites pass their rows through lit_of, which lexes and converts the
 * source, and value_of, which flattens the result to text so that one test body serves every kind.
 * The later tests cover tokens that are no literal, literal tokens built straight from text
 * without the lexer, and spans. The LitStr tests go the other way, from a value to source and
 * back, and lex the value as code.
 */
#include "syntax/literal.h"

#include <gtest/gtest.h>

#include "support/lex.h"
#include "syntax/chars.h"
#include "syntax/print.h"

namespace tavelin::syntax {
namespace {

using namespace std::string_literals;

// The value of a literal as one comparable text: the bytes of string kinds,
// the UTF-8 of a char, the number of a byte, `base:digits` of a non-decimal
// int, the digits of a number, `true`/`false`, nothing for verbatim.
std::string value_of(const Lit& lit) {
  switch (lit.kind()) {
    case LitKind::Str:
    case LitKind::ByteStr:
    case LitKind::CStr: return lit.value();
    case LitKind::Char: {
      std::string s;
      append_utf8(s, lit.char_value());
      return s;
    }
    // A byte is shown as its number, so b'a' gives "97" and can't be mistaken for the char 'a',
    // which gives "a".
    case LitKind::Byte: return std::to_string(lit.char_value());
    // 0xFF becomes "16:FF" while 1_000 stays "1000", so a wrongly detected base fails the
    // comparison even if the digits are right.
    case LitKind::Int: return lit.base() == 10 ? lit.digits() : std::to_string(lit.base()) + ":" + lit.digits();
    case LitKind::Float: return lit.digits();
    case LitKind::Bool: return lit.bool_value() ? "true" : "false";
    case LitKind::Verbatim: return "";
  }
  return "";
}

// Expects src to lex to exactly one token that converts. The checks are EXPECT because a fatal
// ASSERT can't be used in a function that returns a value. After a failure an empty string literal
// is returned, so the caller goes on without reading an empty optional.
Lit lit_of(const std::string& src) {
  TokenStream t = testing::tokens(src);
  EXPECT_EQ(t.size(), 1u) << src;
  if (t.empty()) return Lit::new_str("");
  auto lit = Lit::from_token(t.tokens()[0]);
  EXPECT_TRUE(lit.has_value()) << src;
  return lit ? *lit : Lit::new_str("");
}

// One row: the source, the expected kind_name(), the value in the form value_of gives, and the
// suffix. A row that leaves the suffix out still asserts that the literal has none.
struct Case {
  std::string src;
  const char* kind;
  std::string value;
  const char* suffix = "";
  // googletest finds this by argument lookup and names a failing parameter by its source text
  // instead of dumping its bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.src; }
};

class LitValues : public ::testing::TestWithParam<Case> {};

TEST_P(LitValues, KindValueSuffix) {
  const Case& c = GetParam();
  Lit lit = lit_of(c.src);
  EXPECT_STREQ(lit.kind_name(), c.kind) << c.src;
  EXPECT_EQ(value_of(lit), c.value) << c.src;
  EXPECT_EQ(lit.suffix(), c.suffix) << c.src;
  // The literal prints back exactly as written.
  TokenStream printed;
  // This runs for verbatim rows too, so a literal whose value can't be decoded must still keep its
  // source.
  lit.print(printed);
  EXPECT_EQ(compact(printed), c.src);
}

// A backslash before a line break drops the break and the blanks after it, so that row gives "ab",
// while a bare line break stays in the value. Raw strings keep their backslashes and end only at a
// quote followed by the full number of hashes, so "# inside r##...## is content. Expected values
// with a NUL inside need the s suffix, or they would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Strings, LitValues,
    ::testing::Values(Case{R"("abc")", "string", "abc"}, Case{R"("")", "string", ""},
                      Case{R"("a\nb\r\t\\\0\'\"")", "string", "a\nb\r\t\\\0'\""s},
                      Case{R"("\x41\x7f")", "string", "A\x7f"},
                      Case{R"("\u{48}\u{e9}\u{1F600}\u{10_FFFF}")", "string", "H\u00e9\U0001F600\U0010FFFF"},
                      Case{"\"a\\\n   \t b\"", "string", "ab"}, Case{"\"two\nlines\"", "string", "two\nlines"},
                      Case{R"("é東")", "string", "é東"}, Case{R"("x"suffix)", "string", "x", "suffix"},
                      Case{R"(r"a\n")", "string", "a\\n"}, Case{R"##(r#"a "quoted" b"#)##", "string", "a \"quoted\" b"},
                      Case{R"##(r##"a"#b"##)##", "string", "a\"#b"}, Case{R"(r"x"s)", "string", "x", "s"}));

INSTANTIATE_TEST_SUITE_P(InvalidIsVerbatim, LitValues,
                         ::testing::Values(Case{R"("\x80")", "verbatim", ""}, Case{R"("\q")", "verbatim", ""},
                                           Case{R"("\u{D800}")", "verbatim", ""},
                                           Case{R"("\u{110000}")", "verbatim", ""},
                                           Case{R"("\u{1234567}")", "verbatim", ""}, Case{R"("\u{}")", "verbatim", ""},
                                           Case{R"("\u{_1}")", "verbatim", ""}, Case{R"("\u41")", "verbatim", ""},
                                           Case{R"("\x4")", "verbatim", ""}, Case{R"('ab')", "verbatim", ""},
                                           Case{R"('\x80')", "verbatim", ""}, Case{"'\t'", "verbatim", ""},
                                           Case{R"(b"é")", "verbatim", ""}, Case{R"(b"\u{41}")", "verbatim", ""},
                                           Case{R"(b'é')", "verbatim", ""}, Case{R"(c"a\0b")", "verbatim", ""},
                                           Case{R"(c"\x00")", "verbatim", ""}, Case{R"(br"é")", "verbatim", ""}));

// Byte literals accept the whole range up to \xff, where a string stops at \x7f.
INSTANTIATE_TEST_SUITE_P(Bytes, LitValues,
                         ::testing::Values(Case{R"(b"a\xff\0")", "byte string", "a\xff\0"s},
                                           Case{R"(br"a\x")", "byte string", "a\\x"},
                                           Case{R"(br#"q"q"#)", "byte string", "q\"q"}, Case{R"(b'a')", "byte", "97"},
                                           Case{R"(b'\xff')", "byte", "255"}, Case{R"(b'\'')", "byte", "39"},
                                           Case{R"(b'\n'u8)", "byte", "10", "u8"}));

INSTANTIATE_TEST_SUITE_P(CStrings, LitValues,
                         ::testing::Values(Case{R"(c"ab")", "unknown", "ab"},
                                           Case{R"(c"\xff\u{e9}")", "unknown", "\xff\xc3\xa9"},
                                           Case{R"(cr"a\0")", "unknown", "a\\0"}));

INSTANTIATE_TEST_SUITE_P(Chars, LitValues,
                         ::testing::Values(Case{"'a'", "char", "a"}, Case{"'é'", "char", "é"},
                                           Case{R"('\n')", "char", "\n"}, Case{R"('\'')", "char", "'"},
                                           Case{R"('"')", "char", "\""}, Case{R"('\u{1F600}')", "char", "\U0001F600"},
                                           Case{R"('\x7f')", "char", "\x7f"}, Case{"'x'c", "char", "x", "c"}));

// The digits lose their underscores but keep leading zeros, letter case and exponent sign:
// 1_0.0_1e+1_0 gives 10.01e+10. A decimal number with the suffix f32 or f64 is a float even
// without a point. After 0x the f is a hex digit, so 0x1f32 is an int with no suffix.
INSTANTIATE_TEST_SUITE_P(Numbers, LitValues,
                         ::testing::Values(Case{"0", "int", "0"}, Case{"1_000", "int", "1000"},
                                           Case{"1u8", "int", "1", "u8"}, Case{"1_i128", "int", "1", "i128"},
                                           Case{"0x_ff_u8", "int", "16:ff", "u8"}, Case{"0xFF", "int", "16:FF"},
                                           Case{"0b1010", "int", "2:1010"}, Case{"0o17usize", "int", "8:17", "usize"},
                                           Case{"00012", "int", "00012"}, Case{"1foo", "int", "1", "foo"},
                                           Case{"1.0", "float", "1.0"}, Case{"1.", "float", "1."},
                                           Case{"1.5f32", "float", "1.5", "f32"}, Case{"1e10", "float", "1e10"},
                                           Case{"2.5E-3_f64", "float", "2.5E-3", "f64"},
                                           Case{"1_0.0_1e+1_0", "float", "10.01e+10"},
                                           Case{"1f32", "float", "1", "f32"}, Case{"1f64", "float", "1", "f64"},
                                           Case{"0x1f32", "int", "16:1f32"}));

// true and false reach from_token as identifiers and are picked out by their text. The raw form
// r#true is an ordinary name, so it gives nothing, just like yes.
TEST(Lit, BoolFromIdents) {
  TokenStream t = testing::tokens("true false r#true yes");
  const auto& k = t.tokens();
  auto a = Lit::from_token(k[0]);
  auto b = Lit::from_token(k[1]);
  ASSERT_TRUE(a && b);
  EXPECT_STREQ(a->kind_name(), "bool");
  EXPECT_TRUE(a->bool_value());
  EXPECT_FALSE(b->bool_value());
  EXPECT_FALSE(Lit::from_token(k[2]).has_value());
  EXPECT_FALSE(Lit::from_token(k[3]).has_value());
}

TEST(Lit, OtherTokensAreNotLiterals) {
  TokenStream t = testing::tokens("+ () x");
  for (const Token& k : t.tokens()) EXPECT_FALSE(Lit::from_token(k).has_value());
}

// Token::literal takes its text as given, so a literal token may hold two literals, an unfinished
// one or none at all. from_token then returns a verbatim literal rather than nothing: "x" is
// verbatim here, while the identifier token x gives no literal.
TEST(Lit, TokensBuiltElsewhereThatAreNotOneLiteralAreVerbatim) {
  for (const char* text :
       {"\"a\" \"b\"", "\"a\"+", "'a", "1.e3", "1.x", "0x", "1e", "-", "-x", "0b12", "0b1f32", "r#\"a\"", "x"}) {
    auto lit = Lit::from_token(Token::literal(text));
    ASSERT_TRUE(lit.has_value());
    EXPECT_EQ(lit->kind(), LitKind::Verbatim) << text;
  }
}

// Here the minus sign is part of the token's text. It stays in the digits, so -1i32 splits into
// "-1" and "i32".
TEST(Lit, NegativeNumbersFromOtherMacros) {
  auto a = Lit::from_token(Token::literal("-1i32"));
  ASSERT_TRUE(a);
  EXPECT_STREQ(a->kind_name(), "int");
  EXPECT_EQ(a->digits(), "-1");
  EXPECT_EQ(a->suffix(), "i32");
  auto b = Lit::from_token(Token::literal("-2.5"));
  ASSERT_TRUE(b);
  EXPECT_STREQ(b->kind_name(), "float");
  EXPECT_EQ(b->digits(), "-2.5");
}

TEST(Lit, KeepsTheTokenSpan) {
  Lexed lexed = testing::lex("x = \"v\"");
  // Tokens 0 and 1 are x and =, so index 2 is the string. Its quote is the fifth character, which
  // gives 1:5 with columns counted from 1.
  auto lit = Lit::from_token(lexed.tokens.tokens()[2]);
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->span(), SpanRange(lexed.tokens.tokens()[2].span));
  EXPECT_EQ(testing::position(lexed, lit->span().first), "1:5");
}

// The values hold what source text must escape or carry through: quotes, backslashes, line breaks,
// a NUL, a control character and non-ASCII text. Apart from the last check, the test compares
// values and leaves the choice of escapes open.
TEST(LitStr, BuiltFromAValueRoundTrips) {
  const std::string values[] = {"plain", "", "q\"b\\s", "nl\ncr\rtab\t", "nul\0x"s, "bell\x07", "é東\U0001F600"};
  for (const std::string& v : values) {
    LitStr s(v, Span::at(4));
    EXPECT_EQ(s.value(), v);
    EXPECT_EQ(s.span(), SpanRange(Span::at(4)));
    // Its source reads back to the same value.
    auto again = Lit::from_token(Token::literal(s.token().text));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kind(), LitKind::Str) << s.token().text;
    EXPECT_EQ(again->value(), v);
  }
  EXPECT_EQ(LitStr("a\"b").token().text, R"("a\"b")");
}

// as_str goes by the kind, so a raw string qualifies. A byte string, a char and a string with a
// bad escape, which is verbatim, do not.
TEST(LitStr, FromOnlyStrings) {
  EXPECT_TRUE(lit_of(R"("a")").as_str().has_value());
  EXPECT_TRUE(lit_of(R"(r"a")").as_str().has_value());
  EXPECT_FALSE(lit_of(R"(b"a")").as_str().has_value());
  EXPECT_FALSE(lit_of("'a'").as_str().has_value());
  EXPECT_FALSE(lit_of(R"("\q")").as_str().has_value());
}

TEST(LitStr, LexValuePutsTokensAtTheLiteral) {
  Lexed lexed = testing::lex("bound = \"T: ::a::B<'x>\"");
  auto s = Lit::from_token(lexed.tokens.tokens()[2])->as_str();
  ASSERT_TRUE(s);
  // The decoded value is lexed as source of its own. Its offsets mean nothing in the outer file,
  // so each inner token takes the span of the whole literal.
  Lexed inner = s->lex_value();
  ASSERT_TRUE(inner.ok());
  EXPECT_EQ(compact(inner.tokens), "T : :: a :: B < 'x >");
  for (const Token& t : inner.tokens.tokens()) EXPECT_EQ(t.span, lexed.tokens.tokens()[2].span);

  // The value has an unclosed quote, so lexing fails, and the error too is placed at the literal's
  // span.
  auto bad = LitStr("a \"b", Span::at(9)).lex_value();
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->span(), SpanRange(Span::at(9)));
}

}  // namespace
}  // namespace tavelin::syntax
