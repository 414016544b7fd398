// Options on the receiver itself: those of every derive and those of the
// attribute-reading derives.
#include <gtest/gtest.h>

#include "options/records.h"
#include "support/options.h"
#include "support/syntax.h"

namespace tavelin {
namespace {

using options::Core;
using options::FdiOptions;
using options::FromMetaOptions;
using options::OuterFrom;
using testing::apply_first_attribute;
using testing::Declared;
using testing::Lines;
using testing::option_errors;

// Reports through ADD_FAILURE because the ASSERT macros return without a value, which a helper
// returning a Core cannot do.
Core started_core(const Declared& d) {
  auto core = Core::start(d.decl());
  if (!core.ok()) ADD_FAILURE() << d.errors(core.take_error()).at(0);
  return std::move(core).value();
}

// The starting rename rule depends on the shape of the item: snake case for an enum's variants,
// none for a struct's fields. No attribute is given here, so the names come from that default
// alone.
TEST(Container, AnEnumNamesItsVariantsBySnakeCaseAndAStructKeepsItsFieldNames) {
  Declared e("enum E { FooBar, IOError }");
  auto en = FromMetaOptions::new_(e.decl());
  ASSERT_TRUE(en.ok());
  EXPECT_EQ(en.value().base.rename_rule, util::CaseRule::SnakeCase);
  EXPECT_EQ(*en.value().base.data.variants()[0].attr_name, "foo_bar");
  // Each capital starts a word of its own, so I, O and Error are joined as `i_o_error`; runs of
  // capitals are not kept together.
  EXPECT_EQ(*en.value().base.data.variants()[1].attr_name, "i_o_error");

  // Only `FooBar` tells the two rules apart: `max_depth` would come out the same under snake case.
  Declared s("struct S { max_depth: u8, FooBar: u8 }");
  auto st = FromMetaOptions::new_(s.decl());
  ASSERT_TRUE(st.ok());
  EXPECT_EQ(st.value().base.rename_rule, util::CaseRule::None);
  EXPECT_EQ(*st.value().base.data.struct_fields().fields[0].attr_name, "max_depth");
  EXPECT_EQ(*st.value().base.data.struct_fields().fields[1].attr_name, "FooBar");
}

// None of these four options counts as a duplicate when repeated, unlike `default` or `map`. The
// second attribute changes every value, so a leftover from the first would show.
TEST(Container, LaterValuesReplaceEarlierOnes) {
  Declared d(
      "#[tavelin(rename_all = \"lowercase\", bound = \"T: A\", attributes(a), forward_attrs(x))]"
      "#[tavelin(rename_all = \"kebab-case\", bound = \"T: B, U: C\", attributes(b, c), forward_attrs)]"
      "struct S<T, U>;");
  auto read = FdiOptions::new_(d.decl());
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error()).at(0);
  const OuterFrom& outer = read.value().base;
  EXPECT_EQ(outer.container.rename_rule, util::CaseRule::KebabCase);
  ASSERT_TRUE(outer.container.bound);
  // Two predicates mean the bound was replaced; appending to `T: A` would give three.
  ASSERT_EQ(outer.container.bound->size(), 2u);
  EXPECT_EQ(testing::printed((*outer.container.bound)[1]), "U : C");
  EXPECT_EQ(outer.attr_names.to_strings(), (std::vector<std::string>{"b", "c"}));
  ASSERT_TRUE(outer.forward_attrs);
  // The bare word stands for all attributes and takes the place of the earlier list `(x)`.
  EXPECT_TRUE(outer.forward_attrs->is_all());
}

TEST(Container, ItemChecksAndTheirErrors) {
  struct Case {
    const char* items;
    // The expected errors in order, each as the source text of its span in brackets, then the
    // message.
    Lines errors;
  };
  // The rows also fix which check comes first. A repeated or excluded option is reported at the
  // whole item, before its value is looked at, so `map = "?"` after `and_then` gives no value
  // error. The exclusion message names the later option first. A bad bound is quoted with `where `
  // in front of it, and `::default` is not taken for `default` although the message drops the
  // colons.
  const Case cases[] = {
      {"default, default = f", {"[default = f]: Duplicate field `default`"}},
      {"allow_unknown_fields, allow_unknown_fields = false",
       {"[allow_unknown_fields = false]: Duplicate field `allow_unknown_fields`"}},
      {"map = f, map = g", {"[map = g]: Duplicate field `map`"}},
      {"and_then = f, and_then = g", {"[and_then = g]: Duplicate field `and_then`"}},
      // The repeated value is not converted.
      {"map = f, map = 1", {"[map = 1]: Duplicate field `map`"}},
      {"map = f, and_then = g", {"[and_then = g]: Options `and_then` and `map` are mutually exclusive"}},
      {"and_then = f, map = \"?\"", {"[map = \"?\"]: Options `map` and `and_then` are mutually exclusive"}},
      // A failed value leaves the option unset: the next one is no repeat.
      {"default = 1, default", {"[1]: Unexpected type `int`"}},
      {"map = 1, map = f", {"[1]: Unexpected type `int`"}},
      {"allow_unknown_fields = \"yes\", allow_unknown_fields", {"[\"yes\"]: Unknown literal value `yes`"}},
      {"rename_all = \"Snake_Case\"", {"[\"Snake_Case\"]: Unknown literal value `Snake_Case`"}},
      {"rename_all = snake_case", {"[snake_case]: Unexpected type `path`"}},
      {"rename_all", {"[rename_all]: Unexpected meta-item format `word`"}},
      {"bound = \"T:: \"", {"[\"T:: \"]: Unknown literal value `where T:: `"}},
      {"bound = 1", {"[1]: Unexpected type `int`"}},
      {"a::b", {"[a::b]: Unknown field: `a::b`"}},
      // No suggestion at container level, however close.
      {"defualt", {"[defualt]: Unknown field: `defualt`"}},
      {"::default", {"[::default]: Unknown field: `default`"}},
  };
  for (const Case& c : cases) {
    const std::string src = "#[tavelin(" + std::string(c.items) + ")] struct S;";
    EXPECT_EQ(option_errors<FromMetaOptions>(src), c.errors) << src;
  }
}

// Three items fail for different reasons: `and_then` is excluded by `map`, the second `map` is a
// repeat, and 2 is no boolean. The first `map = f` must survive them all.
TEST(Container, AFailingItemLeavesTheOptionAsItWas) {
  Declared d("#[tavelin(map = f, and_then = g, map = h, allow_unknown_fields = 2)] struct S;");
  Core core = started_core(d);
  // The attribute is applied to a started Core directly, so the record can still be inspected
  // after its items have failed.
  EXPECT_EQ(apply_first_attribute(d, core).size(), 3u);
  ASSERT_TRUE(core.post_transform);
  EXPECT_EQ(core.post_transform->transformer, "map");
  EXPECT_EQ(d.text(core.post_transform->transformer.span()), "[map]");
  EXPECT_EQ(error::path_to_string(core.post_transform->function), "f");
  // Checks that the optional is unset; one holding `false` would fail here.
  EXPECT_FALSE(core.allow_unknown_fields);
}

// Every option gets a value other than its starting one, and the paths are written as strings, so
// this also covers reading a path out of a literal.
TEST(Container, ValuesThatAreRead) {
  Declared d(
      "#[tavelin(default = \"a::b\", rename_all = \"SCREAMING_SNAKE_CASE\", and_then = \"c::d\", "
      "bound = \"T: X\", allow_unknown_fields = false)] struct S<T>;");
  auto read = FromMetaOptions::new_(d.decl());
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error()).at(0);
  const Core& core = read.value().base;
  EXPECT_EQ(core.ident, "S");
  EXPECT_EQ(core.generics.params.size(), 1u);
  ASSERT_TRUE(core.default_ && core.default_->as_explicit());
  EXPECT_EQ(error::path_to_string(core.default_->as_explicit()->path), "a::b");
  EXPECT_EQ(core.rename_rule, util::CaseRule::ScreamingSnakeCase);
  ASSERT_TRUE(core.post_transform);
  EXPECT_EQ(core.post_transform->transformer, "and_then");
  EXPECT_EQ(error::path_to_string(core.post_transform->function), "c::d");
  EXPECT_EQ(core.bound->size(), 1u);
  // Compared with a filled optional, because an explicit `false` must stay distinguishable from an
  // option that was not given.
  EXPECT_EQ(core.allow_unknown_fields, std::optional<bool>(false));
}

