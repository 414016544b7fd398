// The six generating derives read their options record and answer its
// errors as compile errors.
#include <gtest/gtest.h>

#include "derive/derive.h"
#include "support/compile_errors.h"
#include "support/declared.h"
#include "support/lex.h"
#include "support/panic_message.h"

namespace tavelin {
namespace {

using derive::Kind;
using testing::Declared;
using testing::Lines;

// FromMetaItem is left out because it answers a fixed error whatever its options are. A new
// generating derive has to be added here to be covered by the loops below.
constexpr Kind kGenerating[] = {Kind::FromMeta,  Kind::FromAttributes, Kind::FromDeriveInput,
                                Kind::FromField, Kind::FromTypeParam,  Kind::FromVariant};

// The Declared that lexed the source also renders the answer, which lets spans be shown as source
// text; `site` marks an error placed at the call site.
Lines expand(Kind kind, const std::string& src) {
  Declared d(src);
  return d.rendered(derive::expand(kind, d.lexed().tokens));
}

// Whether the derive answers with an impl rather than with errors.
bool prints_impl(Kind kind, const std::string& src) {
  // A leading `#` is taken as the sign of an impl. The emptiness test has to come first, since the
  // first token is read right after it.
  Declared d(src);
  syntax::TokenStream out = derive::expand(kind, d.lexed().tokens);
  return !out.empty() && out.tokens()[0].kind == syntax::TokenKind::Punct && out.tokens()[0].ch == '#';
}

// The unknown option `nope` must not add a second error, whichever derive reads the input.
TEST(Drivers, AUnionIsRefusedAtTheCallSite) {
  for (Kind kind : kGenerating) {
    EXPECT_EQ(expand(kind, "#[tavelin(nope)] union U { a: u8 }"), Lines{"site: Unions are not supported"})
        << derive::name(kind);
  }
}

// Every problem is its own compile error, and nothing else is returned: a
// stray token would make the rendered list end in "malformed".
TEST(Drivers, SeveralProblemsAreSeveralCompileErrorsAndNoImpl) {
  // Errors from different fields are gathered in source order, and both `flatten` fields are
  // reported, not just the second.
  EXPECT_EQ(expand(Kind::FromMeta,
                   "struct S { #[tavelin(rename = \"a\", rename = \"b\")] a: u8, "
                   "#[tavelin(nope)] b: u8, #[tavelin(flatten)] c: C, #[tavelin(flatten)] d: D }"),
            (Lines{"[rename = \"b\"]: Duplicate field `rename`", "[nope]: Unknown field: `nope`",
                   "[flatten]: `#[tavelin(flatten)]` can only be applied to one field",
                   "[flatten]: `#[tavelin(flatten)]` can only be applied to one field"}));
  EXPECT_EQ(expand(Kind::FromDeriveInput, "enum E { A, B }"),
            (Lines{"[A]: Unexpected meta-item format `enum variant`",
                   "[B]: Unexpected meta-item format `enum variant`"}));
  // Unknown shape words are reported at the call site, not at the word itself, and the first does
  // not hide the second.
  EXPECT_EQ(expand(Kind::FromVariant, "#[tavelin(supports(nope, bad))] struct S;"),
            (Lines{"site: Unknown literal value `nope`", "site: Unknown literal value `bad`"}));
  EXPECT_EQ(expand(Kind::FromAttributes, "struct S { a: u8 }"),
            Lines{"site: FromAttributes without attributes collects nothing"});
}

// One source goes to all six derives, so the differing answers come from their records alone.
TEST(Drivers, EachDerivesOwnRecordReadsTheOptions) {
  // `supports` belongs to two of the derives, `attributes` to the outer five.
  const std::string src = "#[tavelin(attributes(a), supports(any))] struct S { a: u8 }";
  const Lines unknown_supports = {"[supports(any)]: Unknown field: `supports`"};
  EXPECT_EQ(expand(Kind::FromMeta, src),
            (Lines{"[attributes(a)]: Unknown field: `attributes`", "[supports(any)]: Unknown field: `supports`"}));
  EXPECT_EQ(expand(Kind::FromAttributes, src), unknown_supports);
  EXPECT_EQ(expand(Kind::FromField, src), unknown_supports);
  EXPECT_EQ(expand(Kind::FromTypeParam, src), unknown_supports);
  EXPECT_TRUE(prints_impl(Kind::FromDeriveInput, src));
  EXPECT_TRUE(prints_impl(Kind::FromVariant, src));
}

// Only the start of the answer is checked: this shows that the options were accepted, not what the
// impl contains.
TEST(Drivers, AcceptedOptionsReachThePrintingStep) {
  EXPECT_TRUE(
      prints_impl(Kind::FromDeriveInput, "#[tavelin(supports(struct_named))] struct S { ident: Ident, a: u8 }"));
}

TEST(Drivers, UnsupportedAttributesEndTheDeriveWithAPanic) {
  for (Kind kind : kGenerating) {
    // Built outside the lambda, so only a panic from expand itself is caught. The attribute sits
    // on a field, so each derive has to read that far.
    Declared d("struct S { #[tavelin = 1] a: u8 }");
    EXPECT_EQ(testing::panic_message([&] { (void)derive::expand(kind, d.lexed().tokens); }),
              "Wasn't able to parse: `NameValue(tavelin = 1)`")
        << derive::name(kind);
  }
}

TEST(Drivers, InputThatIsNotADeclarationGetsOnlyTheParsersErrors) {
  // A bare `#[tavelin]` would panic if options were read, so getting one compile error shows that
  // parsing failed first.
  syntax::Lexed lexed = testing::lex("#[tavelin] fn f() {}");
  for (Kind kind : kGenerating) {
    EXPECT_EQ(testing::compile_errors(derive::expand(kind, lexed.tokens)).size(), 1u) << derive::name(kind);
  }
}

TEST(Drivers, FromMetaItemStillAnswersItsFixedError) {
  // The input has both a bare attribute and a union, yet neither the panic nor the union error
  // appears.
  EXPECT_EQ(expand(Kind::FromMetaItem, "#[tavelin] union U { a: u8 }"),
            Lines{"site: tavelin::FromMetaItem has been replaced by tavelin::FromMeta"});
}

}  // namespace
}  // namespace tavelin
