// The code that reads a list of nested meta items into one list of fields:
// the field locals, the loop over the items with one arm per field, the
// presence checks and the initializers of the returned struct literal.
#pragma once

#include "ast/data.h"
#include "codegen/field.h"
#include "syntax/token.h"

namespace tavelin::codegen {

class FieldsGen {
 public:
  FieldsGen(const ast::Fields<Field>& fields, bool allow_unknown_fields)
      : fields_(&fields), allow_unknown_fields_(allow_unknown_fields) {}

  // Named field lists only.
  syntax::TokenStream declarations() const;
  // `for __item in __items { ... }`: expects `__errors`, `__items` and the
  // field locals in scope.
  syntax::TokenStream core_loop() const;
  // The flatten initializer, then each field's presence check. Named field
  // lists only.
  syntax::TokenStream require_fields() const;
  // Comma-separated, without a trailing comma.
  syntax::TokenStream initializers() const;

 private:
  const ast::Fields<Field>* fields_;
  bool allow_unknown_fields_;
};

// The flatten initializer of the first flattened field of `fields`, with
// every sibling's attribute name, then the presence check of every field.
void print_require_fields(const ast::Fields<Field>& fields, syntax::TokenStream& out);

}  // namespace tavelin::codegen
