// The options record of each derive: its own container option, its reserved
// receiver fields and its checks of the whole body.
#include <gtest/gtest.h>

#include <map>

#include "options/records.h"
#include "support/options.h"

namespace tavelin {
namespace {

using namespace options;
using testing::Declared;
using testing::Lines;
using testing::option_errors;
using testing::panic_message;

// How `Options` treats a receiver field named `name`: "slot" (filled from the
// input: its attributes are never read), "attrs" (read as the "attrs" field)
// or "option" (an option field).
template <class Options>
std::string treatment(const std::string& name, const std::string& container) {
  // First probe: `nope` is known to no field, so a clean result can only mean that the attributes
  // of this field were not read.
  const std::string unread = container + " struct S { #[tavelin(nope)] " + name + ": u8 }";
  if (option_errors<Options>(unread) == Lines{"ok"}) return "slot";
  // Second probe: `multiple` is an option of ordinary fields but not of the "attrs" field, which
  // tells the two apart. The container text must make the rest of the struct acceptable, or an
  // error of the whole record would hide the answer.
  const std::string option = container + " struct S { #[tavelin(multiple)] " + name + ": u8 }";
  const Lines errors = option_errors<Options>(option);
  if (errors == Lines{"ok"}) return "option";
  if (errors == Lines{"[multiple]: Unknown field: `multiple`"}) return "attrs";
  return "unexpected: " + errors.at(0);
}

TEST(Records, ReservedReceiverFieldsOfEachDerive) {
  // "Vis" and "tY" are in no expectation below and so must come out as plain options: reserved
  // names are compared with their case.
  const std::vector<std::string> names = {"ident",  "attrs",   "vis",          "ty",     "data", "generics",
                                          "bounds", "default", "discriminant", "fields", "Vis",  "tY"};
  // What differs from "option".
  using Expected = std::map<std::string, std::string>;
  auto check = [&](const char* derive, auto probe, const Expected& expected) {
    for (const std::string& name : names) {
      // A name missing from the map is expected to be an ordinary option. The maps therefore list
      // the reserved names alone, and a newly reserved one fails until it is added.
      auto it = expected.find(name);
      const std::string want = it == expected.end() ? "option" : it->second;
      EXPECT_EQ(probe(name), want) << derive << ": " << name;
      // A raw identifier is the same name.
      EXPECT_EQ(probe("r#" + name), want) << derive << ": r#" << name;
    }
  };
  // Naming an attribute is needed for `FromAttributes`, which refuses a struct that would collect
  // nothing; the other outer derives simply accept it. `FromMeta` is probed without it and
  // reserves no name.
  const std::string outer = "#[tavelin(attributes(x))]";
  check("FromMeta", [](const std::string& n) { return treatment<FromMetaOptions>(n, ""); }, {});
  check("FromDeriveInput", [&](const std::string& n) { return treatment<FdiOptions>(n, outer); },
        {{"ident", "slot"}, {"attrs", "attrs"}, {"vis", "slot"}, {"data", "slot"}, {"generics", "slot"}});
  check("FromField", [&](const std::string& n) { return treatment<FromFieldOptions>(n, outer); },
        {{"ident", "slot"}, {"attrs", "attrs"}, {"vis", "slot"}, {"ty", "slot"}});
  check("FromTypeParam", [&](const std::string& n) { return treatment<FromTypeParamOptions>(n, outer); },
        {{"ident", "slot"}, {"attrs", "attrs"}, {"bounds", "slot"}, {"default", "slot"}});
  check("FromVariant", [&](const std::string& n) { return treatment<FromVariantOptions>(n, outer); },
        {{"ident", "slot"}, {"attrs", "attrs"}, {"discriminant", "slot"}, {"fields", "slot"}});
  // A list of attributes has no identifier: "ident" is an option there.
  check("FromAttributes", [&](const std::string& n) { return treatment<FromAttributesOptions>(n, outer); },
        {{"attrs", "attrs"}});
}

// Reserved fields are found by name, and a tuple field has none. Its attributes are therefore read
// as those of an option field, so `nope` is reported by all five records.
TEST(Records, FieldsOfATupleStructAreNeverReserved) {
  const char* src = "#[tavelin(attributes(x))] struct S(#[tavelin(nope)] u8, u8);";
  const Lines unknown = {"[nope]: Unknown field: `nope`"};
  EXPECT_EQ(option_errors<FdiOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromFieldOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromTypeParamOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromVariantOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromAttributesOptions>(src), unknown);
}

// Five of the six fields are taken out of the list of option fields, which leaves `extra` alone at
// index 0. `attrs` is not reached through `reserved_field` but has its own place in the base
// record, since it carries options of its own.
TEST(Records, FromDeriveInputSlotsHoldTheFieldsIdentifiers) {
  Declared d(
      "struct S { ident: Ident, vis: Visibility, generics: Generics, data: Data, attrs: Vec<Attribute>, "
      "#[tavelin(rename = \"x\")] extra: u8 }");
  auto read = FdiOptions::new_(d.decl());
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error()).at(0);
  const ReaderOptions& o = read.value();
  const syntax::Ident* vis = o.reserved_field("vis");
  const syntax::Ident* generics = o.reserved_field("generics");
  const syntax::Ident* data = o.reserved_field("data");
  const syntax::Ident* ident = o.reserved_field("ident");
  // `reserved_field` returns a pointer, so all of them are tested for null before the checks below
  // look through them.
  ASSERT_TRUE(vis && generics && data && ident && o.base.attrs);
  EXPECT_EQ(*vis, "vis");
  EXPECT_EQ(d.text(vis->span()), "[vis]");
  EXPECT_EQ(d.text(generics->span()), "[generics]");
  EXPECT_EQ(d.text(data->span()), "[data]");
  EXPECT_EQ(d.text(ident->span()), "[ident]");
  EXPECT_EQ(d.text(o.base.attrs->ident.span()), "[attrs]");
  const auto& fields = o.base.container.data.struct_fields();
  ASSERT_EQ(fields.len(), 1u);
  EXPECT_EQ(fields.fields[0].ident, "extra");
  EXPECT_EQ(*fields.fields[0].attr_name, "x");
}

// A reserved field does not count as an option field: one is left in the first struct, where `a`
// is ordinary, and none in the second.
TEST(Records, SlotsOfTheOtherDerives) {
  Declared f("struct S { vis: Visibility, ty: Type, a: u8 }");
  auto field = FromFieldOptions::new_(f.decl());
  ASSERT_TRUE(field.ok());
  ASSERT_TRUE(field.value().reserved_field("vis") && field.value().reserved_field("ty"));
  EXPECT_EQ(f.text(field.value().reserved_field("vis")->span()), "[vis]");
  EXPECT_EQ(f.text(field.value().reserved_field("ty")->span()), "[ty]");
  EXPECT_EQ(field.value().base.container.data.struct_fields().len(), 1u);

  Declared t("struct S { bounds: Vec<TypeParamBound>, default: Option<Type> }");
  auto param = FromTypeParamOptions::new_(t.decl());
  ASSERT_TRUE(param.ok());
  ASSERT_TRUE(param.value().reserved_field("bounds") && param.value().reserved_field("default"));
  EXPECT_EQ(t.text(param.value().reserved_field("bounds")->span()), "[bounds]");
  EXPECT_EQ(t.text(param.value().reserved_field("default")->span()), "[default]");
  EXPECT_EQ(param.value().base.container.data.struct_fields().len(), 0u);

  Declared v("struct S { discriminant: Option<Expr>, fields: Fields<u8> }");
  auto variant = FromVariantOptions::new_(v.decl());
  ASSERT_TRUE(variant.ok());
  ASSERT_TRUE(variant.value().reserved_field("discriminant") && variant.value().reserved_field("fields"));
  EXPECT_EQ(v.text(variant.value().reserved_field("discriminant")->span()), "[discriminant]");
  EXPECT_EQ(v.text(variant.value().reserved_field("fields")->span()), "[fields]");
}

// A repeated `supports` is neither refused nor merged. The shapes of the first list are gone, as
// `named` being false shows, and those of the second hold. The `FromVariant` part puts both lists
// into one attribute to show that the split makes no difference.
TEST(Records, SupportsWrittenTwiceKeepsTheSecondList) {
  Declared d("#[tavelin(supports(struct_named))] #[tavelin(supports(enum_unit))] struct S;");
  auto read = FdiOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read.value().supports);
  EXPECT_FALSE(read.value().supports->struct_values.named);
  EXPECT_TRUE(read.value().supports->enum_values.unit);

