// A `map` or `and_then` option printed as the call that applies it directly
// after the expression it transforms: `.map(path)`.
#pragma once

#include "options/postfix_transform.h"
#include "syntax/token.h"

namespace tavelin::codegen {

class PostfixTransform {
 public:
  // Borrows `transform`, which must outlive it.
  explicit PostfixTransform(const options::PostfixTransform& transform) : transform_(&transform) {}

  // `.` and the parentheses at the call site; the word and the path keep
  // their own spans.
  void print(syntax::TokenStream& out) const;

 private:
  const options::PostfixTransform* transform_;
};

}  // namespace tavelin::codegen
