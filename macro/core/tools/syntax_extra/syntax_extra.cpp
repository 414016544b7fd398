/*
 * Helpers on top of the syntax tree: one recognises a `compile_error` call in a token stream and
 * turns it back into a message, others parse the text of a string literal as a path, expression or
 * where clause. The rest build a path or type from a single name and print a declaration back to
 * tokens, with `Declaration::print` placing the where clause that `Generics::print` leaves out.
 */
#include "syntax_extra/syntax_extra.h"

#include "syntax/item.h"
#include "syntax/literal.h"

namespace tavelin::syntax {

// Matches on copies of the cursor, so `c` moves past the call only on success and stays put on
// every `nullopt`.
std::optional<SyntaxError::Message> read_compile_error(Cursor& c) {
  const Span first = c.span();
  Cursor p = c;
  bool spans = true;
  // `::` is two puncts, hence the nested calls; one token with a span other than the first's
  // clears `spans` for good.
  auto step = [&](Cursor at) {
    spans = spans && at.span() == first;
    return at.next();
  };
  if (!p.is_punct_seq("::")) return std::nullopt;
  p = step(step(p));
  if (!p.is_ident("core")) return std::nullopt;
  p = step(p);
  if (!p.is_punct_seq("::")) return std::nullopt;
  p = step(step(p));
  if (!p.is_ident("compile_error")) return std::nullopt;
  p = step(p);
  if (!p.is_punct('!')) return std::nullopt;
  p = step(p);
  if (!spans || !p.is_group(Delimiter::Brace)) return std::nullopt;
  const Span last = p.span();
  Cursor inner = p.enter();
  // Exactly one token may stand in the braces, and it must carry the group's own span, which
  // becomes the range's end.
  if (inner.eof() || !inner.next().eof() || inner.span() != last) return std::nullopt;
  std::optional<Lit> lit = Lit::from_token(*inner.get());
  if (!lit || !lit->as_str()) return std::nullopt;
  c = p.next();
  return SyntaxError::Message{SpanRange(first, last), lit->value()};
}

ParseResult<Path> parse_path_str(const LitStr& lit) {
  return parse_lit_str<Path>(lit, [](Parser& p, Path& out) { return parse_path(p, PathStyle::Type, out); });
}

ParseResult<Expr> parse_expr_str(const LitStr& lit) {
  return parse_lit_str<Expr>(lit, [](Parser& p, Expr& out) { return parse_expr(p, out); });
}

ParseResult<WhereClause> parse_where_clause_str(const LitStr& lit) {
  return parse_lit_str<WhereClause>(lit, [](Parser& p, WhereClause& out) { return parse_where_clause(p, out); });
}

Path Path::from_ident(Ident ident) {
  Path p;
  PathSegment seg;
  seg.ident = std::move(ident);
  p.segments.push_value(std::move(seg));
  return p;
}

Type Type::from_path(Path path) {
  Type t;
  t.value = TypePath{std::nullopt, std::move(path)};
  return t;
}

void Generics::print(TokenStream& out) const {
  // An explicit empty `<>` has `lt` set, so it still prints.
  if (!lt && params.empty()) return;
  print_punct(out, '<', lt.value_or(Tok{}));
  print_punctuated(out, params, ',');
  print_punct(out, '>', gt.value_or(Tok{}));
}

void Declaration::print(TokenStream& out) const {
  print_attributes(out, attrs);
  vis.print(out);
  // Its place varies: `struct A<T>(T) where T: B;` but `struct A<T> where T: B { x: T }`.
  auto where = [&] {
    if (generics.where_clause) generics.where_clause->print(out);
  };
  if (auto* s = data.struct_body()) {
    print_keyword(out, "struct", s->struct_token);
    ident.print(out);
    generics.print(out);
    if (s->fields.unnamed()) {
      s->fields.print(out);
      where();
    } else {
      where();
      s->fields.print(out);
    }
    if (s->semi) print_punct(out, ';', *s->semi);
  }
  if (auto* e = data.enum_body()) {
    print_keyword(out, "enum", e->enum_token);
    ident.print(out);
    generics.print(out);
    where();
    size_t g = open_delim(out, e->brace);
    print_punctuated(out, e->variants, ',');
    out.close_group(g);
  }
  if (auto* u = data.union_body()) {
    print_keyword(out, "union", u->union_token);
    ident.print(out);
    generics.print(out);
    where();
    u->fields.print(out);
  }
}

}  // namespace tavelin::syntax