// The mere presence of `from_ident` counts: `= false` or a list after it changes nothing. Order
// matters for `default`: an earlier one is overwritten silently, while a later one finds the
// default already set and is a duplicate.
TEST(Container, FromIdentSetsTheStandardDefault) {
  struct Case {
    const char* items;
    const char* outcome;  // the default's span text, or the error
  };
  const Case cases[] = {
      {"from_ident", "trait [from_ident]"},
      {"from_ident = false", "trait [from_ident]"},
      {"from_ident(x, 1)", "trait [from_ident]"},
      {"default = f, from_ident", "trait [from_ident]"},
      {"from_ident, default", "[default]: Duplicate field `default`"},
  };
  for (const Case& c : cases) {
    Declared d("#[tavelin(" + std::string(c.items) + ")] struct S;");
    auto read = FdiOptions::new_(d.decl());
    std::string got;
    if (!read.ok()) {
      got = d.errors(read.take_error()).at(0);
    } else {
      const OuterFrom& outer = read.value().base;
      EXPECT_TRUE(outer.from_ident) << c.items;
      const auto* trait = outer.container.default_ ? outer.container.default_->as_trait() : nullptr;
      // A missing default or an explicit path yields a text that no row expects, so the mismatch
      // is reported instead of a null pointer being followed.
      got = trait ? "trait " + d.text(trait->span) : "not the standard default";
    }
    EXPECT_EQ(got, c.outcome) << c.items;
  }
}

