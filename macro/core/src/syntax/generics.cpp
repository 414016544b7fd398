/*
 * Reads generic parameter lists and where clauses into nodes, and prints the nodes back as tokens.
 * `parse_generics` and `parse_where_clause` are loops: `parse_generic_param` or
 * `parse_where_predicate` reads one item, and the loop takes the comma after it. A false result
 * goes straight up and may leave `out` half filled. For an impl header, `split_for_impl` returns
 * views pointing into one `Generics`, which print the same parameters once with their bounds and
 * once as bare names.
 */
#include "syntax/generics.h"

#include "syntax/expr.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

namespace {

// `'b + 'c` after `'a:`, maybe empty, maybe with a trailing `+`.
bool parse_lifetime_bounds(Parser& p, Punctuated<Lifetime>& out) {
  // `'b +` gives one value and one `+`: the next turn finds no lifetime and ends without an error.
  // The peek has just seen a lifetime, so the result of `parse_lifetime` can be dropped.
  while (peek_lifetime(p)) {
    Lifetime lt;
    parse_lifetime(p, lt);
    out.push_value(std::move(lt));
    if (!p.peek_punct('+')) break;
    Tok plus;
    p.eat_punct('+', &plus);
    out.push_punct(plus);
  }
  return true;
}

void print_lifetime_param(TokenStream& out, const LifetimeParam& l, bool with_attrs) {
  if (with_attrs) print_attributes(out, l.attrs);
  l.lifetime.print(out);
  if (l.colon) {
    print_punct(out, ':', *l.colon);
    print_punctuated(out, l.bounds, '+');
  }
}

void print_type_param(TokenStream& out, const TypeParam& t, bool with_default) {
  print_attributes(out, t.attrs);
  t.ident.print(out);
  if (t.colon) {
    print_punct(out, ':', *t.colon);
    print_punctuated(out, t.bounds, '+');
  }
  if (with_default && t.default_type) {
    print_punct(out, '=', t.eq.value_or(Tok{}));
    t.default_type->print(out);
  }
}

void print_const_param(TokenStream& out, const ConstParam& c, bool with_default) {
  print_attributes(out, c.attrs);
  print_keyword(out, "const", c.const_token);
  c.ident.print(out);
  print_punct(out, ':', c.colon);
  c.ty.print(out);
  if (with_default && c.default_value) {
    print_punct(out, '=', c.eq.value_or(Tok{}));
    (*c.default_value)->print(out);
  }
}

// The closing `>` of a list that was split off its context: joint spacing
// kept from the declaration could glue it to whatever follows now.
Tok alone(std::optional<Tok> t) {
  Tok r = t.value_or(Tok{});
  r.spacing = Spacing::Alone;
  return r;
}

}  // namespace

bool parse_generic_param(Parser& p, GenericParam& out) {
  std::vector<Attribute> attrs;
  if (!parse_outer_attributes(p, attrs)) return false;
  if (peek_lifetime(p)) {
    LifetimeParam& l = out.value.emplace<LifetimeParam>();
    l.attrs = std::move(attrs);
    parse_lifetime(p, l.lifetime);
    if (p.peek_op(":")) {
      Tok colon;
      p.eat_punct(':', &colon);
      l.colon = colon;
      return parse_lifetime_bounds(p, l.bounds);
    }
    return true;
  }
  // `const` is an identifier token too, so this test has to come before the type parameter, where
  // `parse_ident` would reject it as a keyword.
  if (p.peek_keyword("const")) {
    ConstParam& c = out.value.emplace<ConstParam>();
    c.attrs = std::move(attrs);
    p.eat_keyword("const", &c.const_token);
    if (!parse_ident(p, c.ident)) return false;
    Op<1> colon;
    if (!p.expect_op(":", &colon)) return false;
    c.colon = colon[0];
    if (!parse_type(p, c.ty)) return false;
    if (p.peek_op("=")) {
      Tok eq;
      p.eat_punct('=', &eq);
      c.eq = eq;
      c.default_value.emplace(std::in_place);
      return parse_const_arg(p, **c.default_value);
    }
    return true;
  }
  const Token* t = p.token();
  // `parse_ident` would name only an identifier as expected; testing first lets the error list all
  // three ways a parameter can start.
  if (!t || t->kind != TokenKind::Ident) {
    p.expected("lifetime");
    p.expected("`const`");
    return p.fail_expected("identifier");
  }
  TypeParam& tp = out.value.emplace<TypeParam>();
  tp.attrs = std::move(attrs);
  if (!parse_ident(p, tp.ident)) return false;
  if (p.peek_op(":")) {
    Tok colon;
    p.eat_punct(':', &colon);
    tp.colon = colon;
    // `T:` without a bound is accepted: the colon is kept and `bounds` stays empty.
    if (peek_bound_start(p) && !parse_bounds(p, tp.bounds)) return false;
  }
  if (p.peek_op("=")) {
    Tok eq;
    p.eat_punct('=', &eq);
    tp.eq = eq;
    return parse_type(p, tp.default_type.emplace());
  }
  return true;
}

