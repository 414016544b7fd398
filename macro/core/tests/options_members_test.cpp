// Options of fields and variants: their own items and what they inherit.
#include <gtest/gtest.h>

#include "options/records.h"
#include "support/options.h"

namespace tavelin {
namespace {

using namespace options;
using testing::Declared;
using testing::Lines;
using testing::option_errors;

// The order of the two names is fixed. `flatten, rename` and `rename, flatten` give the same text,
// and just the span moves to whichever option came second. The message for `map` and `and_then`
// differs: it names the later option first.
const char kFlattenRename[] = "`flatten` and `rename` cannot be used together";

// An item passes three steps: is the option already set, does the value convert, does it conflict
// with what is stored. A conflict depends on the value and not on the option being present, so
// `skip = false, multiple = false, flatten` is clean, while a bare `skip` beside `flatten` is not.
// One late `flatten` can conflict with several earlier options and then gives one error for each,
// all at its own span.
TEST(FieldOptions, ItemChecksAndTheirErrors) {
  struct Case {
    // Goes inside one `tavelin` list on the field `a`. Near misses get no suggestion here: `renam`
    // is plainly unknown, whereas `wiht` on an "attrs" field is answered with "Did you mean".
    const char* items;
    Lines errors;
  };
  const Case cases[] = {
      {"rename = \"a\", rename = \"b\"", {"[rename = \"b\"]: Duplicate field `rename`"}},
      {"flatten, rename = \"x\"", {std::string("[rename = \"x\"]: ") + kFlattenRename}},
      {"rename = \"x\", flatten", {std::string("[flatten]: ") + kFlattenRename}},
      {"flatten, with = f", {"[with = f]: `flatten` and `with` cannot be used together"}},
      {"flatten, skip", {"[skip]: `flatten` and `skip` cannot be used together"}},
      {"flatten, multiple", {"[multiple]: `flatten` and `multiple` cannot be used together"}},
      {"multiple, rename = \"x\", with = f, skip, flatten",
       {"[flatten]: `flatten` and `multiple` cannot be used together", std::string("[flatten]: ") + kFlattenRename,
        "[flatten]: `flatten` and `with` cannot be used together",
        "[flatten]: `flatten` and `skip` cannot be used together"}},
      {"skip = false, multiple = false, flatten", {"ok"}},
      {"flatten, skip = false, multiple = false", {"ok"}},
      {"default, map = f, flatten", {"ok"}},
      {"flatten, and_then = g", {"ok"}},
      // A value that passed is stored even when a conflict is reported for it.
      {"flatten, rename = \"x\", rename = \"y\"",
       {std::string("[rename = \"x\"]: ") + kFlattenRename, "[rename = \"y\"]: Duplicate field `rename`"}},
      // A conflict is reported where the second option stands among the others.
      {"flatten, rename = \"x\", nope",
       {std::string("[rename = \"x\"]: ") + kFlattenRename, "[nope]: Unknown field: `nope`"}},
      {"map = f, and_then = g", {"[and_then = g]: Options `and_then` and `map` are mutually exclusive"}},
      {"and_then = f, map = g", {"[map = g]: Options `map` and `and_then` are mutually exclusive"}},
      {"map = f, map = g", {"[map = g]: Duplicate field `map`"}},
      {"flatten, flatten", {"[flatten]: Duplicate field `flatten`"}},
      // A refused `flatten` stays absent, so `with` does not conflict with it.
      {"flatten = true, with = f", {"[true]: Unexpected type `bool`"}},
      {"flatten()", {"[flatten()]: Unexpected meta-item format `list`"}},
      // The repeat is refused before its value is converted.
      {"rename = \"a\", rename = 1", {"[rename = 1]: Duplicate field `rename`"}},
      {"skip, skip = \"?\"", {"[skip = \"?\"]: Duplicate field `skip`"}},
      {"default, default(x)", {"[default(x)]: Duplicate field `default`"}},
      {"multiple, multiple = 3", {"[multiple = 3]: Duplicate field `multiple`"}},
      {"with = a, with = 1", {"[with = 1]: Duplicate field `with`"}},
      // A value that failed leaves the option unset.
      {"rename = 1, rename = \"a\"", {"[1]: Unexpected type `int`"}},
      {"with = 1, with = f", {"[1]: Unexpected type `int`"}},
      {"skip = \"maybe\"", {"[\"maybe\"]: Unknown literal value `maybe`"}},
      {"skip(x)", {"[skip(x)]: Unexpected meta-item format `list`"}},
      {"with", {"[with]: Unexpected meta-item format `word`"}},
      {"rename", {"[rename]: Unexpected meta-item format `word`"}},
      {"nope", {"[nope]: Unknown field: `nope`"}},
      {"renam = \"x\"", {"[renam = \"x\"]: Unknown field: `renam`"}},
      {"a::rename = \"x\"", {"[a::rename = \"x\"]: Unknown field: `a::rename`"}},
  };
  for (const Case& c : cases) {
    const std::string src = "struct S { #[tavelin(" + std::string(c.items) + ")] a: u8 }";
    EXPECT_EQ(option_errors<FromMetaOptions>(src), c.errors) << c.items;
  }
}

// The attributes of a field fill the same set of options, so the second `rename` meets the value
// stored by the first although it stands in another attribute.
TEST(FieldOptions, RepeatsAcrossAttributesAreDuplicates) {
  EXPECT_EQ(option_errors<FromMetaOptions>("struct S { #[tavelin(rename = \"a\")] #[tavelin(rename = \"b\")] a: u8 }"),
            Lines{"[rename = \"b\"]: Duplicate field `rename`"});
}

TEST(FieldOptions, AFailingFieldStopsNoOtherMember) {
  // The parentheses around the expected `Lines` are needed: the preprocessor would otherwise split
  // the macro's arguments at the comma between the two strings. Field `b` is clean and adds
  // nothing, so the errors of `a` and `c` follow each other in declaration order.
  EXPECT_EQ(option_errors<FromMetaOptions>(
                "struct S { #[tavelin(rename = \"a\", rename = \"b\")] a: u8, b: u8, #[tavelin(nope)] c: u8 }"),
            (Lines{"[rename = \"b\"]: Duplicate field `rename`", "[nope]: Unknown field: `nope`"}));
}

TEST(FieldOptions, ValuesThatAreRead) {
  Declared d(
      "struct S { #[tavelin(rename = \"x::y\", with = \"p::q\", skip = false, and_then = f, multiple, "
      "default = d)] a: Vec<u8>, #[tavelin(flatten)] b: B }");
  auto read = FromMetaOptions::new_(d.decl());
  // The streamed text is evaluated only when the assertion fails, so taking the error out of
  // `read` does not touch a good result.
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error()).at(0);
  const auto& fields = read.value().base.data.struct_fields().fields;
  const InputField& a = fields[0];
  EXPECT_EQ(a.ident, "a");
  EXPECT_EQ(d.text(a.ty.span()), "[Vec<u8>]");
  // A `rename` may hold a path of several segments and is stored as the text that was written.
  EXPECT_EQ(a.attr_name, std::optional<std::string>("x::y"));
  EXPECT_EQ(error::path_to_string(*a.with), "p::q");
  // Presence and value are separate facts: `skip = false` is stored, so the option is set while
  // its value is false. The first star reaches the stored value with its span, the second the bool
  // itself.
  ASSERT_TRUE(a.skip);
  EXPECT_FALSE(**a.skip);
  // The value's own span is the literal `false`. For an option written as a bare word, such as
  // `flatten` on the second field, the word itself serves as the span.
  EXPECT_EQ(d.text(a.skip->span()), "[false]");
  // `map` and `and_then` share this one place, which remembers the name of the option that filled
  // it. That is why the two exclude each other.
  EXPECT_EQ(a.post_transform->transformer, "and_then");
  EXPECT_EQ(a.multiple, std::optional<bool>(true));
  EXPECT_FALSE(a.flatten);
  EXPECT_EQ(d.text(fields[1].flatten->span()), "[flatten]");
  // A slot keeps the span of the item that set it.
  EXPECT_EQ(d.text(a.with.span()), "[with = \"p::q\"]");
  EXPECT_EQ(d.text(fields[1].flatten.span()), "[flatten]");
}

// What a field's default becomes: its own, the container's, or the standard
// default of a skipped field.
TEST(FieldOptions, DefaultsAfterInheritance) {
  struct Case {
    const char* src;
    // The field's own default wins, then the container's, then the one for `skip`. With `default`
    // on the container, a skipped field gets "inherit" and not "trait [skip]". A container's
    // `default = f` also shows as "inherit", because the field refers to the container's value and
    // does not take over `f`. A trait default carries the span of what caused it, so `skip = true`
    // gives "[true]".
    const char* field_default;
  };
  const Case cases[] = {
      {"struct S { a: u8 }", "none"},
      {"struct S { #[tavelin(default)] a: u8 }", "trait [default]"},
      {"#[tavelin(default)] struct S { #[tavelin(default = f)] a: u8 }", "explicit f"},
      {"#[tavelin(default = f)] struct S { a: u8 }", "inherit"},
      {"#[tavelin(default)] struct S { #[tavelin(skip)] a: u8 }", "inherit"},
      {"struct S { #[tavelin(skip)] a: u8 }", "trait [skip]"},
      {"struct S { #[tavelin(skip = true)] a: u8 }", "trait [true]"},
      {"struct S { #[tavelin(skip = false)] a: u8 }", "none"},
      // The value of an enum has no fields to give its variants' fields a default.
      {"#[tavelin(default)] enum E { A { a: u8 } }", "none"},
      {"#[tavelin(default)] enum E { A { #[tavelin(skip)] a: u8 } }", "trait [skip]"},
      {"#[tavelin(default)] enum E { A { #[tavelin(default = f)] a: u8 } }", "explicit f"},
  };
  for (const Case& c : cases) {
    Declared d(c.src);
    auto read = FromMetaOptions::new_(d.decl());
    ASSERT_TRUE(read.ok()) << c.src << ": " << d.errors(read.take_error()).at(0);
    const Core& core = read.value().base;
    // Every row declares exactly one field, either in the struct or in the first variant, so index
    // 0 is the field under test in both cases.
    const InputField& field = core.data.is_struct() ? core.data.struct_fields().fields[0]
                                                    : core.data.variants()[0].data.fields[0];
    std::string got = "none";
    // A default is one of three kinds, so at most one of these branches changes `got`. If no
    // default is set, "none" stays.
    if (field.default_) {
      if (field.default_->is_inherit()) got = "inherit";
      if (const auto* t = field.default_->as_trait()) got = "trait " + d.text(t->span);
      if (const auto* e = field.default_->as_explicit()) got = "explicit " + error::path_to_string(e->path);
    }
    EXPECT_EQ(got, c.field_default) << c.src;
  }
}

// `from_ident` on the container acts on a field like a container `default`: a field without its
// own default is marked as inheriting.
TEST(FieldOptions, FromIdentMakesFieldsInherit) {
  Declared d("#[tavelin(from_ident)] struct S { a: u8 }");
  auto read = FdiOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  const InputField& a = read.value().base.container.data.struct_fields().fields[0];
  ASSERT_TRUE(a.default_);
  EXPECT_TRUE(a.default_->is_inherit());
}

// With a null container, a field is read from its own attributes alone. The name and the default
// of a skipped field are filled in by the inheritance step, so both stay unset here, while the
// same `skip` inside a read struct gives a trait default.
TEST(FieldOptions, WithoutAContainerNothingIsInherited) {
  Declared d("struct S { #[tavelin(skip)] a: u8, b: u8 }");
  const auto& fields = d.decl().data.struct_body()->fields.fields();
  auto a = InputField::from_field(fields[0], nullptr);
  ASSERT_TRUE(a.ok());
  EXPECT_FALSE(a.value().attr_name);
  EXPECT_FALSE(a.value().default_);
}

TEST(Names, ByTheContainersCaseRule) {
  struct Case {
    const char* rule;
    const char* field;    // max_depth of a struct, and of a struct variant
    const char* variant;  // FooBar
  };
  const Case cases[] = {
      {"lowercase", "max_depth", "foobar"},
      {"PascalCase", "MaxDepth", "FooBar"},
      {"camelCase", "maxDepth", "fooBar"},
      {"snake_case", "max_depth", "foo_bar"},
      {"SCREAMING_SNAKE_CASE", "MAX_DEPTH", "FOO_BAR"},
      {"kebab-case", "max-depth", "foo-bar"},
  };
  for (const Case& c : cases) {
    const std::string rule = "#[tavelin(rename_all = \"" + std::string(c.rule) + "\")] ";
    // Just the kebab-case row has a hyphen in its field name. Such a name is neither an identifier
    // nor a path, so this row expects refusals where the others expect names.
    if (std::string_view(c.field).find('-') != std::string_view::npos) {
      // A field name that is no path could never be set: refused at the field,
      // in a struct and in a struct variant, while the variant's own name is fine.
      const std::string refused = std::string("[max_depth]: The field's name `") + c.field +
                                  "` cannot be written in an attribute (it is not an identifier or a path); "
                                  "give the field a `rename`";
      // `b` has no underscore and stays "b" under the rule, which can be written in an attribute.
      // Of the two fields, `max_depth` alone is refused.
      EXPECT_EQ(option_errors<FromMetaOptions>(rule + "struct S { max_depth: u8, b: u8 }"), (Lines{refused}));
      EXPECT_EQ(option_errors<FromMetaOptions>(rule + "enum E { FooBar { max_depth: u8 }, Baz }"), (Lines{refused}));
      // The field `x_y` would become "x-y" and be refused, but its variant is skipped, so the
      // names of its fields are not checked.
      EXPECT_EQ(option_errors<FromMetaOptions>(rule + "enum E { FooBar, #[tavelin(skip)] Baz { x_y: u8 } }"),
                (Lines{"ok"}));
      // The declarations below hold `max_depth` too. With this rule they would fail to read, and
      // the assertion would end the test.
      continue;
    }
    // A field's own `rename` is taken as written and the rule is not applied to it: "Kept_As_Is"
    // keeps its capitals even under "lowercase".
    Declared s(rule + "struct S { max_depth: u8, #[tavelin(rename = \"Kept_As_Is\")] b: u8 }");
    auto st = FromMetaOptions::new_(s.decl());
    ASSERT_TRUE(st.ok()) << c.rule;
    EXPECT_EQ(*st.value().base.data.struct_fields().fields[0].attr_name, c.field) << c.rule;
    EXPECT_EQ(*st.value().base.data.struct_fields().fields[1].attr_name, "Kept_As_Is") << c.rule;

    // The same rule is applied twice here, to the variant's name and to the fields inside it, with
    // different starting forms: `FooBar` and `max_depth` become "fooBar" and "maxDepth" under
    // "camelCase". The variant with its own `rename` keeps "x_Y".
    Declared e(rule + "enum E { FooBar { max_depth: u8 }, #[tavelin(rename = \"x_Y\")] B }");
    auto en = FromMetaOptions::new_(e.decl());
    ASSERT_TRUE(en.ok()) << c.rule;
    const InputVariant& v = en.value().base.data.variants()[0];
    EXPECT_EQ(*v.attr_name, c.variant) << c.rule;
    EXPECT_EQ(*v.data.fields[0].attr_name, c.field) << c.rule;
    EXPECT_EQ(*en.value().base.data.variants()[1].attr_name, "x_Y") << c.rule;
  }
}

// With no `rename_all`, the two kinds of name part ways: variants are written in snake case,
// fields are left alone. Each capital starts a new word, so `IOError` becomes "i_o_error" and not
// "io_error". A digit stays with the word before it, which gives "html5_doc".
TEST(Names, AnEnumWithoutRuleWritesVariantsInSnakeCaseAndKeepsFieldNames) {
  Declared d("enum E { FooBar { max_depth: u8 }, IOError, Html5Doc }");
  auto read = FromMetaOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  const auto& variants = read.value().base.data.variants();
  EXPECT_EQ(*variants[0].attr_name, "foo_bar");
  EXPECT_EQ(*variants[0].data.fields[0].attr_name, "max_depth");
  EXPECT_EQ(*variants[1].attr_name, "i_o_error");
  EXPECT_EQ(*variants[2].attr_name, "html5_doc");
}

// Fields of a tuple variant have no name in the source, so all get the same placeholder, and the
// case rule is applied to it as to a real name: both underscores of `__unnamed` turn into hyphens.
// The result could not be written in an attribute, yet the enum reads without an error.
TEST(Names, UnnamedFieldsAreAllUnnamed) {
  Declared d("#[tavelin(rename_all = \"kebab-case\")] enum E { A(u8), B(u8, u16) }");
  auto read = FromMetaOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  const auto& variants = read.value().base.data.variants();
  // Checked before the fields are indexed, since an index past the end would be undefined
  // behaviour.
  ASSERT_EQ(variants[1].data.len(), 2u);
  // The placeholder stands nowhere in the input, so it carries the call site as its span. The type
  // keeps its real place, as the last check shows with `u16`.
  EXPECT_TRUE(variants[1].data.fields[0].ident.span().is_call_site());
  for (const InputField& field : variants[1].data.fields) {
    EXPECT_EQ(field.ident, "__unnamed");
    EXPECT_EQ(*field.attr_name, "--unnamed");
  }
  EXPECT_TRUE(variants[0].data.is_newtype());
  EXPECT_EQ(d.text(variants[1].data.fields[1].ty.span()), "[u16]");
}

// `word` is checked against the variant's shape before its value is converted: `word = 1` on a
// struct variant reports the shape and no type error for `1`. `default` and `allow_unknown_fields`
// are unknown on a variant, although a container accepts both.
TEST(VariantOptions, ItemChecksAndTheirErrors) {
  struct Case {
    const char* src;
    Lines errors;
  };
  const char* not_unit = "Unexpected field: `word`. `#[tavelin(word)]` can only be applied to a unit variant";
  const Case cases[] = {
      {"enum E { #[tavelin(word)] A(u8) }", {std::string("[word]: ") + not_unit}},
      {"enum E { #[tavelin(word = 1)] A { a: u8 } }", {std::string("[word = 1]: ") + not_unit}},
      {"enum E { #[tavelin(word, word)] A }", {"[word]: Duplicate field `word`"}},
      {"enum E { #[tavelin(rename = \"a\")] #[tavelin(rename = \"b\")] A }",
       {"[rename = \"b\"]: Duplicate field `rename`"}},
      {"enum E { #[tavelin(skip, skip = false)] A }", {"[skip = false]: Duplicate field `skip`"}},
      {"enum E { #[tavelin(skip = 2, word = \"no\")] A }",
       {"[2]: Unexpected type `int`", "[\"no\"]: Unknown literal value `no`"}},
      {"enum E { #[tavelin(allow_unknown_fields)] A }",
       {"[allow_unknown_fields]: Unknown field: `allow_unknown_fields`"}},
      {"enum E { #[tavelin(default)] A }", {"[default]: Unknown field: `default`"}},
      // A variant's own errors: its fields are not read.
      {"enum E { #[tavelin(nope)] A { #[tavelin(bad)] a: u8 } }", {"[nope]: Unknown field: `nope`"}},
      // The first failing field ends the variant; other variants go on.
      {"enum E { A { #[tavelin(bad, worse)] a: u8, #[tavelin(worst)] b: u8 }, #[tavelin(nope)] B }",
       {"[bad]: Unknown field: `bad`", "[worse]: Unknown field: `worse`", "[nope]: Unknown field: `nope`"}},
  };
  // Rows hold whole declarations because the outcome depends on the variant's shape and its
  // neighbours. A failing field ends its variant here, so `worst` is not reported, whereas a
  // struct goes on to its next field. Both bad items on that first field are still reported, since
  // the stop comes after the field and not after the item.
  for (const Case& c : cases) EXPECT_EQ(option_errors<FromMetaOptions>(c.src), c.errors) << c.src;
}

// The three variants show the three states of `word`: absent on `A`, stored as false on `B`, and
// not written on the struct variant `C`, which could not carry it.
TEST(VariantOptions, ValuesThatAreRead) {
  Declared d(
      "#[tavelin(allow_unknown_fields)] enum E { #[tavelin(rename = \"x\", skip)] A, "
      "#[tavelin(word = false)] B, C { a: u8 } }");
  auto read = FromMetaOptions::new_(d.decl());
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error()).at(0);
  const auto& variants = read.value().base.data.variants();
  EXPECT_EQ(variants[0].ident, "A");
  EXPECT_EQ(*variants[0].attr_name, "x");
  // A variant's `skip` is compared as a plain optional bool. `word` keeps the span of its value,
  // which the later check of the whole enum needs to point at it.
  EXPECT_EQ(variants[0].skip, std::optional<bool>(true));
  EXPECT_FALSE(variants[0].word);
  ASSERT_TRUE(variants[1].word);
  EXPECT_FALSE(**variants[1].word);
  EXPECT_EQ(d.text(variants[1].word->span()), "[false]");
  EXPECT_TRUE(variants[2].data.is_struct());
  // None of the variants writes this option; the value comes from the container's bare
  // `allow_unknown_fields`.
  for (const InputVariant& v : variants) EXPECT_EQ(v.allow_unknown_fields, std::optional<bool>(true));
}

TEST(VariantOptions, VariantsTakeTheContainersUnknownFieldPolicy) {
  // `std::pair` deduces `const char*` from each literal, so strings of different lengths still
  // give one element type for the list. The first pair has no container option at all, and its
  // variants hold a stored false, not an empty optional.
  for (const auto& [container, expected] :
       {std::pair{"", false}, std::pair{"#[tavelin(allow_unknown_fields = false)]", false},
        std::pair{"#[tavelin(allow_unknown_fields = true)]", true}}) {
    Declared d(std::string(container) + " enum E { A, B { a: u8 } }");
    auto read = FromMetaOptions::new_(d.decl());
    ASSERT_TRUE(read.ok());
    for (const InputVariant& v : read.value().base.data.variants()) {
      EXPECT_EQ(v.allow_unknown_fields, std::optional<bool>(expected)) << container;
    }
  }
}

}  // namespace
}  // namespace tavelin
