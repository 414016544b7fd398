// A `map` or `and_then` option as it was read, printed as the call that
// applies it directly after the expression it transforms: `.map(path)`.
#pragma once

#include "syntax/ident.h"
#include "syntax/path.h"

namespace tavelin::codegen {

struct PostfixTransform {
  // The option word `map` or `and_then` as written, with its span.
  syntax::Ident transformer;
  // The user's function.
  syntax::Path function;

  PostfixTransform(syntax::Ident transformer, syntax::Path function)
      : transformer(std::move(transformer)), function(std::move(function)) {}

  // `.` and the parentheses at the call site; the word and the path keep
  // their own spans.
  void print(syntax::TokenStream& out) const;
};

}  // namespace tavelin::codegen
