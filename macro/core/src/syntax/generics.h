// Generic parameters, where clauses and the split of generics into the three
// parts of an impl header.
#pragma once

#include <optional>
#include <vector>

#include "syntax/types.h"

namespace tavelin::syntax {

struct Attribute;

// `'a: 'b + 'c`
struct LifetimeParam {
  std::vector<Attribute> attrs;
  Lifetime lifetime;
  std::optional<Tok> colon;
  Punctuated<Lifetime> bounds;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `T: Bound = Default`
struct TypeParam {
  std::vector<Attribute> attrs;
  Ident ident;
  std::optional<Tok> colon;
  Punctuated<TypeParamBound> bounds;
  std::optional<Tok> eq;
  std::optional<Type> default_type;

  // Appends a bound after those written, adding the `:` or `+` it needs.
  void add_bound(TypeParamBound bound);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `const N: usize = 3`
struct ConstParam {
  std::vector<Attribute> attrs;
  Span const_token;
  Ident ident;
  Tok colon;
  Type ty;
  std::optional<Tok> eq;
  std::optional<Box<Expr>> default_value;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct GenericParam {
  enum class Kind { Lifetime, Type, Const };
  // Alternatives in the order of `Kind`.
  OneOf<LifetimeParam, TypeParam, ConstParam> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(GenericParam);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const LifetimeParam* lifetime() const { return value.get_if<LifetimeParam>(); }
  const TypeParam* type() const { return value.get_if<TypeParam>(); }
  TypeParam* type() { return value.get_if<TypeParam>(); }
  const ConstParam* const_param() const { return value.get_if<ConstParam>(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `'a: 'b + 'c`
struct PredicateLifetime {
  Lifetime lifetime;
  Tok colon;
  Punctuated<Lifetime> bounds;
};

// `for<'a> T: Bound + 'a`
struct PredicateType {
  std::optional<BoundLifetimes> lifetimes;
  Type bounded_ty;
  Tok colon;
  Punctuated<TypeParamBound> bounds;
};

struct WherePredicate {
  enum class Kind { Lifetime, Type };
  // Alternatives in the order of `Kind`.
  OneOf<PredicateLifetime, PredicateType> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(WherePredicate);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const PredicateLifetime* lifetime() const { return value.get_if<PredicateLifetime>(); }
  const PredicateType* type() const { return value.get_if<PredicateType>(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `where A: B, 'a: 'b`
struct WhereClause {
  Span where_token;
  Punctuated<WherePredicate> predicates;
  TAVELIN_NODE_SPECIAL_MEMBERS(WhereClause);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct Generics;

// `<'a, T: Bound, const N: usize>`: the parameters with their bounds, without
// defaults. Prints nothing when there are no parameters.
struct ImplGenerics {
  const Generics* generics;
  void print(TokenStream& out) const;
};

// `<'a, T, N>`: the parameters' names. Prints nothing when there are none.
struct TypeGenerics {
  const Generics* generics;
  void print(TokenStream& out) const;
};

// The where clause, or nothing.
struct WhereClauseRef {
  const WhereClause* clause;
  void print(TokenStream& out) const {
    if (clause) clause->print(out);
  }
};

struct SplitGenerics {
  ImplGenerics impl_generics;
  TypeGenerics ty_generics;
  WhereClauseRef where_clause;
};

// The parameters between `<` and `>`, and the where clause that may follow
// the declaration's name or body.
struct Generics {
  std::optional<Tok> lt;
  Punctuated<GenericParam> params;
  std::optional<Tok> gt;
  std::optional<WhereClause> where_clause;
  TAVELIN_NODE_SPECIAL_MEMBERS(Generics);

  // The parts of `impl #impl_generics Trait for Name #ty_generics #where_clause`.
  // They refer to this value, which must outlive them.
  SplitGenerics split_for_impl() const;

  // Prints the parameter list (`<...>`), not the where clause. The derives
  // print generics split for an impl: this is defined in tools/syntax_extra,
  // with the printing of a whole declaration.
  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

bool parse_generic_param(Parser& p, GenericParam& out);
// `<...>` if there is one; otherwise `out` stays without parameters.
bool parse_generics(Parser& p, Generics& out);
bool parse_where_predicate(Parser& p, WherePredicate& out);
// `where` and its predicates, if the current token is `where`.
bool parse_where_clause_opt(Parser& p, std::optional<WhereClause>& out);
bool parse_where_clause(Parser& p, WhereClause& out);

}  // namespace tavelin::syntax

// The headers of the nodes held here by reference. Area headers include each
// other in this order (path, types, generics, expr, attr), each at the point
// where the nodes it needs are complete, so that including any one of them
// gives all node types.
#include "syntax/expr.h"
