// How a `macro_rules!` expansion hands tokens to a derive, written in test
// inputs and fuzz seeds: `$crate` becomes one identifier and `$( ... )` an
// invisible group, as rustc passes a fragment. Header-only, so the fuzz seed
// tool, which links no test support, shares it.
#pragma once

#include "syntax/token.h"

namespace tavelin::testing {

// Copies the trees of `c` into `out`, rewriting `$crate` and `$( ... )`.
inline void rewrite_macro_tokens(syntax::Cursor c, syntax::TokenStream& out) {
  using syntax::Delimiter;
  using syntax::TokenKind;
  while (!c.eof()) {
    const syntax::Token& t = *c.get();
    syntax::Cursor next = c.next();
    if (t.kind == TokenKind::Punct && t.ch == '$' && !next.eof()) {
      const syntax::Token& n = *next.get();
      if (n.kind == TokenKind::Ident && n.text == "crate" && !n.raw) {
        out.push_ident("$crate", n.span);
        c = next.next();
        continue;
      }
      if (n.kind == TokenKind::Group && n.delimiter == Delimiter::Parenthesis) {
        size_t g = out.open_group(Delimiter::None, n.span, n.close);
        rewrite_macro_tokens(next.enter(), out);
        out.close_group(g, n.close);
        c = next.next();
        continue;
      }
    }
    if (t.kind == TokenKind::Group) {
      size_t g = out.open_group(t.delimiter, t.span, t.close);
      rewrite_macro_tokens(c.enter(), out);
      out.close_group(g, t.close);
    } else {
      out.push(t);
    }
    c = next;
  }
}

}  // namespace tavelin::testing
