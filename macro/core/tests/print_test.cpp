/*
 * Checks the three ways a token stream becomes text: compact on one line, spaced with every token
 * apart, and pretty with line breaks and indentation. Two parameterised tables pair a source with
 * its exact output. The round-trip tests instead print each source of kRoundTrip, lex the text
 * again and compare dumps of both streams, so a space may be dropped only where the tokens survive
 * it. Further tests build streams by hand for shapes that plain source does not give, and print
 * very deep or very long input.
 */
#include "print/pretty.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/lex.h"
#include "syntax/print.h"

namespace tavelin::syntax {
namespace {

struct Case {
  const char* src;
  const char* out;
  // GoogleTest finds this by argument-dependent lookup and shows a failing parameter by its source
  // text instead of its raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.src; }
};

class Compact : public ::testing::TestWithParam<Case> {};

TEST_P(Compact, Prints) { EXPECT_EQ(compact(testing::tokens(GetParam().src)), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Table, Compact,
    ::testing::Values(Case{"struct S<T> { a: Vec<T> , }", "struct S < T > { a : Vec < T > , }"},
                      Case{"Vec<T>, x", "Vec < T >, x"},
                      Case{"::core::compile_error!{\"x\"}", ":: core :: compile_error ! { \"x\" }"},
                      Case{"#[doc = \"a\"] f(a, b)[0]", "# [doc = \"a\"] f (a , b) [0]"},
                      Case{"a >> b > > c", "a >> b > > c"}, Case{"&'a T", "& 'a T"},
                      Case{"x => y -> z ..= w", "x => y -> z ..= w"}, Case{"{} () [] { }", "{} () [] {}"},
                      Case{"r#type 1u8 'c' b\"x\"", "r#type 1u8 'c' b\"x\""},
                      Case{"/// doc\nx", "# [doc = \" doc\"] x"}, Case{"", ""}));

TEST(Compact, CursorPrintsItsRangeOnly) {
  TokenStream t = testing::tokens("a (b c) d");
  // next() steps over `a` and enter() goes into the group, so the cursor's range ends where the
  // group closes and `d` stays out of the output.
  Cursor inner = t.cursor().next().enter();
  EXPECT_EQ(compact(inner), "b c");
  // The second next() passes the whole group in one step, its contents included.
  EXPECT_EQ(compact(t.cursor().next().next()), "d");
}

TEST(Compact, InvisibleGroupPrintsItsContents) {
  TokenStream inner;
  inner.push_ident("a");
  inner.push_op("+");
  TokenStream t;
  t.push_ident("x");
  // A group without delimiters has no text of its own. Its contents must appear between `x` and
  // `y` with no stray brackets or doubled spaces.
  t.push_group(Delimiter::None, inner);
  t.push_ident("y");
  EXPECT_EQ(compact(t), "x a + y");
}

TEST(Compact, JointSlashNeverOpensAComment) {
  TokenStream t;
  t.push_punct('/', Spacing::Joint);
  t.push_punct('/', Spacing::Joint);
  t.push_punct('*', Spacing::Alone);
  EXPECT_EQ(compact(t), "/ / *");
  EXPECT_EQ(pretty(t), "/ / *\n");
}

TEST(Spaced, MatchesTheVectorsForm) {
  EXPECT_EQ(spaced(testing::tokens("Vec<T>")), "Vec < T >");
  EXPECT_EQ(spaced(testing::tokens("where T: Clone")), "where T : Clone");
  // Unlike compact, this form parts joint punctuation too: `::` becomes `: :`, and a lifetime
  // becomes its quote and its name.
  EXPECT_EQ(spaced(testing::tokens("::a::b(x, [y]) {}")), ": : a : : b ( x , [ y ] ) { }");
  EXPECT_EQ(spaced(testing::tokens("'a")), "' a");
}

// Every printed form lexes back to the same tokens with the same spacing.
const char* const kRoundTrip[] = {
    "struct S<'a, T: 'a + ?Sized, const N: usize = 3> where T: Clone { a: &'a T, b: [u8; N] }",
    "enum E { A = 1, B(u8, String), C { x: Vec<Vec<u8>> } }",
    "impl<T> ::tavelin::FromMeta for S<T> { fn from_list(__items: &[::tavelin::export::NestedMeta]) -> "
    "::tavelin::Result<Self> { let mut __errors = ::tavelin::Error::accumulator(); for __item in __items { match "
    "*__item { A => {} _ => { __errors.push(e); } } } __errors.finish()?; ::tavelin::export::Ok(Self { a: "
    "a.unwrap_or_default(), }) } }",
    "x.0.1 1.0.max(2.) 1 .. 2 0..n 1u8.pow(2) a..=b 1. .. 2 t.0.x 1 . 0 1 .;",
    "0xFF . = 0o7 . 0 0b1 .; 0x1.max(2)",
    "|a +| b; |..| 0; | | 1",
    "{ 1 . } x (0x1 .) y",
    "a && b || !c & &d * *e - -f; a != b; a == b; x <<= 1; y >>= 2; |a, b| a + b; || 0; move |x| x",
    "<T as Tr>::f::<u8>(x)? ; Vec::<u8>::new(); f::<Vec<u8>>()",
    "#[derive(A)] #![inner] /// doc\n//! inner doc\n/** block */ x",
    "r#type r#match 'r#fn 'static '_ _",
    "\"s\" r#\"raw\"# b\"b\" br\"br\" c\"c\" cr#\"cr\"# 'c' b'b' 1 1u8 0x_ff 1e10 1.5f32 \"x\"suffix",
    "$crate::m!{} vec![1, 2] format!(\"{}\", a) if a { b } else { c }",
    "@ ~ ^ % # $ ? ; : , . = < > ! + - * / & |",
    "a/b a/ /b a/ *b",
    "fn f() -> impl Fn(&u8) -> bool { |x: &u8| *x > 0 }",
    "a<b && c>d; if x<y {} 1<2",
};

TEST(RoundTrip, CompactLexesToTheSameTokens) {
  for (const char* src : kRoundTrip) {
    TokenStream t = testing::tokens(src);
    std::string text = compact(t);
    Lexed again = syntax::lex(text);
    // An assertion rather than an expectation, because the dump below means nothing when the
    // printed text does not lex.
    ASSERT_TRUE(again.ok()) << src << "\nprinted: " << text << "\n" << again.error->message();
    EXPECT_EQ(testing::dump(again.tokens), testing::dump(t)) << "printed: " << text;
  }
}

TEST(RoundTrip, PrettyLexesToTheSameTokens) {
  for (const char* src : kRoundTrip) {
    TokenStream t = testing::tokens(src);
    std::string text = pretty(t);
    Lexed again = syntax::lex(text);
    ASSERT_TRUE(again.ok()) << src << "\nprinted: " << text << "\n" << again.error->message();
    EXPECT_EQ(testing::dump(again.tokens), testing::dump(t)) << "printed:\n" << text;
  }
}

TEST(RoundTrip, DeepNestingPrints) {
  // A printer that called itself once per group would need 50000 nested frames here. The brackets
  // nest with nothing between them, so compact gives the source back unchanged and pretty adds
  // just the final newline.
  std::string src(50000, '[');
  src += std::string(50000, ']');
  TokenStream t = testing::tokens(src);
  EXPECT_EQ(compact(t), src);
  EXPECT_EQ(pretty(t), src + "\n");
}

// Longer than the printer's buffer in each way it writes: a literal alone,
// many short tokens, identifiers of many lengths, and indented lines; into a string and into a stream.
TEST(RoundTrip, PrettyWritesLargeOutputWhole) {
  // One token of 200002 characters, quotes included, that has to come out in one piece.
  std::string literal = "\"" + std::string(200000, 'x') + "\"";
  std::string src = literal + ";";
  std::string expected = literal + ";\n";
  for (int i = 0; i < 50000; ++i) {
    src += " a;";
    expected += "a;\n";
  }
  // Text on both sides of the length copied from the printer's cache, seen
  // again and for the first time, raw or not, at every offset of the buffer.
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 1 to 40 and repeat. With i = 1 and i = 41 the word is `bb` both times, so
    // the second is a word seen before. Every third word also gets its number, which makes it new:
    // i = 21 gives `r#`, then 22 times `b`, then `21`.
    std::string word = (i % 7 == 0 ? "r#" : "") + std::string(static_cast<size_t>(1 + i % 40), 'b');
    if (i % 3 == 0) word += std::to_string(i);
    src += " " + word + ";";
    expected += word + ";\n";
  }
  const int depth = 100;
  // Four spaces for each level, so the `a` inside all 100 braces stands after 400 spaces.
  auto indent = [](int level) { return std::string(static_cast<size_t>(level) * 4, ' '); };
  for (int i = 0; i < depth; ++i) {
    src += " {";
    expected += indent(i) + "{\n";
  }
  src += " a";
  expected += indent(depth) + "a\n";
  // Closing braces go from the innermost level outwards, each at the indentation of the line that
  // opened it.
  for (int i = depth - 1; i >= 0; --i) {
    src += " }";
    expected += indent(i) + "}\n";
  }
  TokenStream t = testing::tokens(src);
  EXPECT_EQ(pretty(t), expected);
  // The overload that writes to a stream must give the same bytes as the one returning a string.
  std::ostringstream out;
  pretty(t, out);
  EXPECT_EQ(out.str(), expected);
}

class Pretty : public ::testing::TestWithParam<Case> {};

TEST_P(Pretty, Prints) { EXPECT_EQ(pretty(testing::tokens(GetParam().src)), GetParam().out); }

// The expected texts pin the layout rules. Braces with contents open an indented block, while `{}`
// stays on its line. Commas break lines inside braces, as in `a,` and `b: 1`, but not inside
// parentheses, square brackets, generics or a where clause. After a closing brace a new line
// starts, except before `else` or the closing `)` of a call.
INSTANTIATE_TEST_SUITE_P(
    Table, Pretty,
    ::testing::Values(
        Case{"#[automatically_derived] impl<T: Clone> ::tavelin::FromMeta for S<T> where T: 'static { fn f(&self, x: "
             "&[u8]) -> ::tavelin::Result<Self> { let a = x.len(); g(a, b)?; Ok(Self { a, b: 1 }) } }",
             "#[automatically_derived]\n"
             "impl<T: Clone> ::tavelin::FromMeta for S<T> where T: 'static {\n"
             "    fn f(&self, x: &[u8]) -> ::tavelin::Result<Self> {\n"
             "        let a = x.len();\n"
             "        g(a, b)?;\n"
             "        Ok(Self {\n"
             "            a,\n"
             "            b: 1\n"
             "        })\n"
             "    }\n"
             "}\n"},
        Case{"match x { A => {} B => { f(); } _ => 0, } if a { b } else { c } x",
             "match x {\n"
             "    A => {}\n"
             "    B => {\n"
             "        f();\n"
             "    }\n"
             "    _ => 0,\n"
             "}\n"
             "if a {\n"
             "    b\n"
             "} else {\n"
             "    c\n"
             "}\n"
             "x\n"},
        Case{"let v = vec![1, 2]; let s = format!(\"{}\", a); e.map_err(|e| e.at(\"x\")); let x = &'a *y; <T as "
             "Tr>::f::<u8>(); use a::*; struct U; ::core::compile_error! { \"m\" }",
             "let v = vec![1, 2];\n"
             "let s = format!(\"{}\", a);\n"
             "e.map_err(|e| e.at(\"x\"));\n"
             "let x = &'a *y;\n"
             "<T as Tr>::f::<u8>();\n"
             "use a::*;\n"
             "struct U;\n"
             "::core::compile_error! {\n"
             "    \"m\"\n"
             "}\n"},
        Case{"impl<A, B> X for Y where A: C, B: D { fn f() {} } enum E { A, B(u8, u8) }",
             "impl<A, B> X for Y where A: C, B: D {\n"
             "    fn f() {}\n"
             "}\n"
             "enum E {\n"
             "    A,\n"
             "    B(u8, u8)\n"
             "}\n"},
        Case{"a", "a\n"}, Case{"", ""}));

}  // namespace
}  // namespace tavelin::syntax
