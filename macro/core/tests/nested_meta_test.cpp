/*
 * Checks how the contents of an attribute list split into meta items and literals, and how parsed
 * declarations map to empty data bodies and field styles. split runs the list parser and renders
 * either outcome, items or error, as one text, so a single table can state both. empty_body parses
 * a declaration and hands its data to try_empty_from, and the shape tests inspect what comes back.
 * The style test reads the field list of a declaration directly and combines its style with a
 * field count.
 */
#include "ast/nested_meta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ast/data.h"
#include "support/lex.h"
#include "support/vectors.h"
#include "syntax/print.h"

namespace tavelin::ast {
namespace {

// Each item as its case and its printed tokens, or the error and the text
// its span covers.
std::string split(const std::string& src) {
  // Kept in a variable because the error branch needs it to turn a span back into the text of src.
  syntax::Lexed lexed = testing::lex(src);
  auto items = NestedMeta::parse_meta_list(lexed.tokens);
  if (!items.ok()) {
    return "error: " + items.error().message() + " @ " + testing::span_range_text(lexed, src, items.error().span());
  }
  std::string out;
  for (const NestedMeta& item : items.value()) {
    // The separator goes in only between items, so an empty list gives an empty string.
    if (!out.empty()) out += " | ";
    syntax::TokenStream tokens;
    item.print(tokens);
    // The tokens are printed with spaces between them, so b(c) in the source appears as "b (c)" in
    // the expected text.
    out += (item.is_meta() ? "Meta " : "Lit ") + syntax::compact(tokens);
  }
  return out;
}

// One trailing comma is allowed, but after a comma only an item or the end may follow, so "a,,"
// fails at the second comma. An error replaces the whole result: "a, , b" doesn't report the a
// that was already read. Only a following = makes a boolean a name, so in false(x) the literal
// ends at false and (x) stands where a comma is expected. A bad start is reported at its first
// token alone, as ":" for "::".
TEST(NestedMeta, ParseMetaList) {
  struct Case {
    const char* src;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"a,", "Meta a"},
      {"a, b(c), d = 1", "Meta a | Meta b (c) | Meta d = 1"},
      {",", "error: expected identifier or literal @ ,"},
      {"a,,", "error: expected identifier or literal @ ,"},
      {"a, , b", "error: expected identifier or literal @ ,"},
      {"a b", "error: expected `,` @ b"},
      {"a = 1 b", "error: expected `,` @ b"},
      // Booleans are literals, unless they name an option.
      {"true, false", "Lit true | Lit false"},
      {"true = 1, false = x", "Meta true = 1 | Meta false = x"},
      {"false(x)", "error: expected `,` @ (x)"},
      // Keywords are meta names; so is a path with a leading `::`.
      {"type = \"x\", self, crate::a", "Meta type = \"x\" | Meta self | Meta crate :: a"},
      {"::a, ::a::b(c)", "Meta :: a | Meta :: a :: b (c)"},
      {"r#type", "Meta r#type"},
      {"::", "error: expected identifier or literal @ :"},
      {":: 1", "error: expected identifier or literal @ :"},
      {"::\"a\"", "error: expected identifier or literal @ :"},
      {"'a", "error: expected identifier or literal @ '"},
      {"a, 'a", "error: expected identifier or literal @ '"},
      {"+", "error: expected identifier or literal @ +"},
      {"(a)", "error: expected identifier or literal @ (a)"},
      {"\"s\", 'c', 1, 1.5, b\"x\", 1u8", "Lit \"s\" | Lit 'c' | Lit 1 | Lit 1.5 | Lit b\"x\" | Lit 1u8"},
      {"1 = 2", "error: expected `,` @ ="},
      // A negated number is one literal as an item; as a value in a list it is a negation.
      {"-1, -1.5, a = -2", "Lit -1 | Lit -1.5 | Meta a = - 2"},
      {"-\"s\"", "error: expected identifier or literal @ -"},
      {"- -1", "error: expected identifier or literal @ -"},
      // Brackets and braces are lists too.
      {"a[b], c{d}", "Meta a [b] | Meta c { d }"},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.src), c.expected) << c.src;
}

TEST(NestedMeta, PrintsAndShowsTheHeldNode) {
  syntax::Lexed lexed = testing::lex("a::b(x), \"s\", c = 1");
  auto items = NestedMeta::parse_meta_list(lexed.tokens);
  ASSERT_TRUE(items.ok());
  // Asserted before the list is indexed, since a shorter list would make the lines below read out
  // of bounds.
  ASSERT_EQ(items->size(), 3u);
  const auto& list = items.value();
  ASSERT_TRUE(list[0].meta());
  EXPECT_EQ(list[0].debug(), "Meta(" + list[0].meta()->debug() + ")");
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this prefix.
  EXPECT_EQ(list[0].debug().rfind("Meta(List(", 0), 0u) << list[0].debug();
  ASSERT_TRUE(list[1].lit());
  EXPECT_EQ(list[1].debug(), "Lit(Str(\"s\"))");
  EXPECT_EQ(list[2].debug().rfind("Meta(NameValue(", 0), 0u) << list[2].debug();
  // The span of an item is that of its printed tokens.
  EXPECT_EQ(testing::span_range_text(lexed, "a::b(x), \"s\", c = 1", list[0].span()), "a::b(x)");
  // The range covers the item alone, without the comma before it.
  EXPECT_EQ(testing::span_range_text(lexed, "a::b(x), \"s\", c = 1", list[2].span()), "c = 1");
  // Equality is by case and tokens.
  EXPECT_EQ(list[0], list[0]);
  EXPECT_FALSE(list[0] == list[1]);
}

