#include "syntax/ident.h"

#include <algorithm>
#include <iterator>

#include "syntax/parse.h"

namespace tavelin::syntax {

namespace {

// Sorted, for binary search.
constexpr std::string_view kKeywords[] = {
    "Self",   "abstract", "as",      "become",  "box",   "break", "const",  "continue", "crate", "do",
    "else",   "enum",     "extern",  "false",   "final", "fn",    "for",    "if",       "impl",  "in",
    "let",    "loop",     "macro",   "match",   "mod",   "move",  "mut",    "override", "priv",  "pub",
    "ref",    "return",   "self",    "static",  "struct", "super", "trait", "true",     "type",  "typeof",
    "unsafe", "unsized",  "use",     "virtual", "where", "while", "yield",
};
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords)));

}  // namespace

bool is_keyword(std::string_view word) {
  // Every keyword has two to eight characters and starts with a lowercase
  // letter or `S`: type names and one-letter names need no search.
  if (word.size() < 2 || word.size() > 8 || !((word[0] >= 'a' && word[0] <= 'y') || word[0] == 'S')) return false;
  return std::binary_search(std::begin(kKeywords), std::end(kKeywords), word);
}

void Lifetime::print(TokenStream& out) const {
  out.push_punct('\'', Spacing::Joint, apostrophe);
  ident.print(out);
}

bool parse_any_ident(Parser& p, Ident& out) {
  const Token* t = p.token();
  if (!t || t->kind != TokenKind::Ident) return p.fail_expected("identifier");
  out = Ident::from_token(*t);
  p.advance();
  return true;
}

bool parse_ident(Parser& p, Ident& out) {
  const Token* t = p.token();
  if (t && t->kind == TokenKind::Ident && !t->raw) {
    if (t->text == "_") return p.fail_expected("identifier");
    if (is_keyword(t->text)) return p.fail("expected identifier, found keyword `" + t->text + "`");
  }
  return parse_any_ident(p, out);
}

bool peek_lifetime(const Parser& p) {
  Cursor c = p.cursor();
  if (!c.is_punct('\'') || c.get()->spacing != Spacing::Joint) return false;
  Cursor n = c.next();
  return !n.eof() && n.get()->kind == TokenKind::Ident;
}

bool parse_lifetime(Parser& p, Lifetime& out) {
  if (!peek_lifetime(p)) return p.fail_expected("lifetime");
  out.apostrophe = p.span();
  p.advance();
  out.ident = Ident::from_token(*p.token());
  p.advance();
  return true;
}

}  // namespace tavelin::syntax
