// The container options: those every derive accepts (`Core`) and those the
// five attribute-reading derives add (`OuterFrom`, which holds a `Core`).
// Neither is read on its own; each per-derive record contains one.
#pragma once

#include <optional>
#include <vector>

#include "ast/data.h"
#include "options/default_expression.h"
#include "options/forward_attrs.h"
#include "options/input_field.h"
#include "options/parse_attribute.h"
#include "options/postfix_transform.h"
#include "options/slot.h"
#include "syntax/generics.h"
#include "syntax/ident.h"
#include "syntax/item.h"
#include "text/case_rule.h"
#include "util/path_list.h"

namespace tavelin::options {

// An option's value, read by its type's conversion (from_meta/impls.h).
template <class T>
Result<T> convert(const syntax::Meta& item) {
  return from_meta::FromMeta<T>::from_meta(item);
}

class Core : public ParseAttribute<Core>, public ParseData<Core> {
 public:
  syntax::Ident ident;
  syntax::Generics generics;
  // Starts empty in the shape of the body; one record per member read.
  ast::Data<InputVariant, InputField> data;
  // `default`, also set by the outer option `from_ident`.
  Slot<DefaultExpression> default_;
  // `rename_all`: snake_case for an enum, no renaming for a struct, unless given.
  util::CaseRule rename_rule;
  // `map` or `and_then`.
  std::optional<PostfixTransform> post_transform;
  // `bound`: the impl's where predicates, in place of the inferred bounds.
  std::optional<std::vector<syntax::WherePredicate>> bound;
  // Absent counts as false.
  Slot<bool> allow_unknown_fields;

  // Out of line: every record, result and driver holding one would otherwise
  // inline the moves and destruction of all the options.
  Core(Core&&) noexcept;
  ~Core();

  // The receiver's identifier, generics and empty body; a union is refused.
  static Result<Core> start(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item);
  // An option field, inheriting from this container.
  Result<void> parse_field(const syntax::Field& field);
  // A variant of a FromMeta enum, its fields inheriting from this container.
  Result<void> parse_variant(const syntax::Variant& variant);
  // The checks of the body's fields (options/check.h).
  void validate_body(error::Accumulator& errors) const;

 private:
  Core(syntax::Ident ident, syntax::Generics generics, ast::Data<InputVariant, InputField> data);
};

class OuterFrom : public ParseAttribute<OuterFrom> {
 public:
  Core container;
  // The receiver field named "attrs", read by the derive's record.
  std::optional<AttrsField> attrs;
  // `attributes(...)`: the attributes to read.
  util::PathList attr_names;
  std::optional<ForwardAttrsFilter> forward_attrs;
  bool from_ident = false;

  // Out of line, as `Core`'s.
  OuterFrom(OuterFrom&&) noexcept;
  ~OuterFrom();

  static Result<OuterFrom> start(const syntax::Declaration& di);

  // `attributes`, `forward_attrs` and `from_ident`, else the container options.
  Result<void> parse_nested(const syntax::Meta& item);
  void validate_body(error::Accumulator& errors) const { container.validate_body(errors); }

 private:
  explicit OuterFrom(Core container);
};

}  // namespace tavelin::options
