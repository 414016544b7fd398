// The options of one receiver field read from attribute items (an option
// field), and of one variant of a FromMeta enum: first the member's own
// `tavelin` items, then what it inherits from the container.
#pragma once

#include <optional>
#include <string>

#include "ast/data.h"
#include "options/check.h"
#include "options/default_expression.h"
#include "options/parse_attribute.h"
#include "options/postfix_transform.h"
#include "options/slot.h"
#include "syntax/ident.h"
#include "syntax/item.h"
#include "syntax/path.h"
#include "syntax/types.h"
#include "util/flag.h"
#include "util/spanned_value.h"

namespace tavelin::options {

class Core;

// The reader of `map` and `and_then`, which share one transform (for the
// container's and a field's).
template <auto Member>
Result<void> read_transform(RecordOf<Member>& record, const syntax::Meta& item);

class InputField : public ParseAttribute<InputField> {
 public:
  // A field without identifier is "__unnamed" at the call site.
  syntax::Ident ident;
  syntax::Type ty;
  // The name the field is written by inside attribute items; always present
  // after inheritance.
  Slot<std::string> attr_name;
  Slot<DefaultExpression> default_;
  Slot<syntax::Path> with;
  Slot<util::SpannedValue<bool>> skip;
  std::optional<PostfixTransform> post_transform;
  Slot<bool> multiple;
  Slot<util::Flag> flatten;

  // Every option absent.
  InputField(syntax::Ident ident, syntax::Type ty) : ident(std::move(ident)), ty(std::move(ty)) {}
  // Out of line: every vector, result and record holding fields would
  // otherwise inline each option's move and destruction.
  InputField(InputField&&) noexcept;
  ~InputField();

  // The field's own `tavelin` attributes, then, with a container, what it
  // inherits. The errors of its attributes skip the inheritance.
  static Result<InputField> from_field(const syntax::Field& field, const Core* container);
  // The name by the container's case rule unless renamed; the container's
  // default, or the standard one of a skipped field. In place: the record
  // is large, and each move of it is code and time.
  void inherit(const Core& container);
  Result<void> parse_nested(const syntax::Meta& item);

  bool is_skipped() const { return skip && **skip; }
};

class InputVariant : public ParseAttribute<InputVariant> {
 public:
  syntax::Ident ident;
  // From `rename`; always present after inheritance.
  Slot<std::string> attr_name;
  ast::Fields<InputField> data;
  Slot<bool> skip;
  // Unit variants only.
  Slot<util::SpannedValue<bool>> word;
  // Set by no variant option: the container's, after inheritance.
  std::optional<bool> allow_unknown_fields;

  InputVariant(syntax::Ident ident, ast::Fields<InputField> data) : ident(std::move(ident)), data(std::move(data)) {}
  // Out of line, as `InputField`'s.
  InputVariant(InputVariant&&) noexcept;
  ~InputVariant();

  // The variant's own `tavelin` attributes, then its fields in order (the
  // first that fails ends the variant), then the inheritance.
  static Result<InputVariant> from_variant(const syntax::Variant& variant, const Core* container);
  // The name by the container's case rule unless renamed, and its
  // `allow_unknown_fields`; in place, as a field's.
  void inherit(const Core& container);
  Result<void> parse_nested(const syntax::Meta& item);
};

}  // namespace tavelin::options
