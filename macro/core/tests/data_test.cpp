/*
 * Checks the containers for the body of a declaration: a field list with a style and an optional
 * span, and a value that holds either enum variants or one such field list. Mapping consumes a
 * container and builds one with a new element type, carrying style and span along. as_ref instead
 * builds a container of pointers into the original, which has to stay alive and unmoved while they
 * are used.
 */
#include "ast/data.h"

#include <gtest/gtest.h>

#include <string>

namespace tavelin::ast {
namespace {

TEST(Fields, NewtypeUnitAndStructTests) {
  struct Case {
    Style style;
    size_t len;
    bool newtype, unit, is_struct;
  };
  // Style decides before length does: an empty tuple is not a unit, and a struct with one field is
  // not a newtype. Just a tuple of exactly one field is.
  const Case cases[] = {
      {Style::Tuple, 1, true, false, false},  {Style::Tuple, 2, false, false, false},
      {Style::Tuple, 0, false, false, false}, {Style::Struct, 1, false, false, true},
      {Style::Unit, 0, false, true, false},
  };
  for (const auto& c : cases) {
    // Parentheses matter here: they ask for c.len copies of 7, where braces would be read as a
    // list of elements.
    Fields<int> f(c.style, std::vector<int>(c.len, 7));
    EXPECT_EQ(f.is_newtype(), c.newtype) << int(c.style.value()) << " " << c.len;
    EXPECT_EQ(f.is_unit(), c.unit);
    EXPECT_EQ(f.is_struct(), c.is_struct);
    EXPECT_EQ(f.len(), c.len);
    EXPECT_FALSE(f.span.has_value());
  }
}

TEST(Fields, MapAndAsRefKeepStyleAndSpan) {
  Fields<int> f(Style::Tuple, {1, 2, 3});
  f.span = syntax::SpanRange(syntax::Span::at(4), syntax::Span::at(9));
  auto refs = f.as_ref();
  ASSERT_EQ(refs.len(), 3u);
  // The pointers are compared while `f` is intact, before the map below moves from it.
  EXPECT_EQ(refs.fields[1], &f.fields[1]);
  EXPECT_EQ(refs.style, Style::Tuple);
  EXPECT_EQ(refs.span, f.span);

  auto mapped = std::move(f).map([](int x) { return std::to_string(x * 10); });
  EXPECT_EQ(mapped.style, Style::Tuple);
  EXPECT_EQ(mapped.span, syntax::SpanRange(syntax::Span::at(4), syntax::Span::at(9)));
  EXPECT_EQ(mapped.fields, (std::vector<std::string>{"10", "20", "30"}));
}

TEST(Data, MapsTouchOnlyTheirOwnCase) {
  auto as_text = [](int x) { return std::to_string(x); };

  // The value is an enum, so as_text never runs and the variants stay integers. The field type in
  // the result still becomes a string, which the static_assert checks at compile time.
  auto on_enum = Data<int, int>::Enum({1, 2}).map_struct_fields(as_text);
  static_assert(std::is_same_v<decltype(on_enum), Data<int, std::string>>);
  ASSERT_TRUE(on_enum.is_enum());
  EXPECT_EQ(on_enum.variants(), (std::vector<int>{1, 2}));

  Fields<int> fields(Style::Struct, {5});
  // Set before the move into Data, to show that a map aimed at the other case carries the span
  // through as well.
  fields.span = syntax::SpanRange(syntax::Span::at(1));
  auto on_struct = Data<int, int>::Struct(std::move(fields)).map_enum_variants(as_text);
  static_assert(std::is_same_v<decltype(on_struct), Data<std::string, int>>);
  ASSERT_TRUE(on_struct.is_struct());
  EXPECT_EQ(on_struct.struct_fields().fields, std::vector<int>{5});
  EXPECT_EQ(on_struct.struct_fields().span, syntax::SpanRange(syntax::Span::at(1)));

  auto variants = Data<int, int>::Enum({1, 2}).map_enum_variants(as_text);
  EXPECT_EQ(variants.variants(), (std::vector<std::string>{"1", "2"}));
  auto struct_fields = Data<int, int>::Struct(Fields<int>(Style::Tuple, {3, 4})).map_struct_fields(as_text);
  EXPECT_EQ(struct_fields.struct_fields().style, Style::Tuple);
  EXPECT_EQ(struct_fields.struct_fields().fields, (std::vector<std::string>{"3", "4"}));
}

TEST(Data, AsRefPointsAtTheRecords) {
  auto e = Data<std::string, int>::Enum({"A", "B"});
  auto r = e.as_ref();
  ASSERT_TRUE(r.is_enum());
  ASSERT_EQ(r.variants().size(), 2u);
  // Compares addresses, not contents, so a container of pointers to equal copies would fail.
  EXPECT_EQ(r.variants()[1], &e.variants()[1]);

  auto s = Data<std::string, int>::Struct(Fields<int>(Style::Struct, {1}));
  auto sr = s.as_ref();
  ASSERT_TRUE(sr.is_struct());
  EXPECT_EQ(sr.struct_fields().fields[0], &s.struct_fields().fields[0]);
  EXPECT_EQ(sr.struct_fields().style, Style::Struct);
}

}  // namespace
}  // namespace tavelin::ast
