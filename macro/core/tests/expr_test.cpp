// Expressions: every kind by name, Rust's precedence and associativity, and
// where an expression ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/syntax.h"
#include "syntax/expr.h"
#include "syntax/literal.h"
#include "syntax/parse.h"

namespace tavelin::syntax {
namespace {

using testing::parse_error;
using testing::round_trips;

// The parse function handed to `parse_tokens`, `parse_error` and `round_trips`, so that each of
// them runs the same expression parser.
bool expr(Parser& p, Expr& e) { return parse_expr(p, e); }

// A failure comes back inside the result, so the tests check the result before they use `->` on
// it.
ParseResult<Expr> parse(std::string_view src) { return parse_tokens<Expr>(testing::tokens(src), expr); }

struct KindCase {
  const char* src;
  const char* kind;
  // googletest finds this by argument-dependent lookup and shows the source text as the parameter,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.src; }
};

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, OutermostKindAndRoundTrip) {
  const KindCase& c = GetParam();
  auto r = parse(c.src);
  ASSERT_TRUE(r) << c.src << ": " << r.error().message();
  // Compares the characters; comparing the two `const char*` directly would compare addresses.
  EXPECT_STREQ(r->kind_name(), c.kind) << c.src;
  EXPECT_TRUE(round_trips<Expr>(c.src, expr));
}

// The expected name is that of the outermost node only. Some neighbours differ by little: `a = b`
// is an assignment but `a += 1` is a binary expression; `(1)` is parentheses, while the comma in
// `(a,)` makes a tuple, as does the empty `()`; `a.b` is a field until an argument list makes it a
// method call. An attribute does not change the kind, so `#[attr] x` is still a path.
INSTANTIATE_TEST_SUITE_P(
    Cases, Kinds,
    ::testing::Values(
        KindCase{"[1, 2, 3]", "array"}, KindCase{"[]", "array"}, KindCase{"a = b", "assign"},
        KindCase{"async { x }", "async"}, KindCase{"async move {}", "async"}, KindCase{"f.await", "await"},
        KindCase{"a + b", "binary"}, KindCase{"a += 1", "binary"}, KindCase{"a <<= 1", "binary"},
        KindCase{"a && b", "binary"}, KindCase{"{ let x = 1; x }", "block"}, KindCase{"'a: { 1 }", "block"},
        KindCase{"break", "break"}, KindCase{"break 'a 1", "break"}, KindCase{"f(a, b)", "call"},
        KindCase{"f()()", "call"}, KindCase{"x as T", "cast"}, KindCase{"x as u8 as i64", "cast"},
        KindCase{"|x| x", "closure"}, KindCase{"|| ()", "closure"}, KindCase{"move |a, (b, c): (u8, u8)| a", "closure"},
        KindCase{"async move |x| x", "closure"}, KindCase{"|x: u8| -> u8 { x }", "closure"},
        KindCase{"for<'a> |x: &'a u8| x", "closure"}, KindCase{"static || 1", "closure"},
        KindCase{"const { 1 }", "const"}, KindCase{"continue", "continue"}, KindCase{"continue 'a", "continue"},
        KindCase{"a.b", "field"}, KindCase{"a.0", "field"}, KindCase{"for x in y {}", "for_loop"},
        KindCase{"'a: for (a, b) in c.iter() {}", "for_loop"}, KindCase{"if a {}", "if"},
        KindCase{"if let Some(x) = y { x } else if z { 1 } else { 2 }", "if"}, KindCase{"a[0]", "index"},
        KindCase{"_", "infer"}, KindCase{"let Some(x) = y", "let"}, KindCase{"1", "lit"}, KindCase{"\"s\"", "lit"},
        KindCase{"true", "lit"}, KindCase{"b'x'", "lit"}, KindCase{"1.5e3f64", "lit"}, KindCase{"loop {}", "loop"},
        KindCase{"m!()", "macro"}, KindCase{"a::m![1]", "macro"}, KindCase{"m! { x }", "macro"},
        KindCase{"match x { A => 1, _ => 2 }", "match"}, KindCase{"a.b()", "method_call"},
        KindCase{"a.b::<T>(1)", "method_call"}, KindCase{"(1)", "paren"}, KindCase{"x", "path"},
        KindCase{"a::b::<T>::c", "path"}, KindCase{"<T as Trait>::f", "path"}, KindCase{"<T>::CONST", "path"},
        KindCase{"Self", "path"}, KindCase{"a..b", "range"}, KindCase{"..", "range"}, KindCase{"a..", "range"},
        KindCase{"..=b", "range"}, KindCase{"&a", "reference"}, KindCase{"&mut a", "reference"},
        KindCase{"&&a", "reference"}, KindCase{"[x; 3]", "repeat"}, KindCase{"return", "return"},
        KindCase{"return 1", "return"}, KindCase{"S { a }", "struct"},
        KindCase{"S { a: 1, ..Default::default() }", "struct"}, KindCase{"a::S::<T> { 0: x, }", "struct"},
        KindCase{"S { .. }", "struct"}, KindCase{"a?", "try"}, KindCase{"try { x? }", "try_block"},
        KindCase{"()", "tuple"}, KindCase{"(a,)", "tuple"}, KindCase{"(a, b)", "tuple"}, KindCase{"-x", "unary"},
        KindCase{"!x", "unary"}, KindCase{"*x", "unary"}, KindCase{"unsafe { x }", "unsafe"},
        KindCase{"&raw const x", "raw_addr"}, KindCase{"&raw mut x.y", "raw_addr"}, KindCase{"while x {}", "while"},
        KindCase{"'a: while let Some(x) = y {}", "while"}, KindCase{"yield", "yield"}, KindCase{"yield 1", "yield"},
        KindCase{"#[attr] x", "path"}));

// Kinds of two words are the ones where the name is not just the enumerator in lower case:
// `ForLoop` becomes `for_loop`.
TEST(Kinds, EveryKindHasItsName) {
  EXPECT_STREQ(expr_kind_name(Expr::Kind::Array), "array");
  EXPECT_STREQ(expr_kind_name(Expr::Kind::ForLoop), "for_loop");
  EXPECT_STREQ(expr_kind_name(Expr::Kind::MethodCall), "method_call");
  EXPECT_STREQ(expr_kind_name(Expr::Kind::TryBlock), "try_block");
  EXPECT_STREQ(expr_kind_name(Expr::Kind::Yield), "yield");
}

TEST(Kinds, InvisibleGroupIsGroup) {
  TokenStream in;
  // A group without delimiters cannot be written as source text, so the stream is assembled by
  // hand.
  in.push_group(Delimiter::None, testing::tokens("1 + 2"));
  auto r = parse_tokens<Expr>(in, expr);
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->kind_name(), "group");
  ASSERT_NE(r->inner(), nullptr);
  EXPECT_STREQ(r->inner()->kind_name(), "binary");
  EXPECT_EQ(testing::printed(*r->inner()), "1 + 2");
  // The expression's own tokens still contain the group, spans included; only `inner()` looks
  // through it.
  EXPECT_TRUE(testing::same_tokens_and_spans(in, r->tokens()));
}

