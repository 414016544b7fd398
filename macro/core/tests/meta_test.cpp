// Attributes and meta items with their debug form, and paths, where clauses
// and expressions parsed from the contents of a string literal.
#include <gtest/gtest.h>

#include "support/syntax.h"
#include "syntax/item.h"
#include "syntax_extra/syntax_extra.h"

namespace tavelin::syntax {
namespace {

// Handed to parse_tokens and round_trips as the parsing step: it fills the node and returns false
// when parsing fails.
bool meta(Parser& p, Meta& m) { return parse_meta(p, m); }
bool attr(Parser& p, Attribute& a) { return parse_attribute(p, a); }

struct MetaCase {
  const char* src;
  Meta::Kind kind;
  const char* debug;
  friend void PrintTo(const MetaCase& c, std::ostream* os) { *os << c.src; }
};

class Metas : public ::testing::TestWithParam<MetaCase> {};

// The parse result is asserted first because the later checks dereference it. The round trip
// parses the source anew.
TEST_P(Metas, FormDebugAndRoundTrip) {
  const MetaCase& c = GetParam();
  auto r = parse_tokens<Meta>(testing::tokens(c.src), meta);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->kind(), c.kind);
  EXPECT_EQ(r->debug(), c.debug);
  EXPECT_TRUE(testing::round_trips<Meta>(c.src, meta));
}

// Keywords such as type and true are accepted as names, and a list may use any of the three
// delimiters. The debug text writes a path without spaces, but the contents of a list and a value
// are spaced token by token, so Default::default after the = shows as "Default :: default".
INSTANTIATE_TEST_SUITE_P(
    Cases, Metas,
    ::testing::Values(
        MetaCase{"skip", Meta::Kind::Path, "Path(skip)"}, MetaCase{"::a::b", Meta::Kind::Path, "Path(::a::b)"},
        MetaCase{"type", Meta::Kind::Path, "Path(type)"}, MetaCase{"self::r#fn", Meta::Kind::Path, "Path(self::r#fn)"},
        MetaCase{"supports(struct_named, enum_any)", Meta::Kind::List, "List(supports(struct_named , enum_any))"},
        MetaCase{"a[1 2]", Meta::Kind::List, "List(a[1 2])"}, MetaCase{"a{}", Meta::Kind::List, "List(a{})"},
        MetaCase{"rename = \"x\"", Meta::Kind::NameValue, "NameValue(rename = \"x\")"},
        MetaCase{"true = 1", Meta::Kind::NameValue, "NameValue(true = 1)"},
        MetaCase{"default = Default::default", Meta::Kind::NameValue, "NameValue(default = Default :: default)"},
        MetaCase{"with = |x| x + 1", Meta::Kind::NameValue, "NameValue(with = | x | x + 1)"}));

// The value is an expression, and a comma can't continue it. The parser must stop in front of the
// comma and leave ", skip" unread, so that whoever reads the list can go on from there.
TEST(Metas, ValueEndsAtTheListComma) {
  TokenStream tokens = testing::tokens("rename = \"a\", skip");
  ParseState state;
  Parser p(tokens.cursor(), &state);
  Meta m;
  ASSERT_TRUE(parse_meta(p, m));
  EXPECT_EQ(compact(p.cursor()), ", skip");
  EXPECT_STREQ(m.name_value()->value.kind_name(), "lit");
  EXPECT_EQ(m.path().segments[0].ident.to_string(), "rename");
}

// The form is the kind followed by the literal as written, so quotes, prefix and suffix remain. C
// strings do have a name here, unlike in kind_name(), and a string with a bad escape shows as
// Verbatim.
TEST(Literals, DebugForm) {
  auto lit = [](const char* src) { return lit_debug(*Lit::from_token(testing::tokens(src).tokens()[0])); };
  EXPECT_EQ(lit("\"x\""), "Str(\"x\")");
  EXPECT_EQ(lit("1u8"), "Int(1u8)");
  EXPECT_EQ(lit("1.5"), "Float(1.5)");
  EXPECT_EQ(lit("true"), "Bool(true)");
  EXPECT_EQ(lit("'c'"), "Char('c')");
  EXPECT_EQ(lit("b'c'"), "Byte(b'c')");
  EXPECT_EQ(lit("b\"c\""), "ByteStr(b\"c\")");
  EXPECT_EQ(lit("c\"c\""), "CStr(c\"c\")");
  EXPECT_EQ(lit("\"\\q\""), "Verbatim(\"\\q\")");
}

TEST(Attributes, OuterAndInnerRoundTrip) {
  EXPECT_TRUE(testing::round_trips<Attribute>("#[tavelin(rename = \"x\", skip)]", attr));
  EXPECT_TRUE(testing::round_trips<Attribute>("#![allow(dead_code)]", attr));
  EXPECT_TRUE(testing::round_trips<Attribute>("#[doc = r\"raw\"]", attr));
  auto r = parse_tokens<Attribute>(testing::tokens("#![a]"), attr);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->is_inner());
  EXPECT_TRUE(r->path().is_ident("a"));
}

