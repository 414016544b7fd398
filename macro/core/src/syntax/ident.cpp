#include "syntax/ident.h"

#include <optional>

#include "syntax/chars.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

namespace {

// Sorted, for binary search.
constexpr std::string_view kKeywords[] = {
    "Self",   "abstract", "as",     "become",  "box",    "break", "const", "continue", "crate", "do",
    "else",   "enum",     "extern", "false",   "final",  "fn",    "for",   "if",       "impl",  "in",
    "let",    "loop",     "macro",  "match",   "mod",    "move",  "mut",   "override", "priv",  "pub",
    "ref",    "return",   "self",   "static",  "struct", "super", "trait", "true",     "type",  "typeof",
    "unsafe", "unsized",  "use",    "virtual", "where",  "while", "yield",
};
constexpr bool sorted() {
  for (size_t i = 1; i < std::size(kKeywords); ++i) {
    if (!(kKeywords[i - 1] < kKeywords[i])) return false;
  }
  return true;
}
static_assert(sorted());

}  // namespace

bool is_keyword(std::string_view word) {
  // Every keyword has two to eight characters and starts with a lowercase
  // letter or `S`: type names and one-letter names need no search.
  if (word.size() < 2 || word.size() > 8 || !((word[0] >= 'a' && word[0] <= 'y') || word[0] == 'S')) return false;
  // The first keyword not below `word`, then one equality.
  size_t k = partition_index(kKeywords, std::size(kKeywords), [word](std::string_view kw) { return kw < word; });
  return k != std::size(kKeywords) && kKeywords[k] == word;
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
    if (is_keyword(t->text)) return p.fail(concat({"expected identifier, found keyword `", t->text.view(), "`"}));
  }
  return parse_any_ident(p, out);
}

namespace {

// Past the lifetime at `c`: `'` and an identifier, or invisible groups around
// exactly that, as a macro hands over `$l:lifetime`. Nothing when there is
// none.
std::optional<Cursor> lifetime_end(Cursor c, int depth = 0) {
  if (c.is_group(Delimiter::None)) {
    if (depth >= kMaxDepth) return std::nullopt;
    std::optional<Cursor> inner = lifetime_end(c.enter(), depth + 1);
    if (!inner || !inner->eof()) return std::nullopt;
    return c.next();
  }
  if (!c.is_punct('\'') || c.get()->spacing != Spacing::Joint) return std::nullopt;
  Cursor n = c.next();
  if (n.eof() || n.get()->kind != TokenKind::Ident) return std::nullopt;
  return n.next();
}

}  // namespace

bool peek_lifetime(const Parser& p) { return lifetime_end(p.cursor()).has_value(); }

Cursor after_lifetime(const Parser& p) { return lifetime_end(p.cursor()).value_or(p.cursor()); }

bool parse_lifetime(Parser& p, Lifetime& out) {
  if (!peek_lifetime(p)) return p.fail_expected("lifetime");
  Cursor c = p.cursor();
  while (c.is_group(Delimiter::None)) c = c.enter();
  out.apostrophe = c.get()->span;
  out.ident = Ident::from_token(*c.next().get());
  if (p.peek_group(Delimiter::None)) {
    p.advance();
  } else {
    p.advance(2);
  }
  return true;
}

}  // namespace tavelin::syntax
