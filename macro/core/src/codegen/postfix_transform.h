// A `map` or `and_then` option printed as the call that applies it directly
// after the expression it transforms: `.map(path)`. `.` and the parentheses
// are at the call site; the word and the path keep their own spans.
#pragma once

#include "codegen/printed.h"
#include "options/postfix_transform.h"
#include "syntax/token.h"

namespace tavelin::codegen {

using PostfixTransform = Printed<options::PostfixTransform>;
template <>
void PostfixTransform::print(syntax::TokenStream& out) const;

}  // namespace tavelin::codegen
