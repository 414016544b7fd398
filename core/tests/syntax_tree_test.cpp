// Declarations, types, paths, generics and attributes parse and print back
// to the very tokens they were read from, spans included.
#include <gtest/gtest.h>

#include "support/syntax.h"
#include "syntax/item.h"

namespace tavelin::syntax {
namespace {

using testing::round_trips;

// parse_declaration also has an overload that takes a whole token stream; this wrapper settles on
// the one that reads from a Parser, so that it can be passed as the parse function.
bool decl(Parser& p, Declaration& d) { return parse_declaration(p, d); }
bool type(Parser& p, Type& t) { return parse_type(p, t); }

class Declarations : public ::testing::TestWithParam<const char*> {};

TEST_P(Declarations, PrintBackUnchanged) { EXPECT_TRUE(round_trips<Declaration>(GetParam(), decl)); }

// Some cases are near neighbours that must not be confused: `pub(crate)` is a restricted
// visibility, while `pub (u8, u16)` is plain `pub` before a tuple type and `pub (crate::A)` is
// `pub` before a parenthesised path. Optional tokens, such as trailing commas or the empty `{}`
// and `()`, must be kept in the tree, because a print that normalised them would no longer match
// the input.
INSTANTIATE_TEST_SUITE_P(
    Cases, Declarations,
    ::testing::Values(
        "struct S;", "pub struct S;", "struct S {}", "struct S();", "struct S(u8, pub String,);",
        "struct S { a: u8, pub b: String, }", "pub(crate) struct S { pub(super) a: u8, pub(self) b: u8 }",
        "pub(in crate::a::b) struct S(pub(in super::x) u8);", "struct S(pub (u8, u16));",
        "struct S(pub (crate::A));",
        "struct S<T>(T) where T: Clone;", "struct S<T> where T: Clone { t: T }", "struct S<T> where T: Clone;",
        "struct S<'a, 'b: 'a + 'static, T: 'a + ?Sized + Clone = u8, const N: usize = 3> { t: &'a T }",
        "struct S<const N: usize = { 1 + 2 }, const M: i32 = -1, const B: bool = true, const C: usize = N>;",
        "#[derive(Debug)] #[doc = \"x\"] #[cfg_attr(feature = \"x\", derive(Clone))] struct S;",
        "#[a::b(1, 2; 3 => { x })] #[c[1]] #[d{ , , }] #[e = 1 + 2] #[::f] #[unsafe(no_mangle)] struct S;",
        "/// Docs.\n/** More. */ struct S;",
        "struct r#type { r#fn: r#u8 }", "enum E {}", "enum E { A, B(u8), C { a: u8 }, }",
        "enum E { A = 1, B = 1 << 2, C = -3, D = (1 + 2) * 3, E = X as isize, F = { 4 }, }",
        "enum E<T> where T: Into<u8> { #[x] A(#[y] T), #[z] B { #[w] a: T } }",
        "union U { a: u8, b: f32 }", "union U<T: Copy> where T: 'static { a: T }",
        "pub struct S<T> where for<'a> &'a T: IntoIterator<Item = &'a u8>, T::Assoc: Send, 'static: 'static {}",
        "struct S<T: ~const Drop + const Clone>;", "struct S<T: for<'a> Fn(&'a u8) -> &'a u8, U: (Clone) + ?Sized>;",
        "struct S where Self: Sized, {}", "struct S<T,>(T,) where T: A,;"));

class Types : public ::testing::TestWithParam<const char*> {};

TEST_P(Types, PrintBackUnchanged) { EXPECT_TRUE(round_trips<Type>(GetParam(), type)); }

// `(u8)` is a parenthesised type and `(u8,)` a tuple of one, so the comma has to survive. The
// `>>>` that ends `Vec<Vec<Vec<u8>>>` closes three argument lists, whereas the `<<` in `[u8; 1 <<
// 3]` is a shift inside one. `Foo<N = 3>` binds a name to a constant and `Item: Clone + Send`
// bounds one, both where plain arguments may stand.
INSTANTIATE_TEST_SUITE_P(
    Cases, Types,
    ::testing::Values(
        "u8", "::std::vec::Vec<u8>", "Vec<Vec<u8>>", "Vec<Vec<Vec<u8>>>", "HashMap<K, V, S>", "Vec::<u8>",
        "Option<<T as Trait>::Assoc>", "<T>::Assoc", "<T as ::a::Trait<u8>>::A::B", "<<T as A>::B as C>::D",
        "[u8; 4]", "[u8; N * 2]", "[u8]", "&[&'a mut [u8]]", "&&T", "&'static str", "*const T", "*mut *const T",
        "()", "(u8,)", "(u8, u16)", "(u8)", "!", "_", "fn()", "fn(u8) -> u16", "unsafe extern \"C\" fn(u8, ...)",
        "extern \"C\" fn(a: u8, _: u16, args: ...) -> i32", "for<'a> fn(&'a u8) -> &'a u8", "extern fn()",
        "fn(#[attr] a: u8)", "impl Iterator<Item = u8> + Send", "dyn Fn(u8) -> u8 + Send + 'static",
        "Box<dyn for<'a> Fn(&'a u8) + Sync>", "Box<Trait + Send>", "Box<(Trait) + Send>", "dyn ?Sized",
        "m!(a b c)", "a::m![x]", "m! {}", "Iterator<Item: Clone + Send>", "Gat<Item<'a> = &'a u8>",
        "Foo<N = 3>", "Foo<{ N + 1 }, -1, 'a, true, 'x', \"s\">", "Self", "Self::Assoc", "crate::A",
        "super::A", "self::A", "r#type::r#fn", "impl Sized + use<'a, T>",
        "dyn Fn() -> Box<dyn Fn() -> u8>", "Fn(&u8, (u8, u8)) -> !", "Foo<Bar<Baz<'a, T>>, [u8; 1 << 3]>"));

TEST(Types, DollarCrateFromMacros) {
  // A path a `macro_rules!` macro wrote as `$crate::A`.
  TokenStream in;
  // Built by hand so that `$crate` is a single identifier, not `$` and then `crate`. The three
  // spans differ, so a lost or swapped one shows in the comparison at the end.
  in.push_ident("$crate", Span::at(0));
  in.push_op("::", Span::at(1));
  in.push_ident("A", Span::at(2));
  auto r = parse_tokens<Type>(in, type);
  ASSERT_TRUE(r);
  // `$crate` counts as a segment of its own, next to `A`.
  EXPECT_EQ(r->as<TypePath>()->path.segments.size(), 2u);
  TokenStream out;
  r->print(out);
  EXPECT_TRUE(testing::same_tokens_and_spans(in, out));
}

TEST(Types, InvisibleGroupsFromMacros) {
  // `$t:ty` reaches a derive as an invisible group.
  TokenStream inner = testing::tokens("Vec<u8>");
  TokenStream in;
  in.push_group(Delimiter::None, inner);
  auto r = parse_tokens<Type>(in, type);
  ASSERT_TRUE(r);
  // The group stays a node around the path. If the parser unwrapped it, the printed tokens would
  // lack the invisible delimiters and the comparison below would fail.
  EXPECT_EQ(r->kind(), Type::Kind::Group);
  EXPECT_EQ(r->as<TypeGroup>()->elem->kind(), Type::Kind::Path);
  TokenStream out;
  r->print(out);
  EXPECT_TRUE(testing::same_tokens_and_spans(in, out));
}

}  // namespace
}  // namespace tavelin::syntax
