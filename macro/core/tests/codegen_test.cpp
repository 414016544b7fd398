// The generator pieces where whole expansions do not show enough: the spans
// that the printed code carries, the impl bounds, and the internal guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "codegen/fields_gen.h"
#include "codegen/paths.h"
#include "codegen/trait_impl.h"
#include "options/records.h"
#include "support/declared.h"
#include "support/lex.h"
#include "support/panic_message.h"
#include "support/syntax.h"
#include "syntax/print.h"

namespace tavelin::codegen {
namespace {

using testing::compact_source;

// A FromMeta receiver read into its options and its generation context.
class Receiver {
 public:
  // A failed read is reported without stopping the test: base_ then stays default-constructed, and
  // the later expectations run against an empty TraitImpl.
  explicit Receiver(std::string_view src) : d_(src) {
    auto read = options::FromMetaOptions::new_(d_.decl());
    if (!read.ok()) {
      ADD_FAILURE() << "options of `" << src << "` fail";
      return;
    }
    options_.emplace(std::move(read).value());
    base_ = TraitImpl::from(options_->base);
  }

  const TraitImpl& base() const { return base_; }
  // The index counts fields in declaration order, skipped ones included. It is for struct
  // receivers, as it goes through struct_fields().
  const Field& field(size_t i) const { return base_.data.struct_fields().fields.at(i); }

  // The source text under the span of the first identifier `name` in `tokens`.
  // The source text at the first identifier `name`, after the first
  // identifier `after` when given.
  std::string text_at(const syntax::TokenStream& tokens, std::string_view name, const char* after = nullptr) const {
    const syntax::Token* t = find(tokens, name, after);
    // A missing identifier yields a marker text instead of a null access, so the failed comparison
    // names what was not found.
    return t ? d_.text(t->span) : "<no `" + std::string(name) + "`>";
  }
  // Whether that identifier resolves names at the call site.
  static bool at_call_site(const syntax::TokenStream& tokens, std::string_view name, const char* after = nullptr) {
    const syntax::Token* t = find(tokens, name, after);
    // Two kinds of span pass: the call site itself, and a span placed at the user's tokens whose
    // name still resolves at the call site. A missing identifier gives false.
    return t && (t->span.is_call_site() || t->span.resolves_at_call_site());
  }
  // Returns a pointer into `tokens`, valid as long as that stream lives, or null when nothing
  // matches.
  static const syntax::Token* find(const syntax::TokenStream& tokens, std::string_view name, const char* after) {
    bool started = after == nullptr;
    for (const syntax::Token& t : tokens.tokens()) {
      if (t.kind != syntax::TokenKind::Ident) continue;
      // This test runs before `started` is set, so the identifier `after` is never itself the
      // result. With both names equal, the second occurrence is returned.
      if (started && t.text == name) return &t;
      if (!started && t.text == after) started = true;
    }
    return nullptr;
  }