  Declared v("#[tavelin(supports(named), supports(unit))] struct S;");
  auto variant = FromVariantOptions::new_(v.decl());
  ASSERT_TRUE(variant.ok());
  ASSERT_TRUE(variant.value().field_shapes);
  EXPECT_FALSE(variant.value().field_shapes->named);
  EXPECT_TRUE(variant.value().field_shapes->unit);
}

// `attributes(a)` draws no error from these records, so the single line comes from `supports`,
// which they do not know as an option.
TEST(Records, SupportsIsUnknownWhereNoShapesAreChecked) {
  const char* src = "#[tavelin(attributes(a), supports(any))] struct S;";
  const Lines unknown = {"[supports(any)]: Unknown field: `supports`"};
  EXPECT_EQ(option_errors<FromFieldOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromTypeParamOptions>(src), unknown);
  EXPECT_EQ(option_errors<FromAttributesOptions>(src), unknown);
}

// The record must have some source to collect from: a non-empty `attributes` list, or a forward
// filter that lets something through together with an `attrs` field to receive it. One of the last
// two alone is not enough. A struct with a single unnamed field is exempt, but `struct S(T, U)`
// and `struct S;` are not.
TEST(Records, FromAttributesMustNameAttributesUnlessANewtype) {
  struct Case {
    const char* src;
    Lines errors;
  };
  // This error belongs to the declaration as a whole. Its line begins with "site:" in place of a
  // bracketed piece of source, because no item is at fault.
  const Lines nothing = {"site: FromAttributes without attributes collects nothing"};
  const Case cases[] = {
      {"struct S(T);", {"ok"}},
      {"#[tavelin(attributes(a))] struct S { a: u8 }", {"ok"}},
      {"struct S { a: u8 }", nothing},
      {"struct S;", nothing},
      {"struct S(T, U);", nothing},
      {"#[tavelin(attributes())] struct S { a: u8 }", nothing},
      {"enum E {}", nothing},
      // Forwarding into an `attrs` field collects; forwarding nowhere, or
      // nothing, does not.
      {"#[tavelin(forward_attrs(doc))] struct S { attrs: Vec<syn::Attribute> }", {"ok"}},
      {"#[tavelin(forward_attrs)] struct S { attrs: Vec<syn::Attribute> }", {"ok"}},
      {"#[tavelin(forward_attrs())] struct S { attrs: Vec<syn::Attribute> }", nothing},
      {"struct S { attrs: Vec<syn::Attribute> }", nothing},
      // The check is made only when everything else is clean.
      {"#[tavelin(nope)] struct S { a: u8 }", {"[nope]: Unknown field: `nope`"}},
      {"struct S { #[tavelin(nope)] a: u8 }", {"[nope]: Unknown field: `nope`"}},
      {"enum E { A }", {"[A]: Unexpected meta-item format `enum variant`"}},
  };
  for (const Case& c : cases) EXPECT_EQ(option_errors<FromAttributesOptions>(c.src), c.errors) << c.src;
}

