// The generator view of one field read from options, and the fragments of
// generated code printed for it: its local, its arm in the item loop, the
// conversion of a flattened field's gathered items, its presence check and
// its initializer in the returned value.
//
// The fragments rely on the generated function laying them out in this
// order: the accumulator `__errors`, the declarations, the item loop (which
// binds the current meta item to `__inner`), the flatten initializer, the
// presence checks, the error check, the receiver's default `__default`, and
// the struct literal with the initializers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codegen/default_expression.h"
#include "codegen/postfix_transform.h"
#include "syntax/ident.h"
#include "syntax/path.h"
#include "syntax/types.h"

namespace tavelin::options {
class InputField;
}
namespace tavelin::ast {
template <class T>
class Fields;
}

namespace tavelin::codegen {

class Field;
class MatchArm;
class CheckMissing;
class FlattenInitializer;

namespace field {

// `let mut #ident: (bool, Option<#ty>) = (false, None);`, or the collection
// of a multiple field; a flattened field also declares `__flatten`.
class Declaration {
 public:
  explicit Declaration(const Field& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Field* field_;
};

// `#ident: ...` in the returned struct literal, without a trailing comma.
class Initializer {
 public:
  explicit Initializer(const Field& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Field* field_;
};

}  // namespace field

// The generated local that holds a field's value: the field's name at its
// place, with the generator's hygiene, so that a user's path of the same name
// (a `with` or `default` function) still reaches the user's item.
syntax::Ident local_for(const syntax::Ident& field);

class Field {
 public:
  // Names the field of the struct literal.
  const syntax::Ident* ident = nullptr;
  // Names the generated local.
  syntax::Ident local;
  // The name the field is written by inside attributes.
  std::string name_in_attr;
  // `name_in_attr` as a string literal at the call site, made once for the
  // several places that print it.
  syntax::Token name_literal;
  const syntax::Type* ty = nullptr;
  std::optional<DefaultExpression> default_expression;
  // The user's `with`; without one, `::tavelin::FromMeta::from_meta` at the
  // type's first span, printed when needed rather than held by every field.
  const syntax::Path* with = nullptr;
  syntax::Span conversion_span;
  bool skip = false;
  std::optional<PostfixTransform> post_transform;
  bool multiple = false;
  bool flatten = false;

  // The conversion the field's item goes through, and where its tokens sit.
  void print_with(syntax::TokenStream& out) const;
  syntax::Span with_span() const;

  // The attribute name's literal, or nothing for a skipped or flattened
  // field: the names offered for an unknown one.
  const syntax::Token* as_name() const;

  field::Declaration as_declaration() const { return field::Declaration(*this); }
  MatchArm as_match() const;
  field::Initializer as_initializer() const { return field::Initializer(*this); }
  CheckMissing as_presence_check() const;
  // `parent_field_names`: the siblings' name literals, comma-separated.
  FlattenInitializer as_flatten_initializer(syntax::TokenStream parent_field_names) const;
};

// The generator view of an option field: borrows from `field`, which must
// outlive it.
Field as_codegen_field(const options::InputField& field);
// The views of every field of a list, in its style (one loop for structs and
// variants alike).
ast::Fields<Field> as_codegen_fields(const ast::Fields<options::InputField>& fields);
std::optional<DefaultExpression> as_codegen_default(const options::InputField& field);

// The field's arm in the item loop; nothing for a skipped or flattened field.
class MatchArm {
 public:
  explicit MatchArm(const Field& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Field* field_;
};

// Converts the items no other field claimed into the flattened field, with
// the siblings' names as further suggestions for unknown ones.
class FlattenInitializer {
 public:
  FlattenInitializer(const Field& field, syntax::TokenStream parent_field_names)
      : field(&field), parent_field_names(std::move(parent_field_names)) {}
  void print(syntax::TokenStream& out) const;

  const Field* field;
  syntax::TokenStream parent_field_names;
};

// An unmet field takes its type's fallback, or is reported missing; nothing
// for a multiple field or one with a default.
class CheckMissing {
 public:
  explicit CheckMissing(const Field& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Field* field_;
};

}  // namespace tavelin::codegen