 private:
  // Each member is built from the one above it, and destruction runs in reverse, so the
  // declaration and its options outlive the base_ made from them.
  testing::Declared d_;
  std::optional<options::FromMetaOptions> options_;
  TraitImpl base_;
};

template <class Piece>
syntax::TokenStream printed(const Piece& piece) {
  syntax::TokenStream out;
  piece.print(out);
  return out;
}

// Expected texts in brackets are the source token under the span; `site` stands for the call site.
// Field `a` has no function of its own, so its conversion sits at the first token of its type,
// while `b` has `with` and its conversion sits at the start of that path.
TEST(CodegenSpans, AFieldsConversionSitsAtItsTypeOrAtTheUsersFunction) {
  Receiver r(R"(struct S {
    a: Vec<u8>,
    #[tavelin(with = my::conv, multiple)]
    b: Vec<u8>,
  })");
  syntax::TokenStream a = printed(r.field(0).as_match());
  // The search begins after `handle` to look inside the conversion call, so that an earlier use of
  // the same name in the match arm cannot answer for it.
  for (const char* written : {"tavelin", "from_meta", "__inner", "map_err", "e", "with_span", "at"}) {
    EXPECT_EQ(r.text_at(a, written, "handle"), "[Vec]") << written;
  }
  EXPECT_EQ(r.text_at(a, "duplicate_field"), "site");
  syntax::TokenStream b = printed(r.field(1).as_match());
  // The user's path keeps a span per segment: `conv` stays at `conv`, while the generated names
  // around it share the span of `my`, the first segment.
  EXPECT_EQ(r.text_at(b, "conv"), "[conv]");
  for (const char* written : {"map_err", "format", "__len"}) {
    EXPECT_EQ(r.text_at(b, written, "handle"), "[my]") << written;
  }
  EXPECT_EQ(r.text_at(b, "push"), "site");
  // Placed at the user's tokens, the names of the generated code still
  // resolve at the call site; the user's own path keeps its hygiene.
  for (const char* local : {"__inner", "e", "__len"}) EXPECT_TRUE(Receiver::at_call_site(b, local, "handle")) << local;
  EXPECT_FALSE(Receiver::at_call_site(b, "conv"));
  EXPECT_FALSE(Receiver::at_call_site(b, "my"));
}

// The compiler reports a type error at the span of the failing call. With `from_none` at the type,
// a field type that lacks the trait is marked at the field, not at the whole derive.
TEST(CodegenSpans, PresenceCheckCallsTheFallbackAtTheType) {
  Receiver r("struct S { a: Option<u8> }");
  syntax::TokenStream check = printed(r.field(0).as_presence_check());
  EXPECT_EQ(r.text_at(check, "from_none"), "[Option]");
  EXPECT_EQ(r.text_at(check, "FromMeta"), "[Option]");
  EXPECT_EQ(r.text_at(check, "missing_field"), "site");
}

TEST(CodegenSpans, DefaultsArePlacedAtWhatAskedForThem) {
  Receiver r(R"(struct S {
    #[tavelin(default)]
    a: u8,
    #[tavelin(default = make)]
    b: u8,
    #[tavelin(skip)]
    c: u8,
    #[tavelin(multiple, default)]
    d: Vec<u8>,
  })");
  struct Case {
    size_t field;
    const char* token;
    const char* at;
  };
  // The expected position is the word that brought the default in: the `default` keyword, the
  // function path given to it, or `skip`, which supplies a default without being asked for one.
  // Field 3 combines `multiple` with `default`, and its check is `is_empty`.
  const Case cases[] = {
      {0, "Default", "[default]"}, {0, "if", "[default]"},   {0, "__val", "[default]"},    {1, "make", "[make]"},
      {1, "if", "[make]"},         {2, "Default", "[skip]"}, {3, "is_empty", "[default]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.text_at(printed(r.field(c.field).as_initializer()), c.token), c.at) << c.field << " " << c.token;
  }
  // The call of `default = make` has its parentheses at the path.
  syntax::TokenStream b = printed(*r.field(1).default_expression);
  // Has to be an ASSERT, since the lines below index the second token. The two tokens are the
  // path's one identifier and the empty argument group.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b.tokens()[1].kind, syntax::TokenKind::Group);
  EXPECT_EQ(r.text_at(b, "make"), "[make]");
  EXPECT_EQ(b.tokens()[1].span, b.tokens()[0].span);
}

TEST(Codegen, FlattenUsesNeitherItsTransformNorAnEmptySiblingList) {
  Receiver r(R"(struct S {
    #[tavelin(flatten, map = f)]
    rest: R,
    #[tavelin(skip)]
    hidden: u8,
  })");
  std::string out = syntax::compact(r.base().require_fields().tokens());
  std::string expected = compact_source("rest = (true, __errors.handle(::tavelin::FromMeta::from_list(&__flatten)));");
  // Only the head of the output is compared. The expected text closes right after
  // `from_list(&__flatten)`, which leaves no room for a call adding sibling names: `hidden` is
  // skipped, so there are none to offer.
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  EXPECT_EQ(out.find("map"), std::string::npos) << out;
}