// The check is made on the final name, whether it comes from `rename` or a case rule, and the
// error points at the field's identifier. Names are judged as paths: the empty string, a leading
// digit and a trailing `::` fail, while "a::b" passes. `r#match` is a valid raw identifier, but
// `self` may not be written raw, so `r#self` is refused.
TEST(Records, FieldNamesMustBeWritableInAnAttribute) {
  struct Case {
    const char* src;
    Lines errors;
  };
  // Builds the expected line from the field's identifier and the name it would have had, so the
  // long message is written once for all rows.
  auto refused = [](const char* at, const char* name) {
    return "[" + std::string(at) + "]: The field's name `" + name +
           "` cannot be written in an attribute (it is not an identifier or a path); give the field a `rename`";
  };
  const Case cases[] = {
      {"struct S { #[tavelin(rename = \"a b\")] a: u8 }", {refused("a", "a b")}},
      {"struct S { #[tavelin(rename = \"max-depth\")] a: u8, #[tavelin(rename = \"\")] b: u8 }",
       {refused("a", "max-depth"), refused("b", "")}},
      {"struct S { #[tavelin(rename = \"1a\")] a: u8, #[tavelin(rename = \"a::\")] b: u8 }",
       {refused("a", "1a"), refused("b", "a::")}},
      {"struct S { #[tavelin(rename = \"r#self\")] a: u8 }", {refused("a", "r#self")}},
      // Paths and raw identifiers are what a meta item's path reads as.
      {"struct S { #[tavelin(rename = \"a::b\")] a: u8, #[tavelin(rename = \"r#match\")] b: u8, "
       "#[tavelin(rename = \"gr\u00fc\u00dfe\")] c: u8 }",
       {"ok"}},
      // Fields that are never looked up by name are exempt.
      {"struct S { #[tavelin(skip, rename = \"a-b\")] a: u8, #[tavelin(flatten)] b: B }", {"ok"}},
      // A variant's own name is reached through the string form.
      {"#[tavelin(rename_all = \"kebab-case\")] enum E { FooBar, Baz { x: u8 } }", {"ok"}},
      {"enum E { A { #[tavelin(rename = \"x y\")] x: u8 } }", {refused("x", "x y")}},
  };
  for (const Case& c : cases) EXPECT_EQ(option_errors<FromMetaOptions>(c.src), c.errors) << c.src;
  // The outer derives read their fields from attributes too.
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(attributes(a))] struct S { #[tavelin(rename = \"a-b\")] f: u8 }"),
            Lines{refused("f", "a-b")});
}

// Each of the three variants would be refused by this record, yet one line comes back: with an
// error in the attributes the body is not looked at.
TEST(Records, AttributeProblemsHideVariantErrors) {
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(nope)] enum E { A, B, C }"), Lines{"[nope]: Unknown field: `nope`"});
}

