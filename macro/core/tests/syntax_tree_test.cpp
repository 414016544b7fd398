// Declarations, types, paths, generics and attributes parse and print back
// to the very tokens they were read from, spans included.
#include <gtest/gtest.h>

#include "support/syntax.h"
#include "syntax/item.h"

namespace tavelin::syntax {
namespace {

using testing::round_trips;

// parse_declaration is overloaded: other tests here call it with just a token stream. This
// function has a single signature, so round_trips can deduce its `F` from the name.
bool decl(Parser& p, Declaration& d) { return parse_declaration(p, d); }
bool type(Parser& p, Type& t) { return parse_type(p, t); }

// The parameter is the source of one whole declaration. The instantiation below runs as
// Cases/Declarations, apart from the plain TEST(Declarations, ...) further down.
class Declarations : public ::testing::TestWithParam<const char*> {};

// The printed tokens are compared with the lexed ones, not with a tidied form, so losing a
// trailing comma or a pair of redundant parentheses fails the case even though the meaning is the
// same.
TEST_P(Declarations, PrintBackUnchanged) { EXPECT_TRUE(round_trips<Declaration>(GetParam(), decl)); }

// Several cases are look-alikes: `pub(crate)` is a restricted visibility, while in `pub (u8, u16)`
// and `pub (crate::A)` the parentheses belong to the field's type. Others leave an optional part
// empty or end a list with a separator, as in `struct S where Self: Sized, {}`, because a node has
// to remember those tokens to print them again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Declarations,
    ::testing::Values(
        "struct S;", "pub struct S;", "struct S {}", "struct S();", "struct S(u8, pub String,);",
        "struct S { a: u8, pub b: String, }", "pub(crate) struct S { pub(super) a: u8, pub(self) b: u8 }",
        "pub(in crate::a::b) struct S(pub(in super::x) u8);", "struct S(pub (u8, u16));", "struct S(pub (crate::A));",
        "struct S<T>(T) where T: Clone;", "struct S<T> where T: Clone { t: T }", "struct S<T> where T: Clone;",
        "struct S<'a, 'b: 'a + 'static, T: 'a + ?Sized + Clone = u8, const N: usize = 3> { t: &'a T }",
        "struct S<const N: usize = { 1 + 2 }, const M: i32 = -1, const B: bool = true, const C: usize = N>;",
        "#[derive(Debug)] #[doc = \"x\"] #[cfg_attr(feature = \"x\", derive(Clone))] struct S;",
        "#[a::b(1, 2; 3 => { x })] #[c[1]] #[d{ , , }] #[e = 1 + 2] #[::f] #[unsafe(no_mangle)] struct S;",
        "/// Docs.\n/** More. */ struct S;", "struct r#type { r#fn: r#u8 }", "enum E {}",
        "enum E { A, B(u8), C { a: u8 }, }",
        "enum E { A = 1, B = 1 << 2, C = -3, D = (1 + 2) * 3, E = X as isize, F = { 4 }, }",
        "enum E<T> where T: Into<u8> { #[x] A(#[y] T), #[z] B { #[w] a: T } }", "union U { a: u8, b: f32 }",
        "union U<T: Copy> where T: 'static { a: T }",
        "pub struct S<T> where for<'a> &'a T: IntoIterator<Item = &'a u8>, T::Assoc: Send, 'static: 'static {}",
        "struct S<T: ~const Drop + const Clone>;", "struct S<T: for<'a> Fn(&'a u8) -> &'a u8, U: (Clone) + ?Sized>;",
        "struct S where Self: Sized, {}", "struct S<T,>(T,) where T: A,;"));

class Types : public ::testing::TestWithParam<const char*> {};

TEST_P(Types, PrintBackUnchanged) { EXPECT_TRUE(round_trips<Type>(GetParam(), type)); }

// Angle brackets are single punctuation tokens, so the run of `>` in `Vec<Vec<Vec<u8>>>` has to
// close three lists one by one, and `<<T as A>::B as C>::D` opens two. In `[u8; 1 << 3]` the same
// characters are an operator. `Vec<u8>` and `Vec::<u8>` mean the same but must each keep their own
// spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, Types,
    ::testing::Values("u8", "::std::vec::Vec<u8>", "Vec<Vec<u8>>", "Vec<Vec<Vec<u8>>>", "HashMap<K, V, S>", "Vec::<u8>",
                      "Option<<T as Trait>::Assoc>", "<T>::Assoc", "<T as ::a::Trait<u8>>::A::B",
                      "<<T as A>::B as C>::D", "[u8; 4]", "[u8; N * 2]", "[u8]", "&[&'a mut [u8]]", "&&T",
                      "&'static str", "*const T", "*mut *const T", "()", "(u8,)", "(u8, u16)", "(u8)", "!", "_", "fn()",
                      "fn(u8) -> u16", "unsafe extern \"C\" fn(u8, ...)",
                      "extern \"C\" fn(a: u8, _: u16, args: ...) -> i32", "for<'a> fn(&'a u8) -> &'a u8", "extern fn()",
                      "fn(#[attr] a: u8)", "impl Iterator<Item = u8> + Send", "dyn Fn(u8) -> u8 + Send + 'static",
                      "Box<dyn for<'a> Fn(&'a u8) + Sync>", "Box<Trait + Send>", "Box<(Trait) + Send>", "dyn ?Sized",
                      "m!(a b c)", "a::m![x]", "m! {}", "Iterator<Item: Clone + Send>", "Gat<Item<'a> = &'a u8>",
                      "Foo<N = 3>", "Foo<{ N + 1 }, -1, 'a, true, 'x', \"s\">", "Self", "Self::Assoc", "crate::A",
                      "super::A", "self::A", "r#type::r#fn", "impl Sized + use<'a, T>",
                      "dyn Fn() -> Box<dyn Fn() -> u8>", "Fn(&u8, (u8, u8)) -> !",
                      "Foo<Bar<Baz<'a, T>>, [u8; 1 << 3]>"));

