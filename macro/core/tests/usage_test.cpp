/*
 * Checks which declared type parameters a type mentions. Rust source is parsed into types,
 * searched against a set of declared names, and the names found are compared as one sorted string.
 * The search returns pointers into the declared set, so that set has to live as long as a result
 * is read.
 */
#include "usage/uses_type_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/lex.h"
#include "support/panic_message.h"
#include "syntax/item.h"

namespace tavelin::usage {
namespace {

syntax::Type type(const std::string& src) {
  auto t = syntax::parse_tokens<syntax::Type>(testing::lex(src).tokens, syntax::parse_type);
  // The failure is recorded without ending the test, and `__bad` stands in as a type that matches
  // none of the declared names used here.
  if (!t.ok()) {
    ADD_FAILURE() << src << ": " << t.error().message();
    return syntax::Type::from_path(syntax::Path::from_ident(syntax::Ident("__bad")));
  }
  return std::move(t).value();
}

TypeParamSet declared(std::initializer_list<const char*> names) {
  TypeParamSet set;
  for (const char* n : names) set.insert(syntax::Ident(n));
  return set;
}

// The mentioned names, sorted, joined by " ".
std::string names(const TypeParamRefSet& set) {
  std::vector<std::string> v;
  for (const syntax::Ident* i : set) v.push_back(i->text());
  // A set of pointers has no order that a test could rely on, so the names are sorted before they
  // are joined.
  std::sort(v.begin(), v.end());
  std::string out;
  for (const auto& n : v) out += (out.empty() ? "" : " ") + n;
  return out;
}

TEST(UsesTypeParams, EveryTypeForm) {
  const TypeParamSet tu = declared({"T", "U"});
  struct Case {
    const char* ty;
    const char* impl_bounds;
    const char* full_usage;
  };
  // A path counts when its first segment is the parameter: `T::Assoc` does, `a::T` and `::T` do
  // not. The type in `<T as Trait>` counts for full usage only, so `<Vec<T> as Trait>::Assoc<U>`
  // gives "U" and then "T U", while arguments of the trait itself count for both. Array lengths,
  // const arguments and macro input are not searched, so `[U; T]` gives just "U".
  const Case cases[] = {
      {"T", "T", "T"},
      {"V", "", ""},
      {"Vec<T>", "T", "T"},
      {"Option<_>", "", ""},
      {"(T, U)", "T U", "T U"},
      {"()", "", ""},
      {"T::Assoc", "T", "T"},
      {"a::T", "", ""},
      {"::T", "", ""},
      {"::std::vec::Vec<T>", "T", "T"},
      {"a::b<T>::c<U>", "T U", "T U"},
      {"<T as Trait>::Assoc", "", "T"},
      {"<T>::Assoc", "", "T"},
      {"<V as Trait<U>>::Assoc", "U", "U"},
      {"<Vec<T> as Trait>::Assoc<U>", "U", "T U"},
      {"fn(T) -> U", "T U", "T U"},
      {"fn(x: T)", "T", "T"},
      {"fn()", "", ""},
      {"Box<dyn Fn(T) -> U>", "T U", "T U"},
      {"&'a [T; 4]", "T", "T"},
      {"[U; T]", "U", "U"},
      {"&'a mut T", "T", "T"},
      {"*const T", "T", "T"},
      {"*mut [U]", "U", "U"},
      {"(T)", "T", "T"},
      {"impl Iterator<Item = T>", "T", "T"},
      {"impl Iterator<Item: Into<U>> + 'a", "U", "U"},
      {"dyn for<'a> Fn(&'a T) + Send", "T", "T"},
      {"dyn ?Sized + T", "T", "T"},
      {"PhantomData<fn() -> U>", "U", "U"},
      {"Foo<'a, 3, { T }, N = 1>", "", ""},
      {"m!(T, U)", "", ""},
      {"!", "", ""},
      {"_", "", ""},
  };
  for (const auto& c : cases) {
    syntax::Type t = type(c.ty);
    EXPECT_EQ(names(uses_type_params(t, Purpose::ImplBounds, tu)), c.impl_bounds) << c.ty;
    EXPECT_EQ(names(uses_type_params(t, Purpose::FullUsage, tu)), c.full_usage) << c.ty << " (full usage)";
  }
}

TEST(UsesTypeParams, ResultsPointIntoTheDeclaredSet) {
  const TypeParamSet tu = declared({"T", "U"});
  TypeParamRefSet found = uses_type_params(type("Vec<T>"), Options(), tu);
  ASSERT_EQ(found.size(), 1u);
  // Compares addresses, not names. The parsed type was a temporary and is already gone, so a
  // pointer into it would dangle.
  EXPECT_EQ(*found.begin(), &*tu.find(syntax::Ident("T")));
  // A raw identifier names the same parameter.
  EXPECT_EQ(names(uses_type_params(type("r#T"), Options(), tu)), "T");
}

TEST(UsesTypeParams, InvisibleGroupIsLookedThrough) {
  syntax::TokenStream inner = testing::tokens("Vec<U>");
  syntax::TokenStream grouped;
  grouped.push_group(syntax::Delimiter::None, inner);
  auto t = syntax::parse_tokens<syntax::Type>(grouped, syntax::parse_type);
  ASSERT_TRUE(t.ok()) << t.error().message();
  EXPECT_EQ(t->kind(), syntax::Type::Kind::Group);
  // The declared set is a temporary, but it lives until the end of this full expression, after
  // `names` has read the pointers.
  EXPECT_EQ(names(uses_type_params(*t, Options(), declared({"T", "U"}))), "U");
}

TEST(UsesTypeParams, RawTokenBoundPanics) {
  // The parser keeps a `~const` bound as raw tokens, so there is no tree in which to look for `T`;
  // the search panics rather than report that nothing is used.
  syntax::Type t = type("impl ~const Trait<T>");
  std::string message = testing::panic_message([&] { (void)uses_type_params(t, Options(), declared({"T"})); });
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(message.rfind("Unknown syntax::TypeParamBound: ", 0), 0u) << message;
  EXPECT_NE(message.find("Trait"), std::string::npos) << message;
}

TEST(Options, FromPurpose) {
  EXPECT_FALSE(Options(Purpose::ImplBounds).include_type_path_qself());
  EXPECT_TRUE(Options(Purpose::FullUsage).include_type_path_qself());
  EXPECT_EQ(Options().purpose, Purpose::ImplBounds);
  EXPECT_NE(Purpose::ImplBounds, Purpose::FullUsage);
}

TEST(CollectTypeParams, UnionOverFields) {
  // `U` appears only as the type in `<U as X>::Y`, so it is found for FullUsage but not for
  // ImplBounds. `V` is declared but not used by a field, and must not be reported.
  auto decl = syntax::parse_declaration(
      testing::tokens("struct S<T, U, V> { a: Vec<T>, b: <U as X>::Y, c: Option<T>, d: u8 }"));
  ASSERT_TRUE(decl.ok()) << decl.error().message();
  TypeParamSet params = declared({"T", "U", "V"});
  const std::vector<syntax::Field>& fields = decl->data.struct_body()->fields.fields();
  std::vector<syntax::Type> types;
  for (const syntax::Field& f : fields) types.push_back(f.ty);
  EXPECT_EQ(names(collect_type_params(fields, Purpose::ImplBounds, params)), "T");

  // The same function takes plain types as well as fields, with the same result.
  EXPECT_EQ(names(collect_type_params(types, Purpose::ImplBounds, params)), "T");
  EXPECT_EQ(names(collect_type_params(types, Purpose::FullUsage, params)), "T U");
  EXPECT_EQ(names(collect_type_params(std::vector<syntax::Type>{}, Options(), params)), "");

  // The cloned form returns a set of identifiers instead of pointers, so it does not depend on
  // `params` staying alive.
  TypeParamSet owned = collect_type_params_cloned(types, Purpose::FullUsage, params);
  EXPECT_EQ(owned.size(), 2u);
  EXPECT_EQ(owned.count(syntax::Ident("U")), 1u);
}

TEST(TypeParamRefSet, UnionInPlace) {
  TypeParamSet params = declared({"A", "B", "C"});
  TypeParamRefSet a = uses_type_params(type("(A, B)"), Options(), params);
  TypeParamRefSet b = uses_type_params(type("(B, C)"), Options(), params);
  // Both sets point into the same `params`, so `B` is one pointer in each and appears once. The
  // next line shows that `a` itself was extended.
  EXPECT_EQ(names(union_in_place(a, b)), "A B C");
  EXPECT_EQ(names(a), "A B C");
}

TEST(TypeParamSet, HashIsFnv1aOfTheText) {
  EXPECT_EQ(IdentHash()(syntax::Ident("T")), static_cast<size_t>(util::fnv1a64("T")));
  // Neither the span nor the raw flag may enter the hash: `r#T` and `T` name the same parameter,
  // and a lookup would miss if their hashes differed.
  EXPECT_EQ(IdentHash()(syntax::Ident("T", syntax::Span::call_site(), true)), IdentHash()(syntax::Ident("T")));
}

}  // namespace
}  // namespace tavelin::usage