TEST(NestedMeta, DepthIsBounded) {
  // Nested parentheses in a value: the parser's nesting limit answers, no crash.
  std::string src = "a = " + std::string(5000, '(') + "1" + std::string(5000, ')');
  // 5000 levels are far more than the parser accepts. The refusal must come back as an ordinary
  // error, since unbounded recursion would exhaust the stack and end the whole test run.
  auto items = NestedMeta::parse_meta_list(testing::lex(src).tokens);
  ASSERT_FALSE(items.ok());
  EXPECT_EQ(items.error().message(), syntax::kNestingTooDeep);
}

// The bodies built from these hold no elements, so the types need no members.
struct Variant {};
struct Field {};
using Body = Data<Variant, Field>;

// A declaration that doesn't parse is recorded as a test failure as well as returned as an error.
// Without that, a test that expects a refusal could take a parse error for it.
error::Result<Body> empty_body(const std::string& src) {
  auto decl = syntax::parse_declaration(testing::lex(src).tokens);
  if (!decl.ok()) {
    ADD_FAILURE() << src << ": " << decl.error().message();
    return error::Error::custom("does not parse");
  }
  return Body::try_empty_from(decl->data);
}

TEST(Data, TryEmptyFromByShape) {
  struct Case {
    const char* src;
    bool is_struct;
    // Enum rows leave this at its default, and it is compared only for struct bodies.
    Style style = Style::Unit;
    bool newtype = false;
  };
  const Case cases[] = {
      {"struct S;", true, Style::Unit},
      {"struct S();", true, Style::Tuple},
      {"struct S(u8);", true, Style::Tuple},
      {"struct S(u8, u16);", true, Style::Tuple},
      {"struct S { a: u8 }", true, Style::Struct},
      {"struct S {}", true, Style::Struct},
      {"enum E {}", false},
      {"enum E { A, B(u8) }", false},
  };
  // Empty means that the shape is kept and the fields are dropped: struct S(u8, u16); gives the
  // tuple style with length 0 and no span. The brackets alone decide the style, so S() is a tuple
  // and S {} a struct, and neither is a unit.
  for (const auto& c : cases) {
    auto body = empty_body(c.src);
    ASSERT_TRUE(body.ok()) << c.src;
    EXPECT_EQ(body.value().is_struct(), c.is_struct) << c.src;
    if (body.value().is_struct()) {
      EXPECT_EQ(body.value().struct_fields().style, c.style) << c.src;
      EXPECT_EQ(body.value().struct_fields().len(), 0u) << c.src;
      EXPECT_FALSE(body.value().struct_fields().span.has_value());
    } else {
      EXPECT_TRUE(body.value().variants().empty()) << c.src;
    }
  }
}

// The union itself parses, so the refusal comes from try_empty_from. It is a single error with
// neither a span nor a location path.
TEST(Data, RefusesUnionsAtTheCallSite) {
  auto body = empty_body("union U { a: u8, b: u16 }");
  ASSERT_FALSE(body.ok());
  const error::Error& e = body.error();
  EXPECT_EQ(e.to_string(), "Unions are not supported");
  EXPECT_EQ(e.len(), 1u);
  EXPECT_FALSE(e.has_span());
  EXPECT_TRUE(e.locations().empty());
}

TEST(Style, FromSyntaxFieldLists) {
  // Newtype is decided by style and count together.
  struct Case {
    const char* src;
    Style style;
    bool newtype;
  };
  const Case cases[] = {
      {"struct S(u8);", Style::Tuple, true},
      {"struct S(u8, u8);", Style::Tuple, false},
      {"struct S { a: u8 }", Style::Struct, false},
      {"struct S;", Style::Unit, false},
  };
  for (const auto& c : cases) {
    auto decl = syntax::parse_declaration(testing::lex(c.src).tokens);
    ASSERT_TRUE(decl.ok()) << c.src;
    // struct_body() is dereferenced unchecked, so each row has to declare a struct.
    const syntax::Fields& fields = decl->data.struct_body()->fields;
    EXPECT_EQ(Style::from(fields), c.style) << c.src;
    // Records as many as the declaration has fields, as a reader would fill them.
    Fields<int> records(Style::from(fields), std::vector<int>(fields.size(), 0));
    // A newtype needs both the tuple style and exactly one field: S(u8) is one, S(u8, u8) has too
    // many fields, and S { a: u8 } has one field but the wrong style.
    EXPECT_EQ(records.is_newtype(), c.newtype) << c.src;
    EXPECT_EQ(records.is_unit(), c.style.is_unit());
    EXPECT_EQ(records.is_struct(), c.style.is_struct());
  }
}

}  // namespace
}  // namespace tavelin::ast