struct TypeKindCase {
  const char* src;
  Type::Kind kind;
  // GoogleTest finds this through argument-dependent lookup and shows the source text as the
  // parameter; without it the struct would be printed as raw bytes.
  friend void PrintTo(const TypeKindCase& c, std::ostream* os) { *os << c.src; }
};

class TypeKinds : public ::testing::TestWithParam<TypeKindCase> {};

// A round trip alone cannot tell that a type was filed under the wrong kind, since a node that
// merely keeps its tokens prints them back just as well. So the kind is checked first, then the
// round trip of the same source.
TEST_P(TypeKinds, OutermostForm) {
  auto r = parse_tokens<Type>(testing::tokens(GetParam().src), type);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->kind(), GetParam().kind);
  EXPECT_TRUE(round_trips<Type>(GetParam().src, type));
}

using K = Type::Kind;
// Small differences decide the kind: `(u8)` is Paren but `(u8,)` is Tuple, and `[u8]` is Slice but
// `[u8; 3]` is Array. After `for<'a>`, a `fn` makes a BareFn and an `Fn` a TraitObject. `A + B` is
// a TraitObject even without `dyn`, and `dyn* Trait` is kept as Verbatim.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeKinds,
    ::testing::Values(TypeKindCase{"[u8; 3]", K::Array}, TypeKindCase{"fn(u8)", K::BareFn},
                      TypeKindCase{"for<'a> fn(&'a u8)", K::BareFn}, TypeKindCase{"impl Clone", K::ImplTrait},
                      TypeKindCase{"_", K::Infer}, TypeKindCase{"m!()", K::Macro}, TypeKindCase{"!", K::Never},
                      TypeKindCase{"(u8)", K::Paren}, TypeKindCase{"a::B<C>", K::Path}, TypeKindCase{"<T>::A", K::Path},
                      TypeKindCase{"*const u8", K::Ptr}, TypeKindCase{"&mut u8", K::Reference},
                      TypeKindCase{"[u8]", K::Slice}, TypeKindCase{"dyn A + B", K::TraitObject},
                      TypeKindCase{"A + B", K::TraitObject}, TypeKindCase{"for<'a> Fn(&'a u8)", K::TraitObject},
                      TypeKindCase{"()", K::Tuple}, TypeKindCase{"(u8,)", K::Tuple},
                      TypeKindCase{"dyn* Trait", K::Verbatim}));