TEST(Codegen, FlattenInitializerComesBeforeEveryPresenceCheck) {
  Receiver r(R"(struct S {
    a: u8,
    #[tavelin(flatten)]
    rest: R,
  })");
  std::string out = syntax::compact(r.base().require_fields().tokens());
  // `a` is declared before `rest`, so plain declaration order would put its check first. The
  // flatten call has to be found at the smaller offset all the same.
  size_t flatten = out.find("from_list");
  size_t check = out.find("from_none");
  ASSERT_NE(flatten, std::string::npos);
  ASSERT_NE(check, std::string::npos);
  EXPECT_LT(flatten, check);
  // The suggested names are those of the other fields: `a` is listed, `rest` is not.
  EXPECT_NE(out.find(compact_source(R"(add_sibling_alts_for_unknown_field(&["a"]))")), std::string::npos) << out;
}

TEST(Codegen, ErrorCheckWithLocation) {
  std::string location = "opt";
  // With a location, the collected error is placed under that name before `?` returns it; without
  // one, no `map_err` is printed at all.
  EXPECT_EQ(syntax::compact(printed(ErrorCheck::with_location(location))),
            compact_source(R"(__errors.finish().map_err(|e| e.at("opt"))?;)"));
  EXPECT_EQ(syntax::compact(printed(ErrorCheck())), compact_source("__errors.finish()?;"));
  EXPECT_EQ(syntax::compact(printed(ErrorDeclaration())),
            compact_source("let mut __errors = ::tavelin::Error::accumulator();"));
}

TEST(Codegen, ImplBoundsAreAddedLastToTheParametersThatNeedThem) {
  struct Case {
    const char* declaration;
    std::vector<const char*> applies_to;
    const char* impl_generics;
    const char* ty_generics;
  };
  // The rows also pin down the edges. A name that is no parameter (`T` on plain `S`) is ignored,
  // and the set's order does not matter, as `U, T` gives the same result as declaration order. The
  // default `= u8` is dropped, since Rust does not allow one in impl generics, and the trailing
  // `+` in `Clone +` is not doubled when the bound is appended.
  const Case cases[] = {
      {"struct S;", {"T"}, "", ""},
      {"struct S<T>;", {}, "<T>", "<T>"},
      {"struct S<'a, T: Clone, const N: usize, U = u8>;",
       {"U", "T"},
       "<'a, T: Clone + ::tavelin::FromMeta, const N: usize, U: ::tavelin::FromMeta>",
       "<'a, T, N, U>"},
      {"struct S<T: Clone +, U: 'static> where T: Copy;",
       {"T", "U"},
       "<T: Clone + ::tavelin::FromMeta, U: 'static + ::tavelin::FromMeta>",
       "<T, U>"},
  };
  const syntax::Path bound = fixed_path("::tavelin::FromMeta");
  for (const Case& c : cases) {
    testing::Declared d(c.declaration);
    std::vector<syntax::Ident> set;
    for (const char* name : c.applies_to) set.emplace_back(name);
    syntax::Generics bounded = compute_impl_bounds(bound, d.decl().generics, set);
    syntax::SplitGenerics split = bounded.split_for_impl();
    EXPECT_EQ(syntax::compact(printed(split.impl_generics)), compact_source(c.impl_generics)) << c.declaration;
    EXPECT_EQ(syntax::compact(printed(split.ty_generics)), compact_source(c.ty_generics)) << c.declaration;
    // The where clause is the declaration's own.
    syntax::TokenStream before, after;
    // The new bounds go into the parameter list, so a clause such as `where T: Copy` has to come
    // out with the same tokens as before.
    d.decl().generics.split_for_impl().where_clause.print(before);
    split.where_clause.print(after);
    EXPECT_EQ(syntax::compact(after), syntax::compact(before)) << c.declaration;
  }
}

