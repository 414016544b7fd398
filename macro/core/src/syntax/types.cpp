/*
 * Reads Rust type syntax into Type nodes by recursive descent and prints those nodes back as
 * tokens. Both public entry points lead to parse_type_impl, which looks at the first token and
 * hands over to the handler for a group, punctuation, a keyword or a path; handlers call the entry
 * points again for nested types. The result is built in the caller's `out`, which may be half
 * filled when a function returns false. The allow_plus flag decides whether `A + B` is taken as
 * one type or the `+` is left to the surrounding syntax. Syntax that has no node is kept as a copy
 * of its tokens, so printing gives it back.
 */
#include "syntax/types.h"

#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

// Every field and generic argument holds a type; keep the large forms boxed.
static_assert(sizeof(Type) <= 128, "a type should stay small");

// Defined here because new and delete need the complete type. The caller owns the returned copy
// and releases it with the matching box_delete.
Type* box_clone(const Type& t) { return new Type(t); }
void box_delete(Type* t) noexcept { delete t; }
TypeBareFn* box_clone(const TypeBareFn& t) { return new TypeBareFn(t); }
void box_delete(TypeBareFn* t) noexcept { delete t; }

namespace {

bool parse_type_impl(Parser& p, Type& out, bool allow_plus);

// `?`, `for<..>` and the path of a trait bound (without parentheses).
bool parse_trait_bound_body(Parser& p, TraitBound& out) {
  Tok q;
  // The `?` is read before `for<..>`, the same order in which TraitBound::print writes them.
  if (p.peek_punct('?')) {
    p.eat_punct('?', &q);
    out.question = q;
  }
  if (p.peek_keyword("for")) {
    BoundLifetimes bl;
    if (!parse_bound_lifetimes(p, bl)) return false;
    out.lifetimes = std::move(bl);
  }
  if (!peek_path_start(p)) return p.fail_expected("trait");
  return parse_path(p, PathStyle::Type, out.path);
}

// Parentheses hold a single bound: in `(?Sized)` both paren and question get set, while `(A + B)`
// is not accepted, because the `+` is still unread when the group is finished.
bool parse_trait_bound(Parser& p, TraitBound& out) {
  if (!p.peek_group(Delimiter::Parenthesis)) return parse_trait_bound_body(p, out);
  Delim paren;
  auto inner = p.eat_group(Delimiter::Parenthesis, &paren);
  out.paren = paren;
  return parse_trait_bound_body(*inner, out) && inner->finish();
}

// Prefixes of the bound forms kept as tokens: `~const`, `const`, `async`,
// `[const]`, `!`.
bool skip_bound_modifiers(Parser& p) {
  // The result tells the caller whether anything was skipped, which decides between a TraitBound
  // node and a token copy.
  bool any = false;
  for (;;) {
    // A `~` counts only together with `const`. Otherwise it stays unread and the loop ends,
    // leaving it to the trait parser to reject.
    if (p.peek_punct('~') && p.ahead(1).is_ident("const")) {
      p.advance(2);
    } else if (p.peek_keyword("const") || p.peek_keyword("async")) {
      p.advance();
    } else if (p.peek_group(Delimiter::Bracket)) {
      p.advance();
    } else if (p.peek_punct('!') && !p.peek_op("!=")) {
      // A `!` that begins `!=` is an operator of the surrounding code and must stay unread.
      p.advance();
    } else {
      return any;
    }
    any = true;
  }
}

// The rest of a type that began with a trait bound (`A + B`, `for<'a> F`).
bool parse_bare_trait_object(Parser& p, TraitBound&& first, bool allow_plus, Type& out) {
  // This emplace destroys whatever `out` held, so `first` must not refer into it; callers move the
  // path into a local bound beforehand.
  TypeTraitObject& obj = out.value.emplace<TypeTraitObject>();
  obj.bounds.push_value(TypeParamBound::from_trait(std::move(first)));
  if (allow_plus && p.peek_punct('+')) {
    Tok plus;
    p.eat_punct('+', &plus);
    obj.bounds.push_punct(plus);
    // A trailing `+` with no bound after it is accepted and stays recorded in the list.
    if (peek_bound_start(p)) {
      Punctuated<TypeParamBound> rest;
      if (!parse_bounds(p, rest)) return false;
      // Joins the two lists. For `A + B + C`, obj already holds `A +` and rest holds `B + C`; the
      // loop adds B, its `+`, then C. After the last bound punct(i) is null unless the source had
      // a trailing `+`.
      for (size_t i = 0; i < rest.size(); ++i) {
        obj.bounds.push_value(std::move(rest[i]));
        if (const Tok* t = rest.punct(i)) obj.bounds.push_punct(*t);
      }
    }
  }
  return true;
}

// Bounds after `impl` or `dyn`: one bound where `+` would be ambiguous.
bool parse_object_bounds(Parser& p, bool allow_plus, Punctuated<TypeParamBound>& out) {
  // In `&dyn A + B` the flag is false, so only A is read here and `+ B` is left to the caller.
  if (allow_plus) return parse_bounds(p, out);
  TypeParamBound b;
  if (!parse_type_param_bound(p, b)) return false;
  out.push_value(std::move(b));
  return true;
}

// An absent name is not an error: the function then returns true, leaves `name` empty and consumes
// nothing, so that the caller can read the same tokens as a type.
bool parse_bare_fn_arg_name(Parser& p, std::optional<std::pair<Ident, Tok>>& name) {
  const Token* t = p.token();
  if (!t || t->kind != TokenKind::Ident || !(t->raw || t->text == "_" || !is_keyword(t->text))) return true;
  // A second parser looks past the identifier, so p does not move until the colon has been seen.
  Parser after(p.ahead(1), p.state());
  if (!after.peek_op(":")) return true;
  Ident ident = Ident::from_token(*t);
  p.advance();
  Tok colon;
  p.eat_punct(':', &colon);
  name.emplace(std::move(ident), colon);
  return true;
}

// `lifetimes`: the `for<..>` read before, if any.
bool parse_bare_fn(Parser& p, BoundLifetimes* lifetimes, Type& out) {
  // Parsed in place, as every type is: a finished node is not moved again.
  TypeBareFn& f = *out.value.emplace<Box<TypeBareFn>>(std::in_place);
  // The binder is moved out of the caller's object; the pointer is null when no `for<..>` came
  // first.
  if (lifetimes) f.lifetimes = std::move(*lifetimes);
  Span s;
  if (p.eat_keyword("unsafe", &s)) f.unsafe_token = s;
  if (p.eat_keyword("extern", &s)) {
    Abi& abi = f.abi.emplace();
    // The string is optional: a plain `extern fn()` has an abi without a name.
    abi.extern_token = s;
    if (p.peek_literal() && !parse_lit(p, abi.name)) return false;
  }
  // peek_bare_fn is satisfied by `unsafe` or `extern` alone, so this is where the `fn` is actually
  // demanded.
  if (!p.expect_keyword("fn", &f.fn_token)) return false;
  auto inner = p.expect_group(Delimiter::Parenthesis, &f.paren);
  if (!inner) return false;
  while (!inner->eof()) {
    // Attributes and a name may precede both an ordinary argument and `...`, so they are read
    // before it is known which of the two follows.
    std::vector<Attribute> attrs;
    if (!parse_outer_attributes(*inner, attrs)) return false;
    std::optional<std::pair<Ident, Tok>> name;
    if (!parse_bare_fn_arg_name(*inner, name)) return false;
    if (inner->peek_op("...")) {
      BareVariadic& v = f.variadic.emplace();
      v.attrs = std::move(attrs);
      v.name = std::move(name);
      inner->eat_op("...", &v.dots);
      Tok comma;
      if (inner->eat_punct(',', &comma)) v.comma = comma;
      // The variadic part must come last. One comma may follow it, but anything further fails.
      if (!inner->eof()) {
        inner->expected("`)`");
        return inner->fail();
      }
      break;
    }
    // The argument is added empty and then filled in place. The reference is used only until the
    // next push.
    f.inputs.push_value(BareFnArg{});
    BareFnArg& arg = f.inputs.back();
    arg.attrs = std::move(attrs);
    arg.name = std::move(name);
    if (!parse_type(*inner, arg.ty)) return false;
    if (inner->eof()) break;
    Tok comma;
    if (!inner->expect_punct(',', &comma)) return false;
    // In `fn(u8, ...)` this comma is stored with the inputs, and printing relies on finding it
    // there. After a trailing comma the loop condition ends the list.
    f.inputs.push_punct(comma);
  }
  return parse_return_type(p, f.output);
}

bool peek_bare_fn(const Parser& p) {
  return p.peek_keyword("fn") || p.peek_keyword("unsafe") || p.peek_keyword("extern");
}

// Tells four forms apart by what follows the first type: `()` is an empty tuple, `(A)` a
// parenthesized type, `(A) + B` a trait object, and `(A,)` or `(A, B)` a tuple.
bool parse_paren_type(Parser& p, bool allow_plus, Type& out) {
  Delim paren;
  auto inner = p.eat_group(Delimiter::Parenthesis, &paren);
  if (inner->eof()) {
    out.value = TypeTuple{paren, {}};
    return true;
  }
  // Read into a local because the kind of node is not known until the token after it is seen.
  Type first;
  if (!parse_type(*inner, first)) return false;
  if (inner->eof()) {
    // `(Trait) + Send` is a trait object whose first bound is parenthesized.
    TypePath* tp = first.as<TypePath>();
    // Only a plain path can be reread as a trait. For `(<A as B>::C) + D` qself is set, so the
    // result is a TypeParen and the `+` stays unread.
    if (allow_plus && p.peek_punct('+') && tp && !tp->qself) {
      TraitBound b;
      b.paren = paren;
      b.path = std::move(tp->path);
      return parse_bare_trait_object(p, std::move(b), allow_plus, out);
    }
    out.value = TypeParen{paren, std::move(first)};
    return true;
  }
  TypeTuple& tuple = out.value.emplace<TypeTuple>();
  tuple.paren = paren;
  tuple.elems.push_value(std::move(first));
  while (!inner->eof()) {
    Tok comma;
    if (!inner->eat_punct(',', &comma)) {
      inner->expected("`)`");
      return inner->fail();
    }
    // The comma is stored before the end is tested, so `(A,)` keeps its trailing comma and prints
    // as a tuple of one.
    tuple.elems.push_punct(comma);
    if (inner->eof()) break;
    tuple.elems.push_value(Type{});
    if (!parse_type(*inner, tuple.elems.back())) return false;
  }
  return true;
}

bool parse_bracket_type(Parser& p, Type& out) {
  Delim bracket;
  auto inner = p.eat_group(Delimiter::Bracket, &bracket);
  // `[T]` and `[T; N]` begin alike, so the element is read first and the end of the group or a `;`
  // settles the form.
  Type elem;
  if (!parse_type(*inner, elem)) return false;
  if (inner->eof()) {
    out.value = TypeSlice{bracket, std::move(elem)};
    return true;
  }
  TypeArray& arr = out.value.emplace<TypeArray>();
  arr.bracket = bracket;
  arr.elem = std::move(elem);
  if (!inner->eat_punct(';', &arr.semi)) {
    inner->expected("`]`");
    return inner->fail();
  }
  arr.len = Box<Expr>(std::in_place);
  return parse_expr(*inner, *arr.len) && inner->finish();
}

// `*const T`, `*mut T`
bool parse_ptr_type(Parser& p, Type& out) {
  TypePtr& ptr = out.value.emplace<TypePtr>();
  p.eat_punct('*', &ptr.star);
  Span s;
  // One of const_token and mut_token gets set, never both; a `*` followed by neither word is not a
  // type.
  if (p.eat_keyword("const", &s)) {
    ptr.const_token = s;
  } else if (p.eat_keyword("mut", &s)) {
    ptr.mut_token = s;
  } else {
    return p.fail();
  }
  ptr.elem = Box<Type>(std::in_place);
  // The pointee is read without `+`, so `*const A + B` ends after A.
  return parse_type_no_plus(p, *ptr.elem);
}

// `&T`, `&'a mut T`
bool parse_reference_type(Parser& p, Type& out) {
  TypeReference& r = out.value.emplace<TypeReference>();
  p.eat_punct('&', &r.and_token);
  // The check comes first, which is why the result of parse_lifetime is not tested.
  if (peek_lifetime(p)) {
    Lifetime lt;
    parse_lifetime(p, lt);
    r.lifetime = std::move(lt);
  }
  Span s;
  if (p.peek_keyword("mut")) {
    p.eat_keyword("mut", &s);
    r.mut_token = s;
  }
  r.elem = Box<Type>(std::in_place);
  return parse_type_no_plus(p, *r.elem);
}

// `( )`, `[ ]`, or a type in an invisible group.
bool parse_group_type(Parser& p, const Token& t, bool allow_plus, Type& out) {
  switch (t.delimiter) {
    case Delimiter::Parenthesis: return parse_paren_type(p, allow_plus, out);
    case Delimiter::Bracket: return parse_bracket_type(p, out);
    case Delimiter::None: {
      TypeGroup& g = out.value.emplace<TypeGroup>();
      auto inner = p.eat_group(Delimiter::None, &g.group);
      g.elem = Box<Type>(std::in_place);
      // The group marks where the type ends, so `+` is allowed inside even if allow_plus is false:
      // after `&`, an invisible group holding `dyn A + B` is read whole.
      return parse_type(*inner, *g.elem) && inner->finish();
    }
    // No type begins with a brace, so this leads to the "expected type" failure.
    case Delimiter::Brace: break;
  }
  return p.fail_expected("type");
}

// The types punctuation begins; none when it begins none of them.
std::optional<bool> parse_punct_type(Parser& p, bool allow_plus, Type& out) {
  // A returned true or false is final. With nullopt nothing has been consumed, so the caller can
  // still try a path such as `::a::B`.
  if (p.peek_punct('!')) {
    TypeNever n;
    p.eat_punct('!', &n.bang);
    out.value = n;
    return true;
  }
  if (p.peek_punct('*')) return parse_ptr_type(p, out);
  if (p.peek_punct('&')) return parse_reference_type(p, out);
  if (p.peek_punct('<')) {
    TypePath& tp = out.value.emplace<TypePath>();
    return parse_qpath(p, PathStyle::Type, tp.qself, tp.path);
  }
  if (p.peek_punct('?')) {
    TraitBound b;
    if (!parse_trait_bound(p, b)) return false;
    return parse_bare_trait_object(p, std::move(b), allow_plus, out);
  }
  return std::nullopt;
}

// `dyn Trait + 'a`, and `dyn* Trait` kept as its tokens.
bool parse_dyn_type(Parser& p, bool allow_plus, Type& out) {
  Span s;
  p.eat_keyword("dyn", &s);
  if (p.peek_punct('*')) {
    // `dyn* Trait`: no node describes it.
    Cursor start = p.ahead(0);
    p.advance();
    // These bounds are parsed to check them and to find where the type ends, then dropped.
    Punctuated<TypeParamBound> bounds;
    if (!parse_object_bounds(p, allow_plus, bounds)) return false;
    TokenStream tokens;
    // The `dyn` was consumed before `start` was taken, so it is printed anew; the tokens from `*`
    // up to the first unread one are then copied.
    print_keyword(tokens, "dyn", s);
    tokens.append(Cursor(start.begin(), p.cursor().begin()));
    out.value = TypeVerbatim{std::move(tokens)};
    return true;
  }
  TypeTraitObject& obj = out.value.emplace<TypeTraitObject>();
  obj.dyn_token = s;
  return parse_object_bounds(p, allow_plus, obj.bounds);
}

// `for<'a> fn(..)` or `for<'a> Trait`.
bool parse_for_type(Parser& p, bool allow_plus, Type& out) {
  // The binder is read before it is known whether a function pointer or a trait follows, then
  // moved into whichever node is built.
  BoundLifetimes bl;
  if (!parse_bound_lifetimes(p, bl)) return false;
  if (peek_bare_fn(p)) return parse_bare_fn(p, &bl, out);
  TraitBound b;
  b.lifetimes = std::move(bl);
  if (!peek_path_start(p)) {
    // Both `fn` and a trait would be valid here, so both are reported as expected.
    p.expected("`fn`");
    return p.fail_expected("trait");
  }
  if (!parse_path(p, PathStyle::Type, b.path)) return false;
  return parse_bare_trait_object(p, std::move(b), allow_plus, out);
}

// The types a keyword begins; none when `t` begins none of them.
std::optional<bool> parse_word_type(Parser& p, const Token& t, bool allow_plus, Type& out) {
  // Short text such as `dyn` is stored inside the token itself, so this view is valid only as long
  // as the token is.
  std::string_view w = t.text;
  if (w == "_") {
    out.value = TypeInfer{t.span};
    p.advance();
    return true;
  }
  if (w == "impl") {
    TypeImplTrait& it = out.value.emplace<TypeImplTrait>();
    p.eat_keyword("impl", &it.impl_token);
    return parse_object_bounds(p, allow_plus, it.bounds);
  }
  // In `dyn::Foo` the word is the first segment of a path, not the keyword.
  if (w == "dyn" && !p.ahead(1).is_punct_seq("::")) return parse_dyn_type(p, allow_plus, out);
  if (w == "for") return parse_for_type(p, allow_plus, out);
  // `extern crate` does not begin a function pointer type, so it is not claimed here.
  if (peek_bare_fn(p) && !(w == "extern" && p.ahead(1).is_ident("crate"))) return parse_bare_fn(p, nullptr, out);
  return std::nullopt;
}

// A path, a macro invocation, or a bare trait object that begins with a path.
bool parse_path_type(Parser& p, bool allow_plus, Type& out) {
  // Parsed in place: paths are by far the most common type.
  TypePath& tp = out.value.emplace<TypePath>();
  if (!parse_path(p, PathStyle::Type, tp.path)) return false;
  // In `x as T != y` the `!=` belongs to the expression, so T is not a macro name.
  if (p.peek_punct('!') && !p.peek_op("!=")) {
    // The path has to leave `tp` first, because emplacing the TypeMacro destroys the TypePath it
    // lives in.
    Path path = std::move(tp.path);
    return parse_macro_rest(p, std::move(path), out.value.emplace<TypeMacro>().mac);
  }
  if (allow_plus && p.peek_punct('+')) {
    TraitBound b;
    // Moved out for the same reason: parse_bare_trait_object replaces the node that holds this
    // path.
    b.path = std::move(tp.path);
    return parse_bare_trait_object(p, std::move(b), allow_plus, out);
  }
  return true;
}

bool parse_type_impl(Parser& p, Type& out, bool allow_plus) {
  // Held for the whole call, so every nested type counts towards the depth limit and deep input
  // fails instead of recursing without end.
  DepthGuard depth(p);
  if (!depth.ok()) return false;
  const Token* t = p.token();
  if (!t) return p.fail_expected("type");
  if (t->kind == TokenKind::Group) return parse_group_type(p, *t, allow_plus, out);
  if (t->kind == TokenKind::Punct) {
    if (std::optional<bool> done = parse_punct_type(p, allow_plus, out)) return *done;
  }
  // Raw identifiers skip the keyword forms, so `r#dyn` is read as a path.
  if (t->kind == TokenKind::Ident && !t->raw) {
    if (std::optional<bool> done = parse_word_type(p, *t, allow_plus, out)) return *done;
  }
  if (peek_path_start(p)) return parse_path_type(p, allow_plus, out);
  return p.fail_expected("type");
}

}  // namespace