// What the engine reads of an expression: the inner expression of
// parentheses, the path of a path, and nothing of the other kinds.
TEST(Kinds, KeepsOnlyWhatIsRead) {
  auto paren = parse("(a.b + 1)");
  ASSERT_TRUE(paren);
  ASSERT_NE(paren->inner(), nullptr);
  EXPECT_STREQ(paren->inner()->kind_name(), "binary");
  EXPECT_EQ(testing::printed(*paren->inner()), "a . b + 1");
  auto path = parse("a::b::<T>::c");
  ASSERT_TRUE(path);
  ASSERT_NE(path->path(), nullptr);
  // Generic arguments belong to the segment they follow, so `a::b::<T>::c` has three segments and
  // not four.
  EXPECT_EQ(path->path()->segments.size(), 3u);
  EXPECT_EQ(path->lit(), nullptr);
  // The accessors describe the node itself and do not search below it: `-1` is unary and has no
  // `lit()`, although its operand is a literal.
  for (const char* src : {"a + b", "f(x)", "[1]", "-1", "S { a: 1 }", "|x| x"}) {
    auto r = parse(src);
    ASSERT_TRUE(r) << src;
    EXPECT_EQ(r->inner(), nullptr) << src;
    EXPECT_EQ(r->path(), nullptr) << src;
    EXPECT_EQ(r->lit(), nullptr) << src;
  }
}