TEST(Types, BoundFormsKeptAsTokens) {
  auto r = parse_declaration(testing::tokens("struct S<T: ~const Drop + use<'a> + ?Sized + 'a>;"));
  ASSERT_TRUE(r);
  const auto& bounds = r->generics.params[0].type()->bounds;
  // Fatal on purpose, because the checks below index all four bounds.
  ASSERT_EQ(bounds.size(), 4u);
  EXPECT_EQ(bounds[0].kind(), TypeParamBound::Kind::Verbatim);
  // The text has a space after `~` that the source lacks: compact separates the two tokens.
  EXPECT_EQ(compact(*bounds[0].verbatim()), "~ const Drop");
  EXPECT_EQ(bounds[1].kind(), TypeParamBound::Kind::Verbatim);
  EXPECT_EQ(bounds[2].kind(), TypeParamBound::Kind::Trait);
  // The `?` of `?Sized` is a part of a Trait bound, not a reason to fall back to Verbatim as
  // `~const` and `use<'a>` do.
  EXPECT_TRUE(bounds[2].trait()->question.has_value());
  EXPECT_EQ(bounds[3].kind(), TypeParamBound::Kind::Lifetime);
}

TEST(Types, DollarCrateFromMacros) {
  // A path a `macro_rules!` macro wrote as `$crate::A`.
  TokenStream in;
  // Built by hand so that `$crate` is one identifier token. The spans 0, 1 and 2 differ, so the
  // final comparison would notice a token printed with its neighbour's span.
  in.push_ident("$crate", Span::at(0));
  in.push_op("::", Span::at(1));
  in.push_ident("A", Span::at(2));
  auto r = parse_tokens<Type>(in, type);
  ASSERT_TRUE(r);
  // `$crate` counts as an ordinary first segment, with `A` as the second.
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
  // The group stays a node of its own instead of being replaced by the type inside it; otherwise
  // printing could not write the invisible delimiters back and the comparison below would fail.
  EXPECT_EQ(r->kind(), Type::Kind::Group);
  EXPECT_EQ(r->as<TypeGroup>()->elem->kind(), Type::Kind::Path);
  TokenStream out;
  r->print(out);
  EXPECT_TRUE(testing::same_tokens_and_spans(in, out));
}

}  // namespace
}  // namespace tavelin::syntax

namespace tavelin::syntax {
namespace {

Declaration parse_decl(std::string_view src) {
  auto r = parse_declaration(testing::tokens(src));
  // A fatal assertion needs a function returning void, so a parse failure is recorded here and the
  // test carries on with an empty Declaration.
  EXPECT_TRUE(r) << src << ": " << (r ? "" : r.error().message());
  return r ? std::move(*r) : Declaration{};
}

// The expected texts are in the form `printed` gives, where spaces separate tokens except after a
// joint one, so they also pin down the spacing.
struct SplitCase {
  const char* decl;
  const char* impl_generics;
  const char* ty_generics;
  const char* where_clause;
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.decl; }
};

class SplitForImpl : public ::testing::TestWithParam<SplitCase> {};

// The three parts are what `impl<..> Trait for S<..> where ..` needs: parameters with their
// bounds, the bare names as arguments, and the where clause.
TEST_P(SplitForImpl, ThreeParts) {
  const SplitCase& c = GetParam();
  Declaration d = parse_decl(c.decl);
  SplitGenerics split = d.generics.split_for_impl();
  EXPECT_EQ(testing::printed(split.impl_generics), c.impl_generics);
  EXPECT_EQ(testing::printed(split.ty_generics), c.ty_generics);
  EXPECT_EQ(testing::printed(split.where_clause), c.where_clause);
}

// In the fourth case `T: Clone + 'a = u8` gives `T : Clone + 'a` and then just `T`, and `const N:
// usize = 3` gives `const N : usize` and then `N`: defaults are dropped, as Rust does not allow
// them on an impl. `struct S<>;` prints nothing at all, not an empty pair of brackets. The
// `#[cfg(x)]` attribute stays with the declared parameter but not with the argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitForImpl,
    ::testing::Values(
        SplitCase{"struct S;", "", "", ""}, SplitCase{"struct S<>;", "", "", ""},
        SplitCase{"struct S<T>(T);", "< T >", "< T >", ""},
        SplitCase{"struct S<'a, 'b: 'a, T: Clone + 'a = u8, const N: usize = 3> where T: Copy { a: &'a T }",
                  "< 'a , 'b : 'a , T : Clone + 'a , const N : usize >", "< 'a , 'b , T , N >", "where T : Copy"},
        SplitCase{"struct S<T: Into<Vec<u8>> = Vec<u8>>(T) where for<'a> &'a T: Send;", "< T : Into < Vec < u8 >> >",
                  "< T >", "where for < 'a > & 'a T : Send"},
        // `<` and `,` stay joint to what still follows them.
        SplitCase{"enum E<#[cfg(x)] T,> { A(T) }", "<# [cfg (x)] T ,>", "<T ,>", ""}));

