// The code that reads a list of nested meta items into one list of fields:
// the field locals, the loop over the items with one arm per field, the
// presence checks and the initializers of the returned struct literal.
#pragma once

#include "ast/data.h"
#include "codegen/field.h"
#include "quote/quote.h"
#include "syntax/token.h"

namespace tavelin::codegen {

class FieldsGen {
 public:
  FieldsGen(const ast::Fields<Field>& fields, bool allow_unknown_fields)
      : fields_(&fields), allow_unknown_fields_(allow_unknown_fields) {}

  // Each piece borrows the fields, which must outlive it.
  // Named field lists only.
  quote::Piece declarations() const;
  // `for __item in __items { ... }`: expects `__errors`, `__items` and the
  // field locals in scope.
  quote::Piece core_loop() const;
  // The flatten initializer, then each field's presence check. Named field
  // lists only.
  quote::Piece require_fields() const;
  // Comma-separated, without a trailing comma.
  quote::Piece initializers() const;

 private:
  void print_core_loop(syntax::TokenStream& out) const;

  const ast::Fields<Field>* fields_;
  bool allow_unknown_fields_;
};

// The flatten initializer of the first flattened field of `fields`, with
// every sibling's attribute name, then the presence check of every field.
void print_require_fields(const ast::Fields<Field>& fields, syntax::TokenStream& out);

}  // namespace tavelin::codegen