TEST(Codegen, OnlyFieldsReadFromOptionsBoundTheirParameters) {
  struct Case {
    const char* declaration;
    std::vector<std::string> used;
  };
  // In the first row `U` occurs just in a skipped field and `V` just as the self type of `<V as
  // Tr>::X`, which does not count as a use, so `T` alone is left. In the enum, a skipped variant
  // removes `U` and a skipped field inside a variant removes `V`. Lifetimes and const parameters
  // are not reported.
  const Case cases[] = {
      {"struct S<T, U, V> { a: Option<T>, #[tavelin(skip)] b: U, c: <V as Tr>::X }", {"T"}},
      {"struct S<T, U>(T);", {"T"}},
      {"enum E<T, U, V, W> { A(T), #[tavelin(skip)] B(U), C { #[tavelin(skip)] v: V, w: Vec<W> } }", {"T", "W"}},
      {"struct S<'a, T, const N: usize> { a: &'a [u8; N] }", {}},
  };
  for (const Case& c : cases) {
    Receiver r(c.declaration);
    std::vector<std::string> used;
    for (const syntax::Ident& i : r.base().used_type_params()) used.push_back(i.text());
    // Sorted so that the comparison does not depend on the order in which the parameters are
    // gathered; the expected lists are alphabetical.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, c.used) << c.declaration;
  }
}

TEST(Codegen, DefaultConversionIsTheFixedPathAtTheTypesSpan) {
  // A field without `with` prints the conversion without holding a path of its own.
  for (syntax::Span at :
       {syntax::Span::at(3), syntax::Span::call_site(), syntax::Span::located_at(syntax::Span::at(0))}) {
    Field f;
    f.conversion_span = at;
    syntax::TokenStream printed, expected;
    f.print_with(printed);
    fixed_path("::tavelin::FromMeta::from_meta", at).print(expected);
    EXPECT_TRUE(testing::same_tokens_and_spans(expected, printed)) << at.index;
    EXPECT_EQ(f.with_span(), at);
  }
  // With one, the user's path, at its own span.
  syntax::Path user = fixed_path("conv::f", syntax::Span::at(5));
  Field f;
  // The field stores a pointer and does not own the path, so `user` is declared first and outlives
  // `f`.
  f.with = &user;
  syntax::TokenStream printed, expected;
  f.print_with(printed);
  user.print(expected);
  EXPECT_TRUE(testing::same_tokens_and_spans(expected, printed));
  EXPECT_EQ(f.with_span(), syntax::Span::at(5));
}

// These panics protect against misuse by other generator code. Named declarations and requirement
// checks refuse tuple fields, and the loop and initializers refuse enums.
TEST(Codegen, InternalGuards) {
  Receiver tuple("struct S(u8);");
  FieldsGen fields(tuple.base().data.struct_fields(), false);
  EXPECT_EQ(testing::panic_message([&] { fields.declarations(); }), "FieldsGen doesn't support tuples yet");
  EXPECT_EQ(testing::panic_message([&] { fields.require_fields(); }),
            "FieldsGen doesn't support tuples for requirement checks");
  // The loop and the initializers take any style.
  EXPECT_EQ(testing::panic_message([&] { fields.core_loop(); }), "<no panic>");
  Receiver e("enum E { A }");
  EXPECT_EQ(testing::panic_message([&] { e.base().core_loop(); }), "Core loop on enums isn't supported");
  EXPECT_EQ(testing::panic_message([&] { e.base().initializers(); }), "Core loop on enums isn't supported");
  // For an enum these two give empty output instead of panicking, so they can be called without
  // checking the kind of receiver first.
  EXPECT_TRUE(e.base().local_declarations().tokens().empty());
  EXPECT_TRUE(e.base().require_fields().tokens().empty());
}

}  // namespace
}  // namespace tavelin::codegen