TEST(SplitForImpl, ClosingBracketIsNeverJoinedToWhatFollows) {
  // `>` before `;` is joint as lexed; `impl<T> Trait for S<T>` must not glue it.
  Declaration d = parse_decl("struct S<T>;");
  TokenStream impl;
  d.generics.split_for_impl().impl_generics.print(impl);
  // A Joint `>` would claim that the next punctuation, whatever a caller appends, belongs to the
  // same operator. Both parts are checked because each prints a closing bracket of its own.
  EXPECT_EQ(impl.tokens().back().spacing, Spacing::Alone);
  TokenStream ty;
  d.generics.split_for_impl().ty_generics.print(ty);
  EXPECT_EQ(ty.tokens().back().spacing, Spacing::Alone);
}

TEST(TypeParamBounds, AddBoundAfterWrittenOnes) {
  // The parameters cover the states a bound list can be in: no colon (A), one bound (B), a
  // trailing `+` (C) and a colon with nothing after it (D). Each must end up with exactly the `:`
  // and `+` it needs, never a doubled one.
  Declaration d = parse_decl("struct S<A, B: Clone, C: Clone +, D:, 'a, const N: u8>;");
  Path bound;
  bound.leading_colon.emplace();
  // A `::` is passed with both segments, yet the printed path has just one between them and none
  // at the end. The one in front comes from leading_colon.
  for (const char* seg : {"tavelin", "FromMeta"}) bound.segments.push(PathSegment{Ident(seg), {}}, Op<2>{});
  for (auto& param : d.generics.params) {
    // type() gives null for the lifetime and the const parameter, so those two are left as
    // written.
    if (TypeParam* t = param.type()) t->add_bound(TypeParamBound::from_path(bound));
  }
  EXPECT_EQ(testing::printed(d.generics.split_for_impl().impl_generics),
            "< A : :: tavelin :: FromMeta , B : Clone + :: tavelin :: FromMeta , C : Clone + :: tavelin :: FromMeta , "
            "D : :: tavelin :: FromMeta , 'a , const N : u8 >");
}

TEST(Nodes, CopiesAreIndependentAndEqualInPrint) {
  Declaration d = parse_decl("struct S<T: Clone> where T: Copy { a: Vec<Box<dyn Fn(T) -> [u8; 3]>>, b: m!(x) }");
  // Taken before the change below, so a node shared between the two would let the added `Send`
  // show up in the original.
  Generics copy = d.generics;
  EXPECT_EQ(testing::printed(copy), testing::printed(d.generics));
  EXPECT_EQ(testing::printed(*copy.where_clause), "where T : Copy");
  // Changing the copy leaves the original alone.
  copy.params[0].type()->add_bound(TypeParamBound::from_path(Path::from_ident(Ident("Send"))));
  EXPECT_EQ(testing::printed(d.generics), "< T : Clone >");
  EXPECT_EQ(testing::printed(copy), "< T : Clone + Send >");
  for (const Field& f : d.data.struct_body()->fields.fields()) {
    // Copies a type with several levels of nesting, and one that is a macro call. Only the printed
    // text is compared here, not the spans.
    Type ty = f.ty;
    EXPECT_EQ(testing::printed(ty), testing::printed(f.ty));
  }
}

