// `supports(...)`: the accepted body shapes, their words and errors, and the
// validation code they print.
#include <gtest/gtest.h>

#include "codegen/shape.h"
#include "options/records.h"
#include "support/lex.h"
#include "support/options.h"
#include "syntax/print.h"

namespace tavelin {
namespace {

using namespace options;
using testing::compact_source;
using testing::Declared;
using testing::Lines;
using testing::option_errors;

// Compact text of a single shape set expression. The expected side of each comparison goes through
// compact_source, so the Rust text in these tests can be laid out for reading.
std::string printed(const DataShape& shape) {
  syntax::TokenStream out;
  codegen::ShapeSet(shape).print(out);
  return syntax::compact(out);
}

// Prints the whole `__validate_body` function, with the struct set and the enum set inside it, not
// just one set expression.
std::string printed(const DeriveInputShapeSet& set) {
  syntax::TokenStream out;
  codegen::BodyValidator(set).print(out);
  return syntax::compact(out);
}

// The printed shape set of `supports(...)` on a FromDeriveInput receiver, or
// the first error.
DeriveInputShapeSet derive_input_shapes(const std::string& list) {
  // The list is pasted in unchanged, so an empty one gives `supports()`: the option is present but
  // names no shape.
  Declared d("#[tavelin(supports(" + list + "))] struct S;");
  auto read = FdiOptions::new_(d.decl());
  // ASSERT_* needs a function returning void, so the failure is recorded with ADD_FAILURE and the
  // caller goes on with a default set.
  if (!read.ok()) {
    ADD_FAILURE() << list << ": " << d.errors(read.take_error()).at(0);
    return {};
  }
  // The source above always writes the option, so `supports` is expected to hold a set here. It is
  // returned by value because `read` ends with this function.
  return *read.value().supports;
}

// Expected validator when the body has to be looked at. Both arguments are spliced in as Rust
// expressions, struct set first. Both sets are bound before the match because each rejection names
// the other one: an enum met by an empty enum set is told "struct with ...". A struct is checked
// once, an enum once per variant with the errors accumulated, and a union is refused whatever the
// sets hold.
std::string validate_body(const char* struct_set, const char* enum_set) {
  return compact_source(std::string(R"(
    #[allow(unused_variables)]
    fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
      {
        let struct_check = )") +
                        struct_set + R"(;
        let enum_check = )" +
                        enum_set + R"(;
        match *__body {
          ::tavelin::export::syn::Data::Enum(ref data) => {
            if enum_check.is_empty() {
              return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected(
                "enum", &::tavelin::export::format!("struct with {}", struct_check)));
            }
            let mut variant_errors = ::tavelin::Error::accumulator();
            for variant in &data.variants {
              variant_errors.handle(enum_check.check(variant));
            }
            variant_errors.finish()
          }
          ::tavelin::export::syn::Data::Struct(ref struct_data) => {
            if struct_check.is_empty() {
              return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected(
                "struct", &::tavelin::export::format!("enum with {}", enum_check)));
            }
            struct_check.check(struct_data)
          }
          ::tavelin::export::syn::Data::Union(ref __union) => ::tavelin::export::Err(
            ::tavelin::Error::custom("Unions are not supported").with_span(&__union.union_token)),
        }
      }
    })");
}

// Expected validator once `any` is listed: it returns Ok without reading `__body`, so there are no
// sets and no union branch either.
const char kAccept[] = R"(
  #[allow(unused_variables)]
  fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
    ::tavelin::export::Ok(())
  })";

// The prefix of a word picks the set it goes to. Shapes print in the fixed order Named, Tuple,
// Newtype, Unit and once each, so `enum_unit, enum_tuple, enum_unit` gives Tuple, Unit.
TEST(DeriveInputShapes, PrintTheValidationOfTheAcceptedShapes) {
  EXPECT_EQ(printed(derive_input_shapes("struct_named, enum_newtype")),
            validate_body("::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Named])",
                          "::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Newtype])"));
  // `struct_any` fills the struct set only. The enum set stays empty, which makes the printed code
  // refuse every enum.
  EXPECT_EQ(printed(derive_input_shapes("struct_any")),
            validate_body("::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Named, "
                          "::tavelin::util::Shape::Tuple, ::tavelin::util::Shape::Newtype, "
                          "::tavelin::util::Shape::Unit])",
                          "::tavelin::util::ShapeSet::new(::tavelin::export::vec![])"));
  // An empty list is not the same as `any`: both sets are empty, so structs and enums are both
  // refused.
  EXPECT_EQ(printed(derive_input_shapes("")),
            validate_body("::tavelin::util::ShapeSet::new(::tavelin::export::vec![])",
                          "::tavelin::util::ShapeSet::new(::tavelin::export::vec![])"));
  // Repeated words, repeated prefixes and further path segments.
  EXPECT_EQ(printed(derive_input_shapes("enum_unit, enum_tuple, enum_unit, struct_struct_named, struct_unit::x")),
            validate_body("::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Named, "
                          "::tavelin::util::Shape::Unit])",
                          "::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Tuple, "
                          "::tavelin::util::Shape::Unit])"));
}

TEST(DeriveInputShapes, AnyAcceptsEveryBody) {
  // `any` alone, last and first: its position among narrower words makes no difference.
  for (const char* list : {"any", "struct_named, any", "any, enum_unit, struct_tuple"}) {
    EXPECT_EQ(printed(derive_input_shapes(list)), compact_source(kAccept)) << list;
  }
}

