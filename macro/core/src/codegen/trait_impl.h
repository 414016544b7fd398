// The generation context every generator record holds as its `base`: the
// receiver and its body in generator form, with the pieces of the generated
// function that they make (declarations, item loop, presence checks,
// default, initializers, transform) and the type parameters that get the
// impl's bound.
#pragma once

#include <optional>
#include <vector>

#include "ast/data.h"
#include "codegen/default_expression.h"
#include "codegen/errors.h"
#include "codegen/field.h"
#include "codegen/fields_gen.h"
#include "codegen/postfix_transform.h"
#include "codegen/variant.h"
#include "quote/quote.h"
#include "syntax/generics.h"
#include "syntax/ident.h"
#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::options {
class Core;
}

namespace tavelin::codegen {

class TraitImpl {
 public:
  const syntax::Ident* ident = nullptr;
  // With the where clause, as declared.
  const syntax::Generics* generics = nullptr;
  ast::Data<Variant, Field> data = ast::Data<Variant, Field>::Enum({});
  // At container level only `Explicit` or `Trait`.
  std::optional<DefaultExpression> default_;
  std::optional<PostfixTransform> post_transform;
  bool allow_unknown_fields = false;
  // The container's `bound`: when given, the impl's where clause gets these
  // predicates instead of the bounds inferred from the fields.
  const std::vector<syntax::WherePredicate>* bound = nullptr;

  // Borrows from `core`, which must outlive it.
  static TraitImpl from(const options::Core& core);

  // The type parameters that a field read from options and not skipped, in a
  // variant not skipped, mentions (its type's; not its conversion, default or
  // transform paths): they get the impl's bound. In declaration order.
  std::vector<syntax::Ident> used_type_params() const;

  ErrorDeclaration declare_errors() const { return ErrorDeclaration(); }
  ErrorCheck check_errors() const { return ErrorCheck(); }

  // The pieces borrow this, which must outlive them.
  // Nothing for an enum.
  quote::Piece local_declarations() const;
  // Nothing for an enum.
  quote::Piece require_fields() const;
  // Panics for an enum.
  FieldsGen make_field_ctx() const;
  quote::Piece core_loop() const;
  quote::Piece initializers() const;
  // `let __default: Self = ...;` with a container default, else nothing.
  syntax::TokenStream fallback_decl() const;
  // `.map(f)` or `.and_then(f)`, when the container has one.
  std::optional<syntax::TokenStream> post_transform_call() const;
};

// The container default in generator form; borrows from `core`.
std::optional<DefaultExpression> as_codegen_default(const options::Core& core);

// The identifier an optional record field holds, or null.
const syntax::Ident* slot(const std::optional<syntax::Ident>& field);

// `generics` with `bound` added as the last bound of each type parameter in
// `applies_to`, in declaration order; nothing else changes.
syntax::Generics compute_impl_bounds(const syntax::Path& bound, syntax::Generics generics,
                                     const std::vector<syntax::Ident>& applies_to);
// `generics` with `predicates` appended to its where clause (made when there
// is none).
syntax::Generics add_where_predicates(syntax::Generics generics, const std::vector<syntax::WherePredicate>& predicates);

}  // namespace tavelin::codegen