bool parse_generics(Parser& p, Generics& out) {
  // No `<` is a success with `lt` and `gt` unset, while `<>` sets both and leaves `params` empty.
  if (!p.peek_punct('<')) return true;
  Tok lt;
  p.eat_punct('<', &lt);
  out.lt = lt;
  for (;;) {
    // Ends `<>` and a list with a trailing comma; the check after the parameter ends `<T>`. For
    // `<T, U,>` the loop stores two values and two commas and stops here on its third turn.
    if (p.peek_punct('>')) break;
    GenericParam param;
    if (!parse_generic_param(p, param)) return false;
    out.params.push_value(std::move(param));
    if (p.peek_punct('>')) break;
    Tok comma;
    if (!p.eat_punct(',', &comma)) {
      p.expected("`>`");
      return p.fail();
    }
    out.params.push_punct(comma);
  }
  Tok gt;
  if (!p.expect_punct('>', &gt)) return false;
  out.gt = gt;
  return true;
}

bool parse_where_predicate(Parser& p, WherePredicate& out) {
  if (peek_lifetime(p)) {
    PredicateLifetime& l = out.value.emplace<PredicateLifetime>();
    parse_lifetime(p, l.lifetime);
    Op<1> colon;
    if (!p.expect_op(":", &colon)) return false;
    l.colon = colon[0];
    return parse_lifetime_bounds(p, l.bounds);
  }
  PredicateType& t = out.value.emplace<PredicateType>();
  // A leading `for<...>` goes to the predicate, not to the type: in `for<'a> fn(&'a u8): Trait`
  // the lifetimes land in `t.lifetimes` and `bounded_ty` starts at `fn`.
  if (p.peek_keyword("for") && p.ahead(1).is_punct('<')) {
    BoundLifetimes bl;
    if (!parse_bound_lifetimes(p, bl)) return false;
    t.lifetimes = std::move(bl);
  }
  if (!parse_type(p, t.bounded_ty)) return false;
  Op<1> colon;
  if (!p.expect_op(":", &colon)) return false;
  t.colon = colon[0];
  return !peek_bound_start(p) || parse_bounds(p, t.bounds);
}

bool parse_where_clause(Parser& p, WhereClause& out) {
  if (!p.expect_keyword("where", &out.where_token)) return false;
  // Predicates run until what follows the clause: a body, `;`, `=` or the end.
  while (!p.eof() && !p.peek_group(Delimiter::Brace) && !p.peek_punct(';') && !p.peek_op("=")) {
    WherePredicate pred;
    if (!parse_where_predicate(p, pred)) return false;
    out.predicates.push_value(std::move(pred));
    Tok comma;
    // Without a comma the clause ends successfully, and whatever stands here is left for the
    // caller to accept or refuse.
    if (!p.eat_punct(',', &comma)) break;
    out.predicates.push_punct(comma);
  }
  return true;
}