// Reading a FromDeriveInput list ends at its first bad item, so each case expects a single error.
// FromVariantOptions differs, see GatherEveryProblem.
TEST(DeriveInputShapes, StopAtTheFirstProblem) {
  struct Case {
    const char* list;
    Lines errors;
  };
  // A word is stripped of its set's prefix before it is matched, yet the message quotes it as
  // written. `struct_enum_named` leaves `enum_named`, which is no shape, and `enum_` leaves
  // nothing. For a path such as `structnamed::x` only the first segment is looked at and reported.
  // `a b` already fails as syntax, at the token where the comma is missing.
  const Case cases[] = {
      {"enum_", {"[enum_]: Unknown literal value `enum_`"}},
      {"struct_enum_named", {"[struct_enum_named]: Unknown literal value `struct_enum_named`"}},
      {"enumnamed", {"[enumnamed]: Unknown literal value `enumnamed`"}},
      {"structnamed::x", {"[structnamed]: Unknown literal value `structnamed`"}},
      {"named", {"[named]: Unknown literal value `named`"}},
      {"\"struct_named\"", {"[\"struct_named\"]: Unexpected meta-item format `non-word`"}},
      {"struct_named(x)", {"[struct_named(x)]: Unexpected meta-item format `non-word`"}},
      {"any = true", {"[any = true]: Unexpected meta-item format `non-word`"}},
      {"bogus, \"x\", also_bogus", {"[bogus]: Unknown literal value `bogus`"}},
      {"a b", {"[b]: expected `,`"}},
  };
  for (const Case& c : cases) {
    const std::string src = "#[tavelin(supports(" + std::string(c.list) + "))] struct S;";
    EXPECT_EQ(option_errors<FdiOptions>(src), c.errors) << c.list;
  }
  // Without parentheses there is no list at all, which is an error, unlike the empty `supports()`.
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(supports)] struct S;"),
            Lines{"[supports]: Unexpected meta-item format `word`"});
  // A string is refused for its type, even when its text is a valid word.
  EXPECT_EQ(option_errors<FdiOptions>("#[tavelin(supports = \"any\")] struct S;"),
            Lines{"[\"any\"]: Unexpected type `string`"});
}

// On a FromVariant receiver the words carry no prefix, and the set is stored in `field_shapes`.
TEST(VariantShapes, PrintTheSetInOrder) {
  struct Case {
    const char* list;
    const char* shapes;
  };
  // Here `any` expands to all four shapes, whereas for FromDeriveInput it removes the check
  // altogether.
  const Case cases[] = {
      {"newtype, unit", "::tavelin::util::Shape::Newtype, ::tavelin::util::Shape::Unit"},
      {"unit, tuple, named, unit",
       "::tavelin::util::Shape::Named, ::tavelin::util::Shape::Tuple, "
       "::tavelin::util::Shape::Unit"},
      {"any",
       "::tavelin::util::Shape::Named, ::tavelin::util::Shape::Tuple, ::tavelin::util::Shape::Newtype, "
       "::tavelin::util::Shape::Unit"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Declared d("#[tavelin(supports(" + std::string(c.list) + "))] struct S;");
    auto read = FromVariantOptions::new_(d.decl());
    // value() is used right below, so a failed read has to end the test here.
    ASSERT_TRUE(read.ok()) << c.list;
    ASSERT_TRUE(read.value().field_shapes);
    // The attribute is spelled `supports`, but the field of that name stays unset on this
    // receiver.
    EXPECT_FALSE(read.value().supports);
    EXPECT_TRUE(read.value().field_shapes->prefix.empty());
    EXPECT_EQ(printed(*read.value().field_shapes),
              compact_source("::tavelin::util::ShapeSet::new(::tavelin::export::vec![" + std::string(c.shapes) + "])"))
        << c.list;
  }
}

TEST(VariantShapes, GatherEveryProblem) {
  struct Case {
    const char* list;
    Lines errors;
  };
  // The error for an unknown word has no span of its own, so its position depends on how many
  // problems there are. A non-word item keeps the span of its own tokens in both situations.
  const Case cases[] = {
      // One problem is reported at the whole item ...
      {"struct_named", {"[supports(struct_named)]: Unknown literal value `struct_named`"}},
      {"unit, \"named\"", {"[\"named\"]: Unexpected meta-item format `non-word`"}},
      // ... several each at its own span, unknown words at the call site.
      {"newtype, nope, enum_unit", {"site: Unknown literal value `nope`", "site: Unknown literal value `enum_unit`"}},
      {"x(1), nope", {"[x(1)]: Unexpected meta-item format `non-word`", "site: Unknown literal value `nope`"}},
  };
  for (const Case& c : cases) {
    const std::string src = "#[tavelin(supports(" + std::string(c.list) + "))] struct S;";
    EXPECT_EQ(option_errors<FromVariantOptions>(src), c.errors) << c.list;
  }
}

TEST(DataShape, SetWord) {
  DataShape plain;
  EXPECT_TRUE(plain.set_word("named").ok());
  EXPECT_TRUE(plain.named);
  // The error comes back without a span, which leaves placing it to the caller.
  auto unknown = plain.set_word("struct_named");
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().to_string(), "Unknown literal value `struct_named`");
  EXPECT_FALSE(unknown.error().has_span());

  DataShape prefixed("enum_");
  // The prefix is removed as often as it repeats, so `enum_enum_enum_tuple` ends up as `tuple`.
  EXPECT_TRUE(prefixed.set_word("enum_enum_enum_tuple").ok());
  EXPECT_TRUE(prefixed.tuple);
  // Once the prefix is gone the word is empty, and an empty word names no shape.
  auto rest = prefixed.set_word("enum_");
  ASSERT_FALSE(rest.ok());
  EXPECT_EQ(rest.error().to_string(), "Unknown literal value `enum_`");
}

}  // namespace
}  // namespace tavelin