// The tokens are built by hand as # and a bracket group whose only content is a group without
// delimiters. The debug form shows no trace of that inner group, so the parser has to look through
// it.
TEST(Attributes, MetaFromAMacroInAnInvisibleGroup) {
  // `#[$meta]` with `$meta:meta`.
  TokenStream inner;
  inner.push_group(Delimiter::None, testing::tokens("tavelin(skip)"));
  TokenStream in;
  in.push_punct('#');
  in.push_group(Delimiter::Bracket, inner);
  auto r = parse_tokens<Attribute>(in, attr);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->meta.debug(), "List(tavelin(skip))");
}

// A string literal at span 7 holding `value`.
LitStr str(std::string_view value) { return LitStr(value, Span::at(7)); }

// Paths may carry generic arguments with or without the leading ::, as in b::<T> and Vec<u8>. In
// the where clause the trailing comma is kept in print but adds no third predicate, and for<'a>
// belongs to the predicate it precedes.
TEST(FromStringLiterals, PathsWhereClausesAndExpressions) {
  auto path = parse_path_str(str("::a::b::<T>"));
  ASSERT_TRUE(path);
  EXPECT_EQ(testing::printed(*path), ":: a :: b ::< T >");
  auto generic = parse_path_str(str("Vec<u8>"));
  ASSERT_TRUE(generic);
  EXPECT_EQ(generic->segments[0].arguments.angle_bracketed()->args.size(), 1u);

  auto where = parse_where_clause_str(str("where T: Clone, for<'a> &'a U: Into<u8>,"));
  ASSERT_TRUE(where);
  EXPECT_EQ(where->predicates.size(), 2u);
  EXPECT_EQ(testing::printed(*where), "where T : Clone , for < 'a > & 'a U : Into < u8 >,");

  auto e = parse_expr_str(str("a + b * 2"));
  ASSERT_TRUE(e);
  EXPECT_STREQ(e->kind_name(), "binary");
}

// Printing the path yields its punctuation and generic arguments too, so this checks the span of
// every token and not just that of the names.
TEST(FromStringLiterals, EveryTokenCarriesTheLiteralsSpan) {
  auto path = parse_path_str(str("a::b<T>"));
  ASSERT_TRUE(path);
  TokenStream out;
  path->print(out);
  for (const Token& t : out.tokens()) EXPECT_EQ(t.span, Span::at(7)) << token_text(t);
  EXPECT_EQ(path->span(), SpanRange(Span::at(7)));
}

// Failures at different stages end up at the same span: input that runs out, tokens left over
// after a complete path, and text that doesn't lex because of an open quote. The where keyword has
// to be in the string itself, so "T: Clone" alone is refused.
TEST(FromStringLiterals, ErrorsAreAtTheLiteral) {
  auto bad = parse_path_str(str("a::"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(), "unexpected end of input, expected identifier");
  EXPECT_EQ(bad.error().span(), SpanRange(Span::at(7)));
  auto extra = parse_path_str(str("a b"));
  ASSERT_FALSE(extra);
  EXPECT_EQ(extra.error().message(), "unexpected token");
  EXPECT_EQ(extra.error().span(), SpanRange(Span::at(7)));
  auto lex = parse_where_clause_str(str("where T: \"open"));
  ASSERT_FALSE(lex);
  EXPECT_EQ(lex.error().span(), SpanRange(Span::at(7)));
  auto no_where = parse_where_clause_str(str("T: Clone"));
  ASSERT_FALSE(no_where);
  EXPECT_EQ(no_where.error().message(), "expected `where`");
}

}  // namespace
}  // namespace tavelin::syntax
