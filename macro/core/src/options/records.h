// The options record of each generating derive: the shared container
// (`Core` for FromMeta, `OuterFrom` for the others), the derive's own
// container option `supports`, the receiver fields with reserved names, and
// the derive's own checks of the whole body.
//
// `new_` (the constructor from a parsed declaration) starts the container, reads
// the receiver's `tavelin` attributes and, only when they are clean, the
// body; it gives the complete record or one error holding every problem.
#pragma once

#include <optional>

#include "options/core.h"
#include "options/parse_attribute.h"
#include "options/shape.h"
#include "syntax/ident.h"
#include "syntax/item.h"

namespace tavelin::options {

// Starts `Record` on its container `Base`, then reads the declaration's
// attributes and, if they are clean, its body.
template <class Record, class Base>
Result<Record> read_declaration(const syntax::Declaration& di) {
  Result<Base> base = Base::start(di);
  if (!base.ok()) return base.take_error();
  Result<Record> read = Record::parse_attributes(Record(std::move(base).value()), di.attrs);
  if (!read.ok()) return read;
  return Record::parse_body(std::move(read).value(), di.data);
}

// FromMeta: every field is an option field, and the variants of an enum are read.
class FromMetaOptions : public ParseAttribute<FromMetaOptions>, public ParseData<FromMetaOptions> {
 public:
  Core base;

  explicit FromMetaOptions(Core base) : base(std::move(base)) {}
  static Result<FromMetaOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item) { return base.parse_nested(item); }
  Result<void> parse_field(const syntax::Field& field) { return base.parse_field(field); }
  Result<void> parse_variant(const syntax::Variant& variant) { return base.parse_variant(variant); }
  // The container's check, then: at most one variant may carry `word`.
  void validate_body(error::Accumulator& errors) const;
};

// FromDeriveInput: `supports(...)` of struct and enum shapes; the receiver
// fields "vis", "data" and "generics".
class FdiOptions : public ParseAttribute<FdiOptions>, public ParseData<FdiOptions> {
 public:
  OuterFrom base;
  std::optional<syntax::Ident> vis;
  std::optional<syntax::Ident> generics;
  std::optional<syntax::Ident> data;
  std::optional<DeriveInputShapeSet> supports;

  explicit FdiOptions(OuterFrom base) : base(std::move(base)) {}
  static Result<FdiOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item);
  Result<void> parse_field(const syntax::Field& field);
  Result<void> parse_variant(const syntax::Variant& variant) { return base.parse_variant(variant); }
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }
};

// FromAttributes: refused when it names no attribute to read, unless the
// receiver is a newtype struct.
class FromAttributesOptions : public ParseAttribute<FromAttributesOptions>,
                              public ParseData<FromAttributesOptions> {
 public:
  OuterFrom base;

  explicit FromAttributesOptions(OuterFrom base) : base(std::move(base)) {}
  static Result<FromAttributesOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item) { return base.parse_nested(item); }
  // A list of attributes has no identifier to fill a field "ident" with, so
  // here that field is an ordinary option field; "attrs" is reserved.
  Result<void> parse_field(const syntax::Field& field);
  Result<void> parse_variant(const syntax::Variant& variant) { return base.parse_variant(variant); }
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }

  // A struct of exactly one unnamed field.
  bool is_newtype() const;
};

// FromField: the receiver fields "vis" and "ty".
class FromFieldOptions : public ParseAttribute<FromFieldOptions>, public ParseData<FromFieldOptions> {
 public:
  OuterFrom base;
  std::optional<syntax::Ident> vis;
  std::optional<syntax::Ident> ty;

  explicit FromFieldOptions(OuterFrom base) : base(std::move(base)) {}
  static Result<FromFieldOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item) { return base.parse_nested(item); }
  Result<void> parse_field(const syntax::Field& field);
  Result<void> parse_variant(const syntax::Variant& variant) { return base.parse_variant(variant); }
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }
};

// FromTypeParam: the receiver fields "bounds" and "default".
class FromTypeParamOptions : public ParseAttribute<FromTypeParamOptions>,
                             public ParseData<FromTypeParamOptions> {
 public:
  OuterFrom base;
  std::optional<syntax::Ident> bounds;
  std::optional<syntax::Ident> default_;

  explicit FromTypeParamOptions(OuterFrom base) : base(std::move(base)) {}
  static Result<FromTypeParamOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item) { return base.parse_nested(item); }
  Result<void> parse_field(const syntax::Field& field);
  Result<void> parse_variant(const syntax::Variant& variant) { return base.parse_variant(variant); }
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }
};

// FromVariant: `supports(...)` of one variant's field shapes; the receiver
// fields "discriminant" and "fields". Variants are refused (the provided
// `parse_variant`).
class FromVariantOptions : public ParseAttribute<FromVariantOptions>, public ParseData<FromVariantOptions> {
 public:
  OuterFrom base;
  std::optional<syntax::Ident> discriminant;
  std::optional<syntax::Ident> fields;
  std::optional<DataShape> supports;

  explicit FromVariantOptions(OuterFrom base) : base(std::move(base)) {}
  static Result<FromVariantOptions> new_(const syntax::Declaration& di);

  Result<void> parse_nested(const syntax::Meta& item);
  Result<void> parse_field(const syntax::Field& field);
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }
};

}  // namespace tavelin::options
