/*
 * Reads attributes and their meta items from a token cursor, and writes them back as tokens or as
 * debug text. An attribute is read from the outside in: `#`, an optional `!`, then the bracket
 * group, whose content goes to a parser of its own that the meta item has to use up. The meta item
 * begins with a path, and the token after it selects which alternative of `Meta::value` is filled.
 * Printing and debug output branch on that same alternative. Parsers return false on failure and
 * may leave `out` partly filled.
 */
#include "syntax/attr.h"

#include "syntax/chars.h"
#include "syntax/parse.h"
#include "syntax/print.h"

namespace tavelin::syntax {

namespace {

bool parse_meta_item(Parser& p, Meta& out, bool whole) {
  Path path;
  if (!parse_meta_path(p, path)) return false;
  const Token* t = p.token();
  // An invisible group is no list delimiter, so `path` followed by one falls through to the plain
  // path form.
  if (t && t->kind == TokenKind::Group && t->delimiter != Delimiter::None) {
    MetaList& list = out.value.emplace<MetaList>();
    list.path = std::move(path);
    list.delimiter = Delim::of(*t);
    // `enter` reads the group's content while `p` stays in front of the group, so the single
    // advance below passes the whole of it.
    list.tokens = TokenStream::from(p.cursor().enter());
    p.advance();
    return true;
  }
  if (p.peek_op("=")) {
    MetaNameValue& nv = out.value.emplace<MetaNameValue>();
    nv.path = std::move(path);
    p.eat_punct('=', &nv.eq);
    // A negated number that is all the value of an attribute's own item is
    // one literal, as syn reads it there.
    Cursor c = p.cursor();
    // The two `next` tests demand exactly two tokens: `a = -1` qualifies, while `a = -1 + 2` goes
    // to `parse_expr`. Nothing is consumed until `Lit::negated` succeeds, so the fallback still
    // starts at the minus sign.
    if (whole && c.is_punct('-') && !c.next().eof() && c.next().next().eof()) {
      if (std::optional<Lit> lit = Lit::negated(*c.get(), *c.next().get())) {
        p.advance();
        p.advance();
        nv.value = Expr::from_lit(std::move(*lit));
        return true;
      }
    }
    return parse_expr(p, nv.value);
  }
  // Whatever follows the path is left unread; `parse_attribute` then decides through `finish`
  // whether leftovers are allowed.
  out.value = std::move(path);
  return true;
}

}  // namespace

bool parse_meta(Parser& p, Meta& out) { return parse_meta_item(p, out, true); }
bool parse_meta_in_list(Parser& p, Meta& out) { return parse_meta_item(p, out, false); }

bool parse_attribute(Parser& p, Attribute& out) {
  if (!p.expect_punct('#', &out.pound)) return false;
  if (p.peek_punct('!')) {
    Tok bang;
    p.eat_punct('!', &bang);
    out.bang = bang;
  }
  auto inner = p.expect_group(Delimiter::Bracket, &out.bracket);
  if (!inner) return false;
  // `#[$meta]` from a macro: the meta item in an invisible group.
  if (inner->peek_group(Delimiter::None) && inner->ahead(1).eof()) {
    auto group = inner->eat_group(Delimiter::None);
    // Only the invisible group needs finishing, since the test above has shown that nothing
    // follows it inside the brackets.
    return parse_meta(*group, out.meta) && group->finish();
  }
  return parse_meta(*inner, out.meta) && inner->finish();
}

bool parse_outer_attributes(Parser& p, std::vector<Attribute>& out) {
  // Looking at two tokens makes an inner `#![..]` end the loop without an error, because `!`
  // stands where the bracket would be. Attributes read before a failure stay in `out`.
  while (p.peek_punct('#') && p.ahead(1).is_group(Delimiter::Bracket)) {
    Attribute a;
    if (!parse_attribute(p, a)) return false;
    out.push_back(std::move(a));
  }
  return true;
}

void print_attributes(TokenStream& out, const std::vector<Attribute>& attrs) {
  for (const auto& a : attrs) a.print(out);
}

const Path& Meta::path() const {
  if (auto* l = list()) return l->path;
  if (auto* nv = name_value()) return nv->path;
  // The two tests above rule out the other alternatives, so a `Path` is held here.
  return value.get<Path>();
}

namespace {

// `a::b`, `::a`: written as in source, without the printer's spaces.
std::string path_text(const Path& path) {
  std::string out = path.leading_colon ? "::" : "";
  for (size_t i = 0; i < path.segments.size(); ++i) {
    if (i) out += "::";
    out += path.segments[i].ident.to_string();
    TokenStream args;
    path.segments[i].arguments.print(args);
    if (!args.empty()) out += compact(args);
  }
  return out;
}

}  // namespace

std::string Meta::debug() const {
  if (auto* l = list()) {
    return concat({"List(", path_text(l->path), delimiter_open(l->delimiter.delimiter), compact(l->tokens),
                   delimiter_close(l->delimiter.delimiter), ")"});
  }
  if (auto* nv = name_value()) {
    TokenStream value;
    nv->value.print(value);
    return concat({"NameValue(", path_text(nv->path), " = ", compact(value), ")"});
  }
  return concat({"Path(", path_text(value.get<Path>()), ")"});
}

std::string lit_debug(const Lit& lit) {
  // Indexed by the numeric value of `lit.kind()`, so the names must keep the order of that
  // enumeration.
  static constexpr const char* kKinds[] = {"Str", "ByteStr", "CStr", "Byte",    "Char",
                                           "Int", "Float",   "Bool", "Verbatim"};
  return concat({kKinds[static_cast<size_t>(lit.kind())], "(", token_text(lit.token()), ")"});
}

void MetaList::print(TokenStream& out) const {
  path.print(out);
  // What is appended between `open_delim` and `close_group(g)` becomes the content of the group
  // that `g` marks.
  size_t g = open_delim(out, delimiter);
  out.append(tokens);
  out.close_group(g);
}

void MetaNameValue::print(TokenStream& out) const {
  path.print(out);
  print_punct(out, '=', eq);
  value.print(out);
}

void Meta::print(TokenStream& out) const {
  if (auto* p = as_path()) p->print(out);
  if (auto* l = list()) l->print(out);
  if (auto* nv = name_value()) nv->print(out);
}

void Attribute::print(TokenStream& out) const {
  print_punct(out, '#', pound);
  if (bang) print_punct(out, '!', *bang);
  size_t g = open_delim(out, bracket);
  meta.print(out);
  out.close_group(g);
}

}  // namespace tavelin::syntax
