/*
 * Reads one struct, enum or union declaration into nodes, and prints visibilities, fields and
 * variants back as tokens. `parse_declaration` takes attributes and visibility, lets the keyword
 * choose the body, then reads name, generics and body in source order. The where clause lands in
 * the declaration's generics wherever it stood, which is why the struct body is handed them.
 * Bodies, fields and variants are created in their final place and filled there, so a failed parse
 * leaves a partial node behind.
 */
#include "syntax/item.h"

namespace tavelin::syntax {

namespace {

// `pub(crate)`, `pub(self)`, `pub(super)` and `pub(in path)`; any other group
// after `pub` belongs to what follows (a tuple field's type).
bool is_restriction(Cursor group) {
  if (!group.is_group(Delimiter::Parenthesis)) return false;
  Cursor inner = group.enter();
  // `in` is reserved, so no type can begin with it and one word decides.
  if (inner.is_ident("in")) return true;
  bool one_word = inner.is_ident("crate") || inner.is_ident("$crate") || inner.is_ident("self") ||
                  inner.is_ident("super");
  // `crate`, `self` and `super` can also begin a path, so the word has to stand alone: in `struct
  // S(pub (crate::A, u8));` more follows, and the group is the field's type.
  return one_word && inner.next().eof();
}

bool parse_field(Parser& p, bool named, Field& out) {
  if (!parse_outer_attributes(p, out.attrs) || !parse_visibility(p, out.vis)) return false;
  // `ident` and `colon` are set together for a named field, and both stay empty for an unnamed
  // one.
  if (named) {
    Ident ident;
    if (!parse_ident(p, ident)) return false;
    out.ident = std::move(ident);
    Op<1> colon;
    if (!p.expect_op(":", &colon)) return false;
    out.colon = colon[0];
  }
  return parse_type(p, out.ty);
}

// Room for every member of a list before the first is read: fields and
// variants are large, and a list that doubled as it grew would hold (and
// touch) each size in turn. Commas in a type's generics make the count an
// estimate on the high side.
template <class T>
void reserve_members(const Parser& inner, Punctuated<T>& out) {
  if (inner.eof()) return;
  size_t commas = 0;
  // `next` steps over a group as a whole, so `a: (A, B), c: C` counts one comma and reserves two.
  // `m: Map<K, V>` also counts one and reserves two, for a single field.
  for (Cursor c = inner.cursor(); !c.eof(); c = c.next()) commas += c.is_punct(',') ? 1 : 0;
  out.reserve(commas + 1);
}

bool parse_fields_in(Parser& inner, bool named, Punctuated<Field>& out) {
  reserve_members(inner, out);
  while (!inner.eof()) {
    out.push_value(Field{});
    if (!parse_field(inner, named, out.back())) return false;
    // Two end checks: this one for a last field without a comma, the loop's for an empty list or a
    // trailing comma.
    if (inner.eof()) break;
    Tok comma;
    if (!inner.expect_punct(',', &comma)) return false;
    out.push_punct(comma);
  }
  return true;
}

bool parse_named_fields(Parser& p, FieldsNamed& out) {
  auto inner = p.expect_group(Delimiter::Brace, &out.brace);
  // The field loop succeeds only at the end of the inner tokens, so nothing can be left over in
  // the braces.
  return inner && parse_fields_in(*inner, true, out.named);
}

bool parse_unnamed_fields(Parser& p, FieldsUnnamed& out) {
  auto inner = p.expect_group(Delimiter::Parenthesis, &out.paren);
  return inner && parse_fields_in(*inner, false, out.unnamed);
}

bool parse_variant(Parser& p, Variant& out) {
  if (!parse_outer_attributes(p, out.attrs)) return false;
  // A visibility on a variant is rustc's own error (E0449), so it is read
  // rather than reported a second time.
  if (!parse_visibility(p, out.vis)) return false;
  if (!parse_ident(p, out.ident)) return false;
  // With neither group `fields` keeps its default, the unit kind. A discriminant may follow any of
  // the three.
  if (p.peek_group(Delimiter::Brace)) {
    if (!parse_named_fields(p, out.fields.value.emplace<FieldsNamed>())) return false;
  } else if (p.peek_group(Delimiter::Parenthesis)) {
    if (!parse_unnamed_fields(p, out.fields.value.emplace<FieldsUnnamed>())) return false;
  }
  if (p.peek_op("=")) {
    Discriminant& d = out.discriminant.emplace();
    p.eat_punct('=', &d.eq);
    return parse_expr(p, d.expr);
  }
  return true;
}

bool parse_struct_body(Parser& p, Generics& generics, BodyStruct& out) {
  // Noted before the clause is consumed, because a tuple body may follow only when no where clause
  // came first; its own clause stands after the fields, as in `struct S<T>(T) where T: A;`.
  bool where = p.peek_keyword("where");
  if (!parse_where_clause_opt(p, generics.where_clause)) return false;
  Tok semi;
  if (p.peek_group(Delimiter::Brace)) return parse_named_fields(p, out.fields.value.emplace<FieldsNamed>());
  if (!where && p.peek_group(Delimiter::Parenthesis)) {
    if (!parse_unnamed_fields(p, out.fields.value.emplace<FieldsUnnamed>())) return false;
    if (!parse_where_clause_opt(p, generics.where_clause)) return false;
    if (!p.expect_punct(';', &semi)) return false;
    out.semi = semi;
    return true;
  }
  if (p.peek_punct(';')) {
    p.eat_punct(';', &semi);
    out.semi = semi;
    return true;
  }
  // After a where clause neither a second `where` nor `(` is accepted, so the error leaves both
  // out.
  if (!where) p.expected("`where`");
  p.expected("`{`");
  if (!where) p.expected("`(`");
  p.expected("`;`");
  return p.fail();
}

void print_fields(TokenStream& out, const Punctuated<Field>& fields) { print_punctuated(out, fields, ','); }

}  // namespace

bool parse_visibility(Parser& p, Visibility& out) {
  // `$vis` from a macro: an invisible group holding a visibility or nothing.
  if (p.peek_group(Delimiter::None)) {
    Cursor inner = p.cursor().enter();
    // Any other content, such as a tuple field's type from `$t:ty`, is left unread for the caller.
    if (inner.eof() || inner.is_ident("pub")) {
      DepthGuard depth(p);
      if (!depth.ok()) return false;
      auto group = p.eat_group(Delimiter::None);
      return parse_visibility(*group, out) && group->finish();
    }
  }
  Span pub_token;
  if (!p.peek_keyword("pub")) {
    out.value = Nothing{};
    return true;
  }
  p.eat_keyword("pub", &pub_token);
  if (!is_restriction(p.cursor())) {
    out.value = pub_token;
    return true;
  }
  VisRestricted& r = out.value.emplace<VisRestricted>();
  r.pub_token = pub_token;
  // `is_restriction` has already seen this parenthesis, so the group is used without a check.
  auto inner = p.eat_group(Delimiter::Parenthesis, &r.paren);
  Span in_token;
  if (inner->eat_keyword("in", &in_token)) r.in_token = in_token;
  // The bare words are read as paths as well: `pub(crate)` fills `path` with `crate` and leaves
  // `in_token` unset.
  return parse_path(*inner, PathStyle::Mod, r.path) && inner->finish();
}

bool parse_declaration(Parser& p, Declaration& out) {
  if (!parse_outer_attributes(p, out.attrs) || !parse_visibility(p, out.vis)) return false;
  Span kw;
  if (p.eat_keyword("struct", &kw)) {
    // Each body is parsed in place.
    BodyStruct& body = out.data.value.emplace<BodyStruct>();
    body.struct_token = kw;
    return parse_ident(p, out.ident) && parse_generics(p, out.generics) && parse_struct_body(p, out.generics, body);
  }
  if (p.eat_keyword("enum", &kw)) {
    BodyEnum& body = out.data.value.emplace<BodyEnum>();
    body.enum_token = kw;
    if (!parse_ident(p, out.ident) || !parse_generics(p, out.generics) ||
        !parse_where_clause_opt(p, out.generics.where_clause)) {
      return false;
    }
    auto inner = p.expect_group(Delimiter::Brace, &body.brace);
    if (!inner) return false;
    reserve_members(*inner, body.variants);
    while (!inner->eof()) {
      body.variants.push_value(Variant{});
      if (!parse_variant(*inner, body.variants.back())) return false;
      if (inner->eof()) break;
      Tok comma;
      if (!inner->expect_punct(',', &comma)) return false;
      body.variants.push_punct(comma);
    }
    return true;
  }
  // `union` is a keyword only here.
  if (p.peek_keyword("union") && !p.ahead(1).eof() && p.ahead(1).get()->kind == TokenKind::Ident) {
    BodyUnion& body = out.data.value.emplace<BodyUnion>();
    p.eat_keyword("union", &body.union_token);
    return parse_ident(p, out.ident) && parse_generics(p, out.generics) &&
           parse_where_clause_opt(p, out.generics.where_clause) && parse_named_fields(p, body.fields);
  }
  p.expected("`union`");
  return p.fail();
}

ParseResult<Declaration> parse_declaration(const TokenStream& tokens) {
  return parse_tokens<Declaration>(tokens, [](Parser& p, Declaration& d) { return parse_declaration(p, d); });
}

void Visibility::print(TokenStream& out) const {
  // An inherited visibility matches neither branch and prints nothing.
  if (auto* pub = value.get_if<Span>()) print_keyword(out, "pub", *pub);
  if (auto* r = restricted()) {
    print_keyword(out, "pub", r->pub_token);
    size_t g = open_delim(out, r->paren);
    if (r->in_token) print_keyword(out, "in", *r->in_token);
    r->path.print(out);
    out.close_group(g);
  }
}

void Field::print(TokenStream& out) const {
  print_attributes(out, attrs);
  vis.print(out);
  if (ident) {
    ident->print(out);
    print_punct(out, ':', colon.value_or(Tok{}));
  }
  ty.print(out);
}

void FieldsNamed::print(TokenStream& out) const {
  size_t g = open_delim(out, brace);
  print_fields(out, named);
  out.close_group(g);
}

void FieldsUnnamed::print(TokenStream& out) const {
  size_t g = open_delim(out, paren);
  print_fields(out, unnamed);
  out.close_group(g);
}

const std::vector<Field>& Fields::fields() const {
  // Static, so that the reference returned for a unit list outlives the call; the other two refer
  // to vectors inside this node and live only as long as it.
  static const std::vector<Field> kNone;
  if (auto* n = named()) return n->named.items();
  if (auto* u = unnamed()) return u->unnamed.items();
  return kNone;
}

void Fields::print(TokenStream& out) const {
  if (auto* n = named()) n->print(out);
  if (auto* u = unnamed()) u->print(out);
}

void Variant::print(TokenStream& out) const {
  print_attributes(out, attrs);
  vis.print(out);
  ident.print(out);
  fields.print(out);
  if (discriminant) {
    print_punct(out, '=', discriminant->eq);
    discriminant->expr.print(out);
  }
}

}  // namespace tavelin::syntax