// What counts is that `word` is written, not its value: `word = false` is a carrier too, and a
// skipped variant is not exempt. Once there is more than one, every carrier is reported, the first
// included. The span is that of the value, so the bare form shows `word` and the other shows
// `false`.
TEST(Records, AtMostOneVariantCarriesWord) {
  struct Case {
    const char* src;
    Lines errors;
  };
  const char* twice = "[word]: `#[tavelin(word)]` can only be applied to one variant";
  const Case cases[] = {
      {"enum E { #[tavelin(word)] A, B }", {"ok"}},
      {"enum E { #[tavelin(word)] A, #[tavelin(word = false)] B }",
       {twice, "[false]: `#[tavelin(word)]` can only be applied to one variant"}},
      {"enum E { #[tavelin(skip, word)] A, #[tavelin(word)] B, #[tavelin(word = true)] C }",
       {twice, twice, "[true]: `#[tavelin(word)]` can only be applied to one variant"}},
  };
  for (const Case& c : cases) EXPECT_EQ(option_errors<FromMetaOptions>(c.src), c.errors) << c.src;
}

// Fields are counted per list, once for a struct and once for each struct variant, so two variants
// may have one `flatten` each. As with `word`, all carriers are reported when there are too many.
// With `flatten, nope` on `a`, the count sees `b` alone and stays at one.
TEST(Records, AtMostOneFieldCarriesFlatten) {
  struct Case {
    const char* src;
    Lines errors;
  };
  const char* twice = "[flatten]: `#[tavelin(flatten)]` can only be applied to one field";
  const Case cases[] = {
      {"struct S { #[tavelin(flatten)] a: A, b: u8 }", {"ok"}},
      {"struct S { #[tavelin(flatten)] a: A, #[tavelin(flatten)] b: B }", {twice, twice}},
      {"struct S { #[tavelin(flatten)] a: A, #[tavelin(flatten)] b: B, #[tavelin(flatten)] c: C }",
       {twice, twice, twice}},
      // A field that fails is not stored, so it is not counted.
      {"struct S { #[tavelin(flatten, nope)] a: A, #[tavelin(flatten)] b: B }", {"[nope]: Unknown field: `nope`"}},
      // Each struct variant is checked on its own.
      {"enum E { A { #[tavelin(flatten)] a: A, #[tavelin(flatten)] b: B } }", {twice, twice}},
      {"enum E { A { #[tavelin(flatten)] a: A }, B { #[tavelin(flatten)] b: B } }", {"ok"}},
  };
  for (const Case& c : cases) EXPECT_EQ(option_errors<FromMetaOptions>(c.src), c.errors) << c.src;
  // The outer derives apply the same check.
  EXPECT_EQ(option_errors<FromFieldOptions>("struct S { #[tavelin(flatten)] a: A, #[tavelin(flatten)] b: B }"),
            (Lines{twice, twice}));
}

// The "attrs" field is read by its own reader, but its errors join the same list as those of
// option fields. Both are reported in one pass, in declaration order.
TEST(Records, AFailingAttrsFieldDoesNotStopTheOthers) {
  EXPECT_EQ(option_errors<FdiOptions>("struct S { #[tavelin(wiht)] attrs: Vec<Attribute>, #[tavelin(nope)] b: u8 }"),
            (Lines{"[wiht]: Unknown field: `wiht`. Did you mean `with`?", "[nope]: Unknown field: `nope`"}));
}

// Members may only be given to a record of the matching kind. The record's own shape decides, not
// the member: the same valid field is refused by the enum and by the unit struct, with a different
// message for each. These are panics, since a caller must choose the right method before calling.
TEST(Records, MemberReadingGuards) {
  Declared e("enum E { A }");
  Declared s("struct S { a: u8 }");
  Declared u("struct U;");
  const syntax::Field& field = s.decl().data.struct_body()->fields.fields()[0];
  const syntax::Variant& variant = e.decl().data.enum_body()->variants[0];
  // `Core::start` sets up a record from the declaration without its members having been fed in,
  // which lets the test call the member methods by hand.
  auto en = Core::start(e.decl());
  auto st = Core::start(s.decl());
  auto unit = Core::start(u.decl());
  ASSERT_TRUE(en.ok() && st.ok() && unit.ok());
  EXPECT_EQ(panic_message([&] { (void)en.value().parse_field(field); }),
            "Core::parse_field should never be called for an enum");
  EXPECT_EQ(panic_message([&] { (void)unit.value().parse_field(field); }),
            "Core::parse_field should not be called on unit");
  EXPECT_EQ(panic_message([&] { (void)st.value().parse_variant(variant); }),
            "Core::parse_variant should never be called for a struct");
}

}  // namespace
}  // namespace tavelin