bool parse_where_clause_opt(Parser& p, std::optional<WhereClause>& out) {
  if (!p.peek_keyword("where")) return true;
  WhereClause w;
  if (!parse_where_clause(p, w)) return false;
  out = std::move(w);
  return true;
}

void TypeParam::add_bound(TypeParamBound bound) {
  // What followed the `:` or a trailing `+` changes: a joint one could glue
  // to the new bound (`:` and `::tavelin`).
  if (!colon) colon = Tok{};
  colon->spacing = Spacing::Alone;
  // `T: A +` has a `+` after value 0, which is reused; `T: A` gets a new one; with no bounds yet
  // the colon is enough.
  if (bounds.trailing_punct()) {
    bounds.punct(bounds.size() - 1)->spacing = Spacing::Alone;
  } else if (!bounds.empty()) {
    bounds.push_punct(Tok{});
  }
  bounds.push_value(std::move(bound));
}

void LifetimeParam::print(TokenStream& out) const { print_lifetime_param(out, *this, true); }
void TypeParam::print(TokenStream& out) const { print_type_param(out, *this, true); }
void ConstParam::print(TokenStream& out) const { print_const_param(out, *this, true); }

void GenericParam::print(TokenStream& out) const {
  if (auto* l = lifetime()) l->print(out);
  if (auto* t = type()) t->print(out);
  if (auto* c = const_param()) c->print(out);
}

void WherePredicate::print(TokenStream& out) const {
  if (auto* l = lifetime()) {
    l->lifetime.print(out);
    print_punct(out, ':', l->colon);
    print_punctuated(out, l->bounds, '+');
  }
  if (auto* t = type()) {
    if (t->lifetimes) t->lifetimes->print(out);
    t->bounded_ty.print(out);
    print_punct(out, ':', t->colon);
    print_punctuated(out, t->bounds, '+');
  }
}

void WhereClause::print(TokenStream& out) const {
  print_keyword(out, "where", where_token);
  print_punctuated(out, predicates, ',');
}

// The clause pointer is taken now: a where clause added later is not seen, and one reset later
// leaves it dangling. Parameters are looked up through `generics` at print time, so later changes
// to them do show.
SplitGenerics Generics::split_for_impl() const {
  return SplitGenerics{ImplGenerics{this}, TypeGenerics{this}, WhereClauseRef{where_clause ? &*where_clause : nullptr}};
}

void ImplGenerics::print(TokenStream& out) const {
  const Generics& g = *generics;
  // Tests the parameters, not `lt`, so a written `<>` disappears, and parameters added by code
  // without `lt` still get their brackets.
  if (g.params.empty()) return;
  print_punct(out, '<', g.lt.value_or(Tok{}));
  for (size_t i = 0; i < g.params.size(); ++i) {
    const GenericParam& param = g.params[i];
    if (auto* l = param.lifetime()) print_lifetime_param(out, *l, true);
    // Rust allows no defaults on an impl's parameters, so `<T: A = B, const N: usize = 3>` comes
    // out as `<T: A, const N: usize>`.
    if (auto* t = param.type()) print_type_param(out, *t, false);
    if (auto* c = param.const_param()) print_const_param(out, *c, false);
    if (const Tok* comma = g.params.punct(i)) print_punct(out, ',', *comma);
  }
  print_punct(out, '>', alone(g.gt));
}

void TypeGenerics::print(TokenStream& out) const {
  const Generics& g = *generics;
  if (g.params.empty()) return;
  print_punct(out, '<', g.lt.value_or(Tok{}));
  for (size_t i = 0; i < g.params.size(); ++i) {
    const GenericParam& param = g.params[i];
    // Names only, without attributes or bounds: `<'a: 'b, T: A, const N: usize>` becomes `<'a, T,
    // N>`.
    if (auto* l = param.lifetime()) l->lifetime.print(out);
    if (auto* t = param.type()) t->ident.print(out);
    if (auto* c = param.const_param()) c->ident.print(out);
    if (const Tok* comma = g.params.punct(i)) print_punct(out, ',', *comma);
  }
  print_punct(out, '>', alone(g.gt));
}

}  // namespace tavelin::syntax
