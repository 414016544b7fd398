// The code that checks an input's shape when the user's macro runs, printed
// from `supports(...)` as read (options/shape.h).
#pragma once

#include "options/shape.h"
#include "syntax/token.h"

namespace tavelin::codegen {

// `::tavelin::util::ShapeSet::new(vec![...])` of the accepted shapes, in the
// order Named, Tuple, Newtype, Unit. Borrows `shape`.
class ShapeSet {
 public:
  explicit ShapeSet(const options::DataShape& shape) : shape_(&shape) {}
  void print(syntax::TokenStream& out) const;

 private:
  const options::DataShape* shape_;
};

// The local function `__validate_body` that checks a declaration's body.
// Borrows `set`.
class BodyValidator {
 public:
  explicit BodyValidator(const options::DeriveInputShapeSet& set) : set_(&set) {}
  void print(syntax::TokenStream& out) const;

 private:
  const options::DeriveInputShapeSet* set_;
};

}  // namespace tavelin::codegen
