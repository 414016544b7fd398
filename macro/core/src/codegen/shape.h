// The code that checks an input's shape when the user's macro runs, printed
// from `supports(...)` as read (options/shape.h).
#pragma once

#include "codegen/printed.h"
#include "options/shape.h"
#include "syntax/token.h"

namespace tavelin::codegen {

// `::tavelin::util::ShapeSet::new(vec![...])` of the accepted shapes, in the
// order Named, Tuple, Newtype, Unit.
using ShapeSet = Printed<options::DataShape>;
template <>
void ShapeSet::print(syntax::TokenStream& out) const;

// The local function `__validate_body` that checks a declaration's body.
using BodyValidator = Printed<options::DeriveInputShapeSet>;
template <>
void BodyValidator::print(syntax::TokenStream& out) const;

}  // namespace tavelin::codegen
