// The receiver field "attrs" with its option `with`, and the filter of
// `forward_attrs`.
#include <gtest/gtest.h>

#include "options/records.h"
#include "support/options.h"

namespace tavelin {
namespace {

using namespace options;
using testing::Declared;
using testing::Lines;
using testing::option_errors;

// Each row is read on a field named `attrs` of a named struct, where `with` is the single known
// option. The repeat check asks whether a value is stored: in `with = 1, with = f` the first value
// fails, so the second is no duplicate and `[1]` is the one error. Reading goes on after an
// unknown item, so `wiht, map` gives two lines.
TEST(AttrsField, OptionChecksAndTheirErrors) {
  struct Case {
    const char* attrs;
    Lines errors;
  };
  const Case cases[] = {
      {"#[tavelin(with = a)]", {"ok"}},
      {"#[tavelin(with = a, with = b)]", {"[with = b]: Duplicate field `with`"}},
      {"#[tavelin(with = a)] #[tavelin(with = b)]", {"[with = b]: Duplicate field `with`"}},
      {"#[tavelin(wiht = a)]", {"[wiht = a]: Unknown field: `wiht`. Did you mean `with`?"}},
      {"#[tavelin(map = a)]", {"[map = a]: Unknown field: `map`"}},
      {"#[tavelin(a::with = a)]", {"[a::with = a]: Unknown field: `a::with`"}},
      // A value that failed leaves `with` unset.
      {"#[tavelin(with = 1, with = f)]", {"[1]: Unexpected type `int`"}},
      {"#[tavelin(with)]", {"[with]: Unexpected meta-item format `word`"}},
      {"#[tavelin(wiht, map)]", {"[wiht]: Unknown field: `wiht`. Did you mean `with`?", "[map]: Unknown field: `map`"}},
  };
  for (const Case& c : cases) {
    const std::string src = "struct S { " + std::string(c.attrs) + " attrs: Vec<Attribute> }";
    EXPECT_EQ(option_errors<FdiOptions>(src), c.errors) << c.attrs;
  }
}

TEST(AttrsField, TheFieldAndItsFunction) {
  Declared d("struct S { #[doc = \"x\"] #[tavelin(with = \"a::b\")] attrs: Vec<Attribute> }");
  // The `doc` attribute in front is passed over, and the string "a::b" is turned into a path just
  // as the bare form would be.
  auto read = FromFieldOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  const auto& attrs = read.value().base.attrs;
  ASSERT_TRUE(attrs);
  EXPECT_EQ(d.text(attrs->ident.span()), "[attrs]");
  ASSERT_TRUE(attrs->with);
  EXPECT_EQ(error::path_to_string(*attrs->with), "a::b");
  // No option record is made for it.
  EXPECT_EQ(read.value().base.container.data.struct_fields().len(), 0u);
}

TEST(AttrsField, AnUnnamedFieldCannotReceiveAttributes) {
  Declared d("struct S(#[doc = \"x\"] Vec<Attribute>);");
  // The reader is called directly, because a record matches reserved names and a tuple field has
  // no name to match. The error's span covers the whole field with its `doc` attribute.
  auto read = AttrsField::from_field(d.decl().data.struct_body()->fields.fields()[0]);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(d.errors(read.take_error()),
            Lines{"[#[doc = \"x\"] Vec<Attribute>]: attributes receiver must be named field"});
}

TEST(ForwardAttrs, Forms) {
  struct Case {
    const char* item;
    const char* outcome;  // "all", "only: a, b", or the error
    // Kept apart from `outcome` because `forward_attrs` and `forward_attrs()` are opposites: the
    // bare word lets everything through and is not empty, while the list without names lets
    // nothing through.
    bool empty;
  };
  const Case cases[] = {
      {"forward_attrs", "all", false},
      {"forward_attrs()", "only:", true},
      {"forward_attrs(allow, doc)", "only: allow doc", false},
      {"forward_attrs(a::b, ::c)", "only: a::b c", false},
      {"forward_attrs(allow, \"doc\")", "[\"doc\"]: Unexpected type `non-word`", false},
      {"forward_attrs(allow(x), doc = 1)", "[allow(x)]: Unexpected type `non-word`", false},
      {"forward_attrs = \"doc\"", "[\"doc\"]: Unexpected type `string`", false},
      {"forward_attrs = doc", "[doc]: Unexpected type `path`", false},
  };
  for (const Case& c : cases) {
    Declared d("#[tavelin(" + std::string(c.item) + ")] struct S;");
    auto read = FdiOptions::new_(d.decl());
    std::string got;
    if (!read.ok()) {
      // The first error alone is compared, so the row with `allow(x), doc = 1` pins the message
      // for `allow(x)` and says nothing about `doc = 1`.
      got = d.errors(read.take_error()).at(0);
    } else {
      const std::optional<ForwardAttrsFilter>& filter = read.value().base.forward_attrs;
      ASSERT_TRUE(filter) << c.item;
      EXPECT_EQ(filter->is_empty(), c.empty) << c.item;
      // The names are asked for only once the filter is known not to be "all". A leading `::` is
      // lost in the text, so `::c` reads back as "c".
      if (filter->is_all()) {
        got = "all";
      } else {
        got = "only:";
        for (const std::string& name : filter->only()->to_strings()) got += " " + name;
      }
    }
    EXPECT_EQ(got, c.outcome) << c.item;
  }
}

}  // namespace
}  // namespace tavelin