bool parse_type(Parser& p, Type& out) { return parse_type_impl(p, out, true); }

// For places where a `+` would be ambiguous, such as the target of `&` or `*`.
bool parse_type_no_plus(Parser& p, Type& out) { return parse_type_impl(p, out, false); }

// Asked after a `+` to tell a further bound from a trailing `+`. It has to cover each form
// parse_type_param_bound can start with; one left out would end the list early.
bool peek_bound_start(const Parser& p) {
  if (peek_lifetime(p) || peek_path_start(p) || p.peek_group(Delimiter::None)) return true;
  if (p.peek_punct('?') || p.peek_punct('~') || p.peek_group(Delimiter::Parenthesis) ||
      p.peek_group(Delimiter::Bracket)) {
    return true;
  }
  if (p.peek_punct('!') && !p.peek_op("!=")) return true;
  return p.peek_keyword("for") || p.peek_keyword("const") || p.peek_keyword("async") || p.peek_keyword("use");
}

bool parse_type_param_bound(Parser& p, TypeParamBound& out) {
  if (p.peek_group(Delimiter::None)) {
    // `T: $bound` with `$bound:path` from a macro: the bound is read from the
    // invisible group and printed without it.
    DepthGuard depth(p);
    if (!depth.ok()) return false;
    auto inner = p.eat_group(Delimiter::None);
    // The recursion fills the same `out`, so the result does not show that a group was there.
    return parse_type_param_bound(*inner, out) && inner->finish();
  }
  if (peek_lifetime(p)) return parse_lifetime(p, out.value.emplace<Lifetime>());
  // Marks the first token of the bound, so that forms without a node can be copied from here.
  Cursor start = p.cursor();
  if (p.peek_keyword("use") && p.ahead(1).is_punct('<')) {
    // `use<'a, T>`: precise capturing, kept as tokens.
    p.advance();
    // Parsed only to check the list and find its closing `>`; the tokens are what is kept.
    AngleBracketedArgs args;
    if (!parse_angle_bracketed_args(p, args)) return false;
    out.value = TokenStream::from(Cursor(start.begin(), p.cursor().begin()));
    return true;
  }
  // For `~const Tr` the modifiers are skipped and `Tr` is parsed to find the end, then all three
  // tokens are copied and the parsed bound is dropped.
  if (skip_bound_modifiers(p)) {
    TraitBound b;
    if (!parse_trait_bound(p, b)) return false;
    out.value = TokenStream::from(Cursor(start.begin(), p.cursor().begin()));
    return true;
  }
  return parse_trait_bound(p, out.value.emplace<TraitBound>());
}