TEST(Nodes, SpanOfANodeIsItsFirstAndLastToken) {
  Lexed lexed = testing::lex("struct S { pub a: Vec<u8>, b: (u8, u16) }");
  auto r = parse_declaration(lexed.tokens);
  ASSERT_TRUE(r);
  const auto& fields = r->data.struct_body()->fields.fields();
  // Both ends are start positions: the second is where the last token begins, not where it ends. A
  // group counts as one token at its opening delimiter, so field `b` ends at column 31, where
  // `(u8, u16)` opens.
  auto text = [&](SpanRange s) { return testing::position(lexed, s.first) + ".." + testing::position(lexed, s.last); };
  EXPECT_EQ(text(fields[0].span()), "1:12..1:25");  // `pub` .. `>`
  EXPECT_EQ(text(fields[1].span()), "1:28..1:31");  // `b` .. the tuple group
  EXPECT_EQ(text(fields[1].ident->span()), "1:28..1:28");
  EXPECT_EQ(text(r->span()), "1:1..1:10");  // `struct` .. the brace group
  // A node without tokens has no place in the source, so it reports the call site.
  EXPECT_TRUE(Generics{}.span().is_call_site());
}

TEST(Declarations, ShapeOfTheBody) {
  Declaration unit = parse_decl("pub(crate) struct U;");
  // `pub(crate)` is Restricted, while the plain `pub` on the second tuple field below is Public.
  EXPECT_EQ(unit.vis.kind(), Visibility::Kind::Restricted);
  EXPECT_TRUE(unit.data.struct_body()->fields.is_unit());
  Declaration tuple = parse_decl("struct T(u8, pub u16);");
  EXPECT_EQ(tuple.data.struct_body()->fields.kind(), Fields::Kind::Unnamed);
  EXPECT_EQ(tuple.data.struct_body()->fields.size(), 2u);
  EXPECT_EQ(tuple.data.struct_body()->fields.fields()[1].vis.kind(), Visibility::Kind::Public);
  Declaration e = parse_decl("enum E { A, B(u8) = 2, C { x: u8 } }");
  const auto& variants = e.data.enum_body()->variants;
  ASSERT_EQ(variants.size(), 3u);
  EXPECT_TRUE(variants[0].fields.is_unit());
  // The discriminant belongs to the variant as a whole, so `B` can have both a field and the value
  // 2.
  EXPECT_EQ(testing::printed(variants[1].discriminant->expr), "2");
  EXPECT_EQ(variants[2].fields.fields()[0].ident->to_string(), "x");
  Declaration u = parse_decl("union U { a: u8 }");
  EXPECT_EQ(u.data.kind(), Body::Kind::Union);
  Declaration raw = parse_decl("struct r#type { r#fn: u8 }");
  // to_string keeps the `r#` prefix and text drops it, so code comparing names by text treats
  // `r#type` and `type` alike.
  EXPECT_EQ(raw.ident.to_string(), "r#type");
  EXPECT_EQ(raw.ident.text(), "type");
  EXPECT_TRUE(raw.ident.raw());
  // `union` is a name where no name follows it.
  Declaration named_union = parse_decl("struct union;");
  EXPECT_EQ(named_union.ident.to_string(), "union");
}