// A literal made without source tokens prints as the literal.
TEST(Kinds, LiteralFromItsToken) {
  // The result of `from_token` is dereferenced unchecked, which relies on the token being a
  // well-formed literal, as `"x"` is here. `value()` then gives the text without its quotes, while
  // printing gives them back.
  Expr e = Expr::from_lit(*Lit::from_token(Token::literal("\"x\"")));
  EXPECT_STREQ(e.kind_name(), "lit");
  ASSERT_NE(e.lit(), nullptr);
  EXPECT_EQ(e.lit()->value(), "x");
  EXPECT_EQ(testing::printed(e), "\"x\"");
}

// The parse's structure as an s-expression, `(+ a (* b c))`, from the nodes
// the parser reports as it completes them; a node with no operands shows as
// its label alone.
class Recorder final : public ExprTrace {
 public:
  // Label and operand count in order of completion, so operands come before the node that uses
  // them. For `a + b * c` that is a, b, c, `*` with 2, `+` with 2.
  std::vector<std::pair<std::string, int>> nodes;

  void node(std::string_view label, int operands) override { nodes.emplace_back(std::string(label), operands); }
  // Joins the tokens without spaces, so the several tokens of a type become one label such as
  // `Vec<u8>`. A group token adds nothing to the label. Punctuation has its character in `ch`,
  // other tokens have their text in `text`.
  void leaf(Cursor tokens) override {
    std::string text;
    for (Cursor c = tokens; !c.eof(); c = c.next()) {
      const Token& t = *c.get();
      if (t.kind == TokenKind::Punct) {
        text += t.ch;
      } else if (t.kind != TokenKind::Group) {
        text += t.text.view();
      }
    }
    nodes.emplace_back(std::move(text), 0);
  }
};

// Rebuilds the tree from the recorded nodes with a stack. For `a + b * c` the stack grows to a, b,
// c; `*` takes the top two and leaves a, `(* b c)`; `+` takes both and leaves `(+ a (* b c))`.
std::string shape(std::string_view src) {
  TokenStream tokens = testing::tokens(src);
  ParseState state;
  Recorder trace;
  // Has to be set before `parse_expr` runs, because nodes are reported while parsing. The parser
  // holds a pointer to `state`, which in turn points to `trace`, so both are declared before it.
  state.expr_trace = &trace;
  Parser p(tokens.cursor(), &state);
  Expr e;
  // `finish()` makes leftover tokens an error; otherwise `a b` could pass as the shape of `a`.
  if (!parse_expr(p, e) || !p.finish()) return "error";
  std::vector<std::string> stack;
  for (const auto& [label, operands] : trace.nodes) {
    size_t n = static_cast<size_t>(operands);
    // Keeps the subtraction below from wrapping around when a node claims more operands than were
    // recorded. The returned text matches no expected shape, so the test fails with a readable
    // reason.
    if (n > stack.size()) return "too few operands for " + label;
    std::string node = n ? "(" + label : label;
    // Starts at the oldest of the n operands, which keeps them in source order; taking them from
    // the top would turn `a - b` into `(- b a)`.
    for (size_t i = stack.size() - n; i < stack.size(); ++i) node += " " + stack[i];
    stack.resize(stack.size() - n);
    stack.push_back(n ? node + ")" : node);
  }
  // Anything but one remaining entry means that a node did not claim its operands, or that nothing
  // was recorded.
  if (stack.size() != 1) return "not one tree";
  return stack[0];
}

struct ShapeCase {
  const char* src;
  const char* shape;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.src; }
};

class Precedence : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Precedence, Shape) {
  // `shape()` answers only "error" when parsing fails, so the source is parsed here first to show
  // the parser's message.
  auto r = parse(GetParam().src);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(shape(GetParam().src), GetParam().shape);
  EXPECT_TRUE(round_trips<Expr>(GetParam().src, expr));
}