// At least one bound is required, so a caller that permits an empty list has to check before
// calling. A trailing `+`, as in `A + B +`, is consumed and kept.
bool parse_bounds(Parser& p, Punctuated<TypeParamBound>& out) {
  for (;;) {
    TypeParamBound b;
    if (!parse_type_param_bound(p, b)) return false;
    out.push_value(std::move(b));
    // The `+` of `+=` is not a separator, so the list ends before it.
    if (!p.peek_punct('+') || p.peek_op("+=")) return true;
    Tok plus;
    p.eat_punct('+', &plus);
    out.push_punct(plus);
    if (!peek_bound_start(p)) return true;
  }
}

bool parse_bound_lifetimes(Parser& p, BoundLifetimes& out) {
  if (!p.expect_keyword("for", &out.for_token)) return false;
  if (!p.expect_punct('<', &out.lt)) return false;
  for (;;) {
    // Covers `for<>` and the end after a trailing comma; the second check below covers a last
    // entry without a comma.
    if (p.peek_punct('>')) break;
    GenericParam param;
    if (!parse_generic_param(p, param)) return false;
    out.lifetimes.push_value(std::move(param));
    if (p.peek_punct('>')) break;
    Tok comma;
    if (!p.eat_punct(',', &comma)) {
      p.expected("`>`");
      return p.fail();
    }
    out.lifetimes.push_punct(comma);
  }
  return p.expect_punct('>', &out.gt);
}

