// PLACEHOLDER until the lexer branch's literal node lands: a literal kept as
// its token.
#pragma once

#include <string>

#include "syntax/token.h"

namespace tavelin::syntax {

struct Lit {
  Token token;
  SpanRange span() const { return SpanRange(token.span); }
  void print(TokenStream& out) const { out.push(token); }
};

}  // namespace tavelin::syntax
