/*
 * Walks a flat token range once and writes it as one spaced line of text. A group is a header
 * token followed by its contents, so a stack of open groups, each with its end pointer, takes the
 * place of recursion, and `prev` remembers what was last written to decide the next space.
 */
#include "syntax/print.h"

#include <vector>

namespace tavelin::syntax {

std::string token_text(const Token& t) {
  switch (t.kind) {
    case TokenKind::Ident: return t.raw ? "r#" + t.text : t.text.str();
    case TokenKind::Literal: return t.text.str();
    case TokenKind::Punct: return std::string(1, t.ch);
    case TokenKind::Group: return delimiter_open(t.delimiter);
  }
  return "";
}

namespace {

// `len` counts all tokens inside, nested ones included: a group with len 3 at index 5 ends at
// index 9.
const Token* group_end(const Token* p) { return p + 1 + p->len; }

bool opens_comment(char joint, const Token& next) {
  return joint == '/' && next.kind == TokenKind::Punct && (next.ch == '/' || next.ch == '*');
}

}  // namespace

std::string compact(Cursor trees) {
  std::string out;
  struct Open {
    const Token* end;
    Delimiter delimiter;
    bool empty;
  };
  std::vector<Open> stack;
  enum class Prev { Start, Open, OpenBrace, Joint, Other } prev = Prev::Start;
  char joint = 0;
  auto close = [&](const Open& o) {
    // An invisible group leaves `prev` alone, so spacing runs on as if it were not there.
    if (o.delimiter == Delimiter::None) return;
    if (o.delimiter == Delimiter::Brace && !o.empty) out += ' ';
    out += delimiter_close(o.delimiter);
    prev = Prev::Other;
  };
  const Token* end = trees.end();
  for (const Token* p = trees.begin();; ++p) {
    // Several groups can end at one token; the innermost closes first. This runs before the end
    // test so that groups closing at the very end are written too.
    while (!stack.empty() && stack.back().end == p) {
      close(stack.back());
      stack.pop_back();
    }
    if (p == end) break;
    if (p->kind == TokenKind::Group && p->delimiter == Delimiter::None) {
      stack.push_back({group_end(p), Delimiter::None, p->len == 0});
      continue;
    }
    switch (prev) {
      case Prev::Start:
      case Prev::Open: break;
      case Prev::OpenBrace:
      case Prev::Other: out += ' '; break;
      case Prev::Joint:
        if (opens_comment(joint, *p)) out += ' ';
        break;
    }
    out += token_text(*p);
    prev = Prev::Other;
    if (p->kind == TokenKind::Group) {
      stack.push_back({group_end(p), p->delimiter, p->len == 0});
      prev = p->delimiter == Delimiter::Brace && p->len > 0 ? Prev::OpenBrace : Prev::Open;
    } else if (p->kind == TokenKind::Punct && p->spacing == Spacing::Joint) {
      prev = Prev::Joint;
      joint = p->ch;
    }
  }
  // Only a malformed range leaves groups open.
  while (!stack.empty()) {
    close(stack.back());
    stack.pop_back();
  }
  return out;
}

std::string compact(const TokenStream& stream) { return compact(stream.cursor()); }

}  // namespace tavelin::syntax