TypeParamBound TypeParamBound::from_trait(TraitBound bound) {
  TypeParamBound b;
  b.value = std::move(bound);
  return b;
}

// Gives a plain bound: no parentheses, `?` or `for<..>`.
TypeParamBound TypeParamBound::from_path(Path path) {
  TraitBound b;
  b.path = std::move(path);
  return from_trait(std::move(b));
}

void BoundLifetimes::print(TokenStream& out) const {
  print_keyword(out, "for", for_token);
  print_punct(out, '<', lt);
  print_punctuated(out, lifetimes, ',');
  print_punct(out, '>', gt);
}

void TraitBound::print(TokenStream& out) const {
  // The handle has meaning only when paren is set; the 0 is never passed to close_group. The
  // contents must be pushed between opening and closing, since a group entry records how many
  // entries belong to it.
  size_t g = paren ? open_delim(out, *paren) : 0;
  if (question) print_punct(out, '?', *question);
  if (lifetimes) lifetimes->print(out);
  path.print(out);
  if (paren) out.close_group(g);
}

void TypeParamBound::print(TokenStream& out) const {
  if (auto* t = trait()) t->print(out);
  if (auto* l = lifetime()) l->print(out);
  if (auto* v = verbatim()) out.append(*v);
}

void Abi::print(TokenStream& out) const {
  print_keyword(out, "extern", extern_token);
  if (name) name->print(out);
}