// `a - b - c` groups to the left and `a = b = c` to the right. Prefix operators bind tighter than
// `as` but looser than calls, so `-x as u8` casts the negation and `-a.b()` negates the call. In
// conditions, loop heads and `match`, `S {}` is not a struct literal: `S` is the operand and the
// braces are the body, unless parentheses surround it. Method calls carry the name in the label
// and the receiver as first operand. Closure parameters, `if` bodies and the shorthand field `d`
// do not appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, Precedence,
    ::testing::Values(
        ShapeCase{"a + b * c", "(+ a (* b c))"}, ShapeCase{"a * b + c", "(+ (* a b) c)"},
        ShapeCase{"a - b - c", "(- (- a b) c)"}, ShapeCase{"a / b % c", "(% (/ a b) c)"},
        ShapeCase{"a = b = c", "(= a (= b c))"}, ShapeCase{"a += b -= c", "(+= a (-= b c))"},
        ShapeCase{"a = b + c", "(= a (+ b c))"}, ShapeCase{"-a.b()", "(neg (call .b a))"},
        ShapeCase{"-x as u8", "(as (neg x) u8)"}, ShapeCase{"a as u8 + b", "(+ (as a u8) b)"},
        ShapeCase{"a * b as u8", "(* a (as b u8))"}, ShapeCase{"&raw const a.b + c", "(+ (&raw const (. a b)) c)"},
        ShapeCase{"&raw mut *a as usize", "(as (&raw mut (deref a)) usize)"},
        ShapeCase{"a || b && c", "(|| a (&& b c))"}, ShapeCase{"a && b || c", "(|| (&& a b) c)"},
        ShapeCase{"a == b && c < d", "(&& (== a b) (< c d))"}, ShapeCase{"a | b ^ c & d", "(| a (^ b (& c d)))"},
        ShapeCase{"a & b << c + d", "(& a (<< b (+ c d)))"}, ShapeCase{"a << b >> c", "(>> (<< a b) c)"},
        ShapeCase{"a >= b", "(>= a b)"}, ShapeCase{"a != -b", "(!= a (neg b))"}, ShapeCase{"a < -1", "(< a (neg 1))"},
        ShapeCase{"a..b + c", "(.. a (+ b c))"}, ShapeCase{"a || b..c || d", "(.. (|| a b) (|| c d))"},
        ShapeCase{"..a", "(.. a)"}, ShapeCase{"a..=b", "(..= a b)"}, ShapeCase{"x = a..b", "(= x (.. a b))"},
        ShapeCase{"&a.b", "(& (. a b))"}, ShapeCase{"&mut *a", "(&mut (deref a))"}, ShapeCase{"*a?", "(deref (? a))"},
        ShapeCase{"!a[0]", "(not (index a 0))"}, ShapeCase{"--a", "(neg (neg a))"}, ShapeCase{"&&a", "(& (& a))"},
        ShapeCase{"f(a)(b)[c].d", "(. (index (call (call f a) b) c) d)"},
        ShapeCase{"a.b.c()?.d", "(. (? (call .c (. a b))) d)"}, ShapeCase{"x.0.1", "(. (. x 0) 1)"},
        ShapeCase{"|x| x + 1", "(closure (+ x 1))"}, ShapeCase{"|x| a = x", "(closure (= a x))"},
        ShapeCase{"return a + b", "(return (+ a b))"}, ShapeCase{"f(return)", "(call f return)"},
        ShapeCase{"if let Some(x) = y && z {}", "(if (&& (let y) z))"}, ShapeCase{"if S {}", "(if S)"},
        ShapeCase{"if a == S {} else {}", "(if (== a S) block)"}, ShapeCase{"for x in S {}", "(for_loop S)"},
        ShapeCase{"match S {}", "(match S)"}, ShapeCase{"if (S {}) {}", "(if (paren struct))"},
        ShapeCase{"S {} + 1", "(+ struct 1)"}, ShapeCase{"{ a } - 1", "(- block 1)"},
        ShapeCase{"a < b as u8", "(< a (as b u8))"}, ShapeCase{"(a, b).0", "(. (tuple a b) 0)"},
        ShapeCase{"if a {} else if b {} else {}", "(if a (if b block))"},
        ShapeCase{"S { a: b + c, d, ..e }", "(struct (+ b c) e)"}, ShapeCase{"[a; n + 1]", "(repeat a (+ n 1))"},
        ShapeCase{"[a, b = c]", "(array a (= b c))"}, ShapeCase{"(a, b + c,)", "(tuple a (+ b c))"},
        ShapeCase{"break 'a b || c", "(break (|| b c))"}, ShapeCase{"x.f::<T>(a, b)", "(call .f x a b)"},
        ShapeCase{"#[attr] a < b", "(< a b)"}, ShapeCase{"a as Vec<u8> < b", "(< (as a Vec<u8>) b)"}));

