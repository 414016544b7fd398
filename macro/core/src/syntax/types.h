// Types and bounds: every type form a declaration can hold, trait and lifetime
// bounds, and `for<'a>` binders.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/literal.h"
#include "syntax/path.h"

namespace tavelin::syntax {

struct Attribute;
struct GenericParam;

// `for<'a, 'b>`
struct BoundLifetimes {
  Span for_token;
  Tok lt;
  Punctuated<GenericParam> lifetimes;
  Tok gt;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `Trait`, `?Sized`, `for<'a> Fn(&'a T)`, `(Trait)`.
struct TraitBound {
  std::optional<Delim> paren;
  std::optional<Tok> question;  // `?`: the bound may be relaxed
  std::optional<BoundLifetimes> lifetimes;
  Path path;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct TypeParamBound {
  // `Verbatim`: a bound form the tree keeps as tokens (`~const Trait`,
  // `use<'a, T>`, ...).
  enum class Kind { Trait, Lifetime, Verbatim };
  OneOf<TraitBound, Lifetime, TokenStream> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(TypeParamBound);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const TraitBound* trait() const { return value.get_if<TraitBound>(); }
  const Lifetime* lifetime() const { return value.get_if<Lifetime>(); }
  const TokenStream* verbatim() const { return value.get_if<TokenStream>(); }
  static TypeParamBound from_trait(TraitBound bound);
  // A plain trait bound on `path`.
  static TypeParamBound from_path(Path path);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `[T; N]`
struct TypeArray {
  Delim bracket;
  Box<Type> elem;
  Tok semi;
  Box<Expr> len;
};

// `extern "C"`, or a bare `extern`.
struct Abi {
  Span extern_token;
  std::optional<Lit> name;

  void print(TokenStream& out) const;
};

struct BareFnArg;

// `...` closing the parameters of a variadic function type, maybe named.
struct BareVariadic {
  std::vector<Attribute> attrs;
  std::optional<std::pair<Ident, Tok>> name;
  Op<3> dots;
  std::optional<Tok> comma;
};

// `for<'a> unsafe extern "C" fn(a: A, B, ...) -> R`
struct TypeBareFn {
  std::optional<BoundLifetimes> lifetimes;
  std::optional<Span> unsafe_token;
  std::optional<Abi> abi;
  Span fn_token;
  Delim paren;
  Punctuated<BareFnArg> inputs;
  std::optional<BareVariadic> variadic;
  ReturnType output;
};

// A type in an invisible group, as a macro leaves a substituted `$t:ty`.
struct TypeGroup {
  Delim group;
  Box<Type> elem;
};

// `impl Trait + 'a`
struct TypeImplTrait {
  Span impl_token;
  Punctuated<TypeParamBound> bounds;
};

// `_`
struct TypeInfer {
  Span underscore;
};

struct TypeMacro {
  Macro mac;
};

// `!`
struct TypeNever {
  Tok bang;
};

// `(T)`
struct TypeParen {
  Delim paren;
  Box<Type> elem;
};

// `T`, `a::B<C>`, `<T as Trait>::Name`
struct TypePath {
  std::optional<QSelf> qself;
  Path path;
};

// `*const T`, `*mut T`
struct TypePtr {
  Tok star;
  std::optional<Span> const_token;
  std::optional<Span> mut_token;
  Box<Type> elem;
};

// `&'a mut T`
struct TypeReference {
  Tok and_token;
  std::optional<Lifetime> lifetime;
  std::optional<Span> mut_token;
  Box<Type> elem;
};

// `[T]`
struct TypeSlice {
  Delim bracket;
  Box<Type> elem;
};

// `dyn A + B`, or the bare `A + B` of older editions.
struct TypeTraitObject {
  std::optional<Span> dyn_token;
  Punctuated<TypeParamBound> bounds;
};

// `()`, `(A,)`, `(A, B)`
struct TypeTuple {
  Delim paren;
  Punctuated<Type> elems;
};

// Tokens in type position that no other form describes.
struct TypeVerbatim {
  TokenStream tokens;
};

struct Type {
  enum class Kind {
    Array,
    BareFn,
    Group,
    ImplTrait,
    Infer,
    Macro,
    Never,
    Paren,
    Path,
    Ptr,
    Reference,
    Slice,
    TraitObject,
    Tuple,
    Verbatim,
  };
  // Alternatives in the order of `Kind`. A function type is boxed: inline,
  // it would make every type (and every field holding one) four times larger.
  OneOf<TypeArray, Box<TypeBareFn>, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro, TypeNever, TypeParen, TypePath,
        TypePtr, TypeReference, TypeSlice, TypeTraitObject, TypeTuple, TypeVerbatim>
      value;
  TAVELIN_NODE_SPECIAL_MEMBERS(Type);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  template <class T>
  const T* as() const {
    if constexpr (std::is_same_v<T, TypeBareFn>) {
      const auto* f = value.get_if<Box<TypeBareFn>>();
      return f ? f->get() : nullptr;
    } else {
      return value.get_if<T>();
    }
  }
  template <class T>
  T* as() {
    return const_cast<T*>(static_cast<const Type*>(this)->as<T>());
  }
  // The type of a plain path. For tests: defined in tools/syntax_extra.
  static Type from_path(Path path);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// A parameter of a function type: `a: A`, `_: A` or `A`.
struct BareFnArg {
  std::vector<Attribute> attrs;
  std::optional<std::pair<Ident, Tok>> name;
  Type ty;

  void print(TokenStream& out) const;
};

// A type where `+` may continue it into a trait object (`Box<A + Send>`).
bool parse_type(Parser& p, Type& out);
// A type that ends before a `+` (after `&`, `as`, `->`).
bool parse_type_no_plus(Parser& p, Type& out);
bool parse_type_param_bound(Parser& p, TypeParamBound& out);
// Bounds separated by `+` (maybe with a trailing one), as long as the next
// token can begin a bound.
bool parse_bounds(Parser& p, Punctuated<TypeParamBound>& out);
bool parse_bound_lifetimes(Parser& p, BoundLifetimes& out);
// Can the current token begin a bound?
bool peek_bound_start(const Parser& p);

}  // namespace tavelin::syntax

#include "syntax/generics.h"