TEST(Declarations, VisibilityFromAMacroInAnInvisibleGroup) {
  // `$vis:vis` arrives as an invisible group, empty for no visibility.
  TokenStream body;
  // The empty group has to be consumed as an absent visibility; if it were left in place, the
  // parser would meet a group where the field name `a` should be.
  body.push_group(Delimiter::None, TokenStream{});
  body.append(testing::tokens("a: u8"));
  TokenStream in;
  in.push_group(Delimiter::None, testing::tokens("pub(crate)"));
  // The brace body is pushed as a group afterwards, because it holds the hand-made invisible group
  // that source text cannot express.
  in.append(testing::tokens("struct S"));
  in.push_group(Delimiter::Brace, body);
  auto r = parse_declaration(in);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->vis.kind(), Visibility::Kind::Restricted);
  EXPECT_TRUE(r->data.struct_body()->fields.fields()[0].vis.is_inherited());
}

}  // namespace
}  // namespace tavelin::syntax

namespace tavelin::syntax {
namespace {

// Wraps `src` the way a `macro_rules!` fragment arrives, in a group with no visible delimiters.
TokenStream invisible(std::string_view src) {
  TokenStream g;
  g.push_group(Delimiter::None, testing::tokens(src));
  return g;
}

TEST(MacroFragments, BoundsMetaPathsAndConstArgumentsInInvisibleGroups) {
  // struct S<T: $bound> { a: Foo<$n> } with `#[$path(x)]` on it.
  TokenStream attr_inner = invisible("tavelin");
  attr_inner.append(testing::tokens("(x)"));
  TokenStream in;
  in.push_punct('#');
  in.push_group(Delimiter::Bracket, attr_inner);
  // Lexing an unclosed `<` works because angle brackets are punctuation, not groups. The matching
  // `>` is pushed after the fragment, and the same is done for `Foo<` below.
  in.append(testing::tokens("struct S<T:"));
  in.append(invisible("std::fmt::Debug"));
  in.push_punct('>');
  TokenStream body = testing::tokens("a: Foo<");
  body.append(invisible("3"));
  body.push_punct('>');
  in.push_group(Delimiter::Brace, body);
  auto r = parse_declaration(in);
  ASSERT_TRUE(r) << r.error().message();
  // The path is read through its group: the attribute looks the same as a plain `#[tavelin(x)]`.
  EXPECT_EQ(r->attrs[0].meta.debug(), "List(tavelin(x))");
  const TypeParam* t = r->generics.params[0].type();
  ASSERT_EQ(t->bounds.size(), 1u);
  // The bound is looked through as well, giving the three segments `std`, `fmt` and `Debug`
  // directly.
  EXPECT_EQ(t->bounds[0].trait()->path.segments.size(), 3u);
  const auto& arg = r->data.struct_body()->fields.fields()[0].ty.as<TypePath>()->path.segments[0].arguments;
  const Expr* n = arg.angle_bracketed()->args[0].const_expr();
  ASSERT_NE(n, nullptr);
  // A const argument differs from the path and the bound: the group remains as the outer
  // expression around `3`.
  EXPECT_STREQ(n->kind_name(), "group");
}

TEST(MacroFragments, NestedInvisibleGroupsAreBounded) {
  TokenStream deep = testing::tokens("u8");
  // Each round wraps the stream so far in one more group, so `u8` ends up 2000 levels deep.
  // Parsing must then end in an ordinary error that names the nesting.
  for (int i = 0; i < 2000; ++i) {
    TokenStream g;
    g.push_group(Delimiter::None, deep);
    deep = std::move(g);
  }
  auto as_type = parse_tokens<Type>(deep, type);
  ASSERT_FALSE(as_type);
  EXPECT_EQ(as_type.error().message(), kNestingTooDeep);
  TokenStream decl_tokens;
  decl_tokens.push_punct('#');
  // The same groups now stand where an attribute's path is expected, which checks that the limit
  // also holds when the parser looks for a meta path instead of a type.
  decl_tokens.push_group(Delimiter::Bracket, deep);
  decl_tokens.append(testing::tokens("struct S;"));
  auto as_meta = parse_declaration(decl_tokens);
  ASSERT_FALSE(as_meta);
  EXPECT_EQ(as_meta.error().message(), kNestingTooDeep);
}

}  // namespace
}  // namespace tavelin::syntax
