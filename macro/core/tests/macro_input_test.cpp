// Declarations as a `macro_rules!` expansion hands them to a derive: `$crate`
// as an identifier and substituted fragments in invisible groups (written
// here as `$( ... )`, see `macro_lex`), run through the whole derive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "derive/derive.h"
#include "support/compile_errors.h"
#include "support/declared.h"
#include "support/lex.h"
#include "support/panic_message.h"

namespace tavelin {
namespace {

using derive::Kind;
using testing::Lines;

// "impl" when the derive prints an impl, else its compile errors as
// "[source text]: message" (or "site: ..."), or "panic: message".
Lines expand(Kind kind, const std::string& src) {
  syntax::Lexed lexed = testing::macro_lex(src);
  syntax::TokenStream out;
  std::string panic = testing::panic_message([&] { out = derive::expand(kind, lexed.tokens); });
  if (panic != "<no panic>") return {"panic: " + panic};
  if (!out.empty() && out.tokens()[0].kind == syntax::TokenKind::Punct && out.tokens()[0].ch == '#') {
    return {"impl"};
  }
  return testing::compile_errors(out, [&](syntax::SpanRange span) -> std::string {
    if (span.is_call_site()) return "site";
    const syntax::SourceSpan* first = lexed.find(span.first);
    const syntax::SourceSpan* last = lexed.find(span.last);
    if (!first || !last || last->offset + last->length < first->offset) return "<bad span>";
    return "[" + src.substr(first->offset, last->offset + last->length - first->offset) + "]";
  });
}

struct Case {
  Kind kind;
  const char* src;
  Lines want;
};

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(expand(c.kind, c.src), c.want) << derive::name(c.kind) << ": " << c.src;
}

const Lines kImpl = {"impl"};

TEST(MacroInput, DollarCrateWhereverCrateMayStand) {
  run({
      {Kind::FromDeriveInput, "struct S { a: $crate::Foo, b: Vec<$crate::a::B> }", kImpl},
      {Kind::FromDeriveInput, "#[$crate::x] #[doc = \"d\"] struct S;", kImpl},
      {Kind::FromDeriveInput, "pub(in $crate::a) struct S;", kImpl},
      {Kind::FromDeriveInput, "pub(in $crate) struct S;", kImpl},
      // rustc refuses this one itself; the derive adds nothing.
      {Kind::FromDeriveInput, "pub($crate) struct S;", kImpl},
      {Kind::FromDeriveInput, "struct S<T: $crate::Tr> where T: $crate::Tr<X = $crate::X> { a: T }", kImpl},
      {Kind::FromDeriveInput, "struct S { a: <u8 as $crate::Tr>::X, b: [u8; $crate::N] }", kImpl},
      {Kind::FromMeta, "struct S { #[tavelin(default = $crate::f, with = $crate::m)] a: u8 }", kImpl},
      {Kind::FromMeta, "enum E { A = $crate::N + 1 }", kImpl},
  });
}

TEST(MacroInput, FragmentsInInvisibleGroups) {
  run({
      // $l:lifetime
      {Kind::FromDeriveInput, "struct S<$('a)> { a: &$('a) () }", kImpl},
      {Kind::FromDeriveInput, "struct S<'a> { a: Cow<$('a), str>, b: &$('a) mut u8 }", kImpl},
      {Kind::FromDeriveInput, "struct S<'a, 'b> where $('a): $('b) { a: &'a &'b u8 }", kImpl},
      {Kind::FromDeriveInput, "struct S<$('a): $('b), 'b, T: $('a)> { a: &'a &'b T }", kImpl},
      // $m:meta
      {Kind::FromMeta, "#[tavelin($(rename_all = \"snake_case\"))] struct S { #[tavelin($(rename = \"x\"))] a: u8 }",
       kImpl},
      {Kind::FromMeta,
       "#[tavelin($(rename_all = \"snake_case\"), $(default))] enum E { #[tavelin($(rename = \"x\"))] A }", kImpl},
      {Kind::FromMeta, "struct S { #[tavelin($(nope))] a: u8 }", {"[nope]: Unknown field: `nope`"}},
      // $p:path as an item's name and inside the path lists
      {Kind::FromMeta, "struct S { #[tavelin($(rename) = \"x\", $(skip))] a: u8 }", kImpl},
      {Kind::FromDeriveInput,
       "#[tavelin(supports($(struct_named)), forward_attrs($(doc), $(a::b)), attributes($(my::attr)))] "
       "struct S { attrs: Vec<Attribute> }",
       kImpl},
      {Kind::FromDeriveInput, "#[tavelin(supports($(nope)))] struct S;", {"[nope]: Unknown literal value `nope`"}},
      // $v:vis, empty or not, before a variant and a field
      {Kind::FromMeta, "enum E { $() A, $(pub) B(u8), $(pub(crate)) C { a: u8 } }", kImpl},
      {Kind::FromDeriveInput, "$() struct S { $() a: u8, $(pub(crate)) b: u8 }", kImpl},
      // $t:ty, $e:expr and $x:literal where types and values go
      {Kind::FromDeriveInput, "struct S<T = $(Vec<u8>)> { a: $(Vec<u8>), b: [u8; $(1 + 2)], c: [u8; $(3)] }", kImpl},
      {Kind::FromMeta, "enum E { A = $(1 + 2), B = $(4) }", kImpl},
  });
}

TEST(MacroInput, VisibilityBeforeAVariantIsLeftToRustc) {
  // rustc reports E0449 itself; the derive reads the variant as if it had none.
  run({
      {Kind::FromMeta, "enum E { pub A, pub(crate) B(u8), #[tavelin(rename = \"c\")] pub(in a::b) C { a: u8 } }",
       kImpl},
      {Kind::FromMeta, "enum E { pub #[tavelin(skip)] A }", {"[#]: expected identifier"}},
      {Kind::FromMeta, "enum E { pub A, #[tavelin(nope)] pub B }", {"[nope]: Unknown field: `nope`"}},
  });
}

TEST(MacroInput, RawIdentifiersAreTheirTextWithoutTheirPrefix) {
  run({
      {Kind::FromMeta, "#[tavelin(r#default, r#rename_all = \"snake_case\")] struct S { #[tavelin(r#skip)] a: u8 }",
       kImpl},
      {Kind::FromMeta, "#[tavelin(default, r#default)] struct S;", {"[r#default]: Duplicate field `default`"}},
      {Kind::FromMeta, "#[tavelin(r#nope)] struct S;", {"[r#nope]: Unknown field: `nope`"}},
      {Kind::FromDeriveInput, "#[tavelin(supports(r#struct_named), attributes(r#demo))] struct S { r#ident: Ident }",
       kImpl},
      {Kind::FromVariant,
       "#[tavelin(supports(r#nope))] struct S;",
       {"[supports(r#nope)]: Unknown literal value `nope`"}},
  });
  // The field `r#type` is read from the option `type`, and `attributes(r#demo)`
  // matches `#[demo]`: the generated code compares with the text alone.
  syntax::Lexed lexed = testing::lex("#[tavelin(attributes(r#demo))] struct S { r#type: u8 }");
  syntax::TokenStream out = derive::expand(Kind::FromAttributes, lexed.tokens);
  std::set<std::string> literals;
  for (const syntax::Token& t : out.tokens()) {
    if (t.kind == syntax::TokenKind::Literal) literals.insert(t.text.str());
  }
  EXPECT_TRUE(literals.contains("\"type\"") && literals.contains("\"demo\""));
  EXPECT_FALSE(literals.contains("\"r#type\"") || literals.contains("\"r#demo\""));
}

TEST(MacroInput, AListThatEndsTooSoonFailsAtItsClosingDelimiter) {
  // Spans shown by their source text: `[)]` is the closing delimiter.
  run({
      {Kind::FromMeta, "#[tavelin(rename_all = )] struct S;", {"[)]: unexpected end of input, expected expression"}},
      {Kind::FromMeta,
       "struct S { #[tavelin(rename = )] a: u8 }",
       {"[)]: unexpected end of input, expected expression"}},
      {Kind::FromMeta, "enum E { #[tavelin[rename = ]] A }", {"[]]: unexpected end of input, expected expression"}},
      // A list inside a list: the inner one's delimiter.
      {Kind::FromDeriveInput,
       "#[tavelin(supports{struct_named = }, attributes(a))] struct S;",
       {"[}]: unexpected end of input, expected expression"}},
  });
}

TEST(MacroInput, IdentifiersOfTheUnicodeVersionRustcReadsInStringHeldCode) {
  // U+31350 (Unicode 15) and U+33479 (Unicode 17) start identifiers,
  // U+088F (Unicode 17) continues them.
  run({
      {Kind::FromMeta, "#[tavelin(bound = \"\U00031350: Clone\")] struct S<\U00031350> { a: \U00031350 }", kImpl},
      {Kind::FromMeta, "#[tavelin(bound = \"\U00033479: Tr<A\u088F>\")] struct S<\U00033479> { a: \U00033479 }", kImpl},
      // Not a letter: still refused.
      {Kind::FromMeta,
       "#[tavelin(bound = \"\u2E2F: Clone\")] struct S;",
       {"[\"\u2E2F: Clone\"]: Unknown literal value `where \u2E2F: Clone`"}},
  });
}

TEST(MacroInput, FuzzSeedsWrittenAsMacroExpansionsAreDeclarations) {
  int seeds = 0;
  for (const auto& e : std::filesystem::directory_iterator(TAVELIN_SOURCE_DIR "/macro/core/fuzz/corpus/text")) {
    if (!e.path().filename().string().starts_with("macro_")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testing::Declared d(src, testing::from_macro);
    EXPECT_TRUE(d.ok()) << e.path();
    ++seeds;
  }
  EXPECT_GE(seeds, 4);
}

}  // namespace
}  // namespace tavelin