void BareFnArg::print(TokenStream& out) const {
  print_attributes(out, attrs);
  if (name) {
    name->first.print(out);
    print_punct(out, ':', name->second);
  }
  ty.print(out);
}

void Type::print(TokenStream& out) const {
  // One overload for each form of type, writing the fields in source order with the spans they
  // were read with.
  struct {
    TokenStream& out;
    void operator()(const TypeArray& t) {
      size_t g = open_delim(out, t.bracket);
      t.elem->print(out);
      print_punct(out, ';', t.semi);
      t.len->print(out);
      out.close_group(g);
    }
    void operator()(const Box<TypeBareFn>& boxed) {
      const TypeBareFn& t = *boxed;
      // Follows the order parse_bare_fn reads: `for<'a> unsafe extern "C" fn(..)`.
      if (t.lifetimes) t.lifetimes->print(out);
      if (t.unsafe_token) print_keyword(out, "unsafe", *t.unsafe_token);
      if (t.abi) t.abi->print(out);
      print_keyword(out, "fn", t.fn_token);
      size_t g = open_delim(out, t.paren);
      print_punctuated(out, t.inputs, ',');
      // When a variadic part follows, the comma before it comes from this list's trailing
      // punctuation.
      if (t.variadic) {
        print_attributes(out, t.variadic->attrs);
        if (t.variadic->name) {
          t.variadic->name->first.print(out);
          print_punct(out, ':', t.variadic->name->second);
        }
        print_op(out, "...", t.variadic->dots);
        if (t.variadic->comma) print_punct(out, ',', *t.variadic->comma);
      }
      out.close_group(g);
      t.output.print(out);
    }
    void operator()(const TypeGroup& t) {
      // The invisible group is printed again, so a `dyn A + B` inside it stays one type after a
      // `&`.
      size_t g = open_delim(out, t.group);
      t.elem->print(out);
      out.close_group(g);
    }
    void operator()(const TypeImplTrait& t) {
      print_keyword(out, "impl", t.impl_token);
      print_punctuated(out, t.bounds, '+');
    }
    void operator()(const TypeInfer& t) { out.push_ident("_", t.underscore); }
    void operator()(const TypeMacro& t) { t.mac.print(out); }
    void operator()(const TypeNever& t) { print_punct(out, '!', t.bang); }
    void operator()(const TypeParen& t) {
      size_t g = open_delim(out, t.paren);
      t.elem->print(out);
      out.close_group(g);
    }
    void operator()(const TypePath& t) { print_qpath(out, t.qself, t.path); }
    void operator()(const TypePtr& t) {
      print_punct(out, '*', t.star);
      if (t.const_token) print_keyword(out, "const", *t.const_token);
      if (t.mut_token) print_keyword(out, "mut", *t.mut_token);
      t.elem->print(out);
    }
    void operator()(const TypeReference& t) {
      print_punct(out, '&', t.and_token);
      if (t.lifetime) t.lifetime->print(out);
      if (t.mut_token) print_keyword(out, "mut", *t.mut_token);
      t.elem->print(out);
    }
    void operator()(const TypeSlice& t) {
      size_t g = open_delim(out, t.bracket);
      t.elem->print(out);
      out.close_group(g);
    }
    void operator()(const TypeTraitObject& t) {
      // Absent for a bare trait object, which prints as its bounds alone.
      if (t.dyn_token) print_keyword(out, "dyn", *t.dyn_token);
      print_punctuated(out, t.bounds, '+');
    }
    void operator()(const TypeTuple& t) {
      size_t g = open_delim(out, t.paren);
      // A tuple of one needs the trailing comma stored in elems; without it the output would read
      // as a parenthesized type.
      print_punctuated(out, t.elems, ',');
      out.close_group(g);
    }
    void operator()(const TypeVerbatim& t) { out.append(t.tokens); }
  } visitor{out};
  value.visit(visitor);
}

}  // namespace tavelin::syntax