// The position is that of the second operator, the first token that cannot be accepted: in `a < b
// < c` it stands in column 7. Mixing two different comparison operators is just as wrong as
// repeating one.
TEST(Precedence, ChainedComparisonsAndRangesAreErrors) {
  EXPECT_EQ(parse_error<Expr>("a < b < c", expr), "1:7: comparison operators cannot be chained");
  EXPECT_EQ(parse_error<Expr>("a == b != c", expr), "1:8: comparison operators cannot be chained");
  EXPECT_EQ(parse_error<Expr>("a..b..c", expr), "1:5: range operators cannot be chained");
  // Parentheses make them fine.
  EXPECT_TRUE(parse("(a < b) < c"));
}

// Where an expression that is followed by more tokens ends.
std::string rest_after(std::string_view src) {
  // Unlike `shape()`, this does not call `finish()`: what the parser leaves behind is the result,
  // printed after the bar.
  TokenStream tokens = testing::tokens(src);
  ParseState state;
  Parser p(tokens.cursor(), &state);
  Expr e;
  // A failed parse returns false and leaves its error in the shared state, from where the message
  // is read.
  if (!parse_expr(p, e)) return "error: " + state.error->message();
  return std::string(e.kind_name()) + " | " + compact(p.cursor());
}

// Commas inside parentheses, braces or generic arguments belong to the expression; the first one
// outside ends it. A closure body takes in as much as it can, so `x + 1` stays with `|x|`, and a
// leading block does not end the expression when an operator follows. `a..` and `return` may stop
// without an operand. The last case shows that a comma is not required: a token that cannot
// continue the expression ends it too.
TEST(ExpressionEnd, MetaValueEndsAtTopLevelComma) {
  EXPECT_EQ(rest_after("a + b, c = 1"), "binary | , c = 1");
  EXPECT_EQ(rest_after("f(a, b), c"), "call | , c");
  EXPECT_EQ(rest_after("|x| x + 1, c"), "closure | , c");
  EXPECT_EQ(rest_after("|x| { x }, c"), "closure | , c");
  EXPECT_EQ(rest_after("{ a } + 1, c"), "binary | , c");
  EXPECT_EQ(rest_after("if a { b } else { c }, d"), "if | , d");
  EXPECT_EQ(rest_after("S { a: 1, b }, c"), "struct | , c");
  EXPECT_EQ(rest_after("Vec::<(u8, u8)>::new(), c"), "call | , c");
  EXPECT_EQ(rest_after("a.., b"), "range | , b");
  EXPECT_EQ(rest_after("x as Vec<u8>, b"), "cast | , b");
  EXPECT_EQ(rest_after("return, b"), "return | , b");
  EXPECT_EQ(rest_after("\"s\" b"), "lit | b");
}

// The expression hands out the literal already decoded. In the string, the escape `\n` has become
// a real line break.
TEST(Literals, ValuesPassThrough) {
  auto r = parse("\"a\\nb\"");
  ASSERT_TRUE(r);
  ASSERT_NE(r->lit(), nullptr);
  const Lit& lit = *r->lit();
  EXPECT_EQ(lit.kind(), LitKind::Str);
  EXPECT_EQ(lit.value(), "a\nb");
  auto b = parse("false");
  ASSERT_TRUE(b);
  ASSERT_NE(b->lit(), nullptr);
  EXPECT_EQ(b->lit()->kind(), LitKind::Bool);
  EXPECT_FALSE(b->lit()->bool_value());
  auto i = parse("0x1f_u8");
  ASSERT_TRUE(i);
  ASSERT_NE(i->lit(), nullptr);
  // `0x1f_u8` is taken apart: the prefix `0x` becomes base 16, the digits lose the underscore, and
  // `u8` is the suffix.
  EXPECT_EQ(i->lit()->digits(), "1f");
  EXPECT_EQ(i->lit()->base(), 16);
  EXPECT_EQ(i->lit()->suffix(), "u8");
}

}  // namespace
}  // namespace tavelin::syntax