// These options belong to the records built on top of Core, so FromMeta, which has Core alone,
// must report them like any misspelled name.
TEST(Container, OuterOptionsAreUnknownToFromMeta) {
  for (const char* item : {"attributes(a)", "forward_attrs", "from_ident", "supports(any)"}) {
    const std::string src = "#[tavelin(" + std::string(item) + ")] struct S;";
    // Cuts the item at its parenthesis, `attributes(a)` to `attributes`. Without one,
    // find_first_of gives npos and substr keeps the whole word.
    const std::string name = std::string(item).substr(0, std::string(item).find_first_of("("));
    EXPECT_EQ(option_errors<FromMetaOptions>(src), Lines{"[" + std::string(item) + "]: Unknown field: `" + name + "`"});
  }
}

// The span narrows to the faulty part: the whole item when the form is wrong, the literal when a
// value is given, and the single element when a list holds something other than a word.
TEST(Container, OuterOptionValueErrors) {
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(attributes)] struct S;"),
            Lines{"[attributes]: Unexpected meta-item format `word`"});
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(attributes = \"a\")] struct S;"),
            Lines{"[\"a\"]: Unexpected type `string`"});
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(attributes(a, b = 1))] struct S;"),
            Lines{"[b = 1]: Unexpected type `non-word`"});
}

// Repeating these options is allowed, so the second of each gets as far as its value. That value
// fails to convert, and the earlier one must not have been cleared by then.
TEST(Container, AnOuterOptionThatFailsKeepsItsValue) {
  Declared d("#[tavelin(attributes(a), forward_attrs(x), attributes(\"b\"), forward_attrs = 1)] struct S;");
  auto outer = OuterFrom::start(d.decl());
  ASSERT_TRUE(outer.ok());
  EXPECT_EQ(apply_first_attribute(d, outer.value()),
            (Lines{"[\"b\"]: Unexpected type `non-word`", "[1]: Unexpected type `int`"}));
  EXPECT_EQ(outer.value().attr_names.to_strings(), std::vector<std::string>{"a"});
  ASSERT_TRUE(outer.value().forward_attrs && outer.value().forward_attrs->only());
  EXPECT_EQ(outer.value().forward_attrs->only()->to_strings(), std::vector<std::string>{"x"});
}

TEST(Container, AUnionIsRefusedBeforeAnyAttribute) {
  // The faulty attribute would panic if it were read.
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin] union U { a: u8 }"), Lines{"site: Unions are not supported"});
  // Reading `nope` would give an unknown-field error, so the single line shows that the union was
  // refused first.
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(nope)] union U { a: u8 }"), Lines{"site: Unions are not supported"});
}

}  // namespace
}  // namespace tavelin
