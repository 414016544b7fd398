#include "options/records.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "from_meta/impls.h"

namespace tavelin::options {

namespace {

// One reserved receiver field name and the slot its identifier goes to.
struct Reserved {
  std::string_view name;
  std::optional<syntax::Ident>* slot;
};

// Fills the slot of the first reserved name the field bears (exactly, so
// unnamed fields never match) and reports whether there was one. A reserved
// field is filled from the input: its attributes are not read.
bool take_reserved(const syntax::Field& field, std::initializer_list<Reserved> names) {
  if (!field.ident) return false;
  for (const Reserved& reserved : names) {
    if (*field.ident == reserved.name) {
      *reserved.slot = *field.ident;
      return true;
    }
  }
  return false;
}

// `supports(...)` read as `Shapes`, replacing an earlier list.
template <class Shapes>
Result<void> read_supports(std::optional<Shapes>& slot, const syntax::Meta& item) {
  Result<Shapes> shapes = from_meta::FromMeta<Shapes>::from_meta(item);
  if (!shapes.ok()) return shapes.take_error();
  slot = std::move(shapes).value();
  return {};
}

}  // namespace

// FromMeta ----------------------------------------------------------------

Result<FromMetaOptions> FromMetaOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromMetaOptions, Core>(di);
}

void FromMetaOptions::validate_body(error::Accumulator& errors) const {
  base.validate_body(errors);
  if (!base.data.is_enum()) return;
  // `word = false` counts too, and so does a skipped variant.
  std::vector<const InputVariant*> words;
  for (const InputVariant& variant : base.data.variants()) {
    if (variant.word) words.push_back(&variant);
  }
  if (words.size() < 2) return;
  for (const InputVariant* variant : words) {
    errors.push(Error::custom("`#[tavelin(word)]` can only be applied to one variant").with_span(variant->word->span()));
  }
}

// FromDeriveInput ---------------------------------------------------------

Result<FdiOptions> FdiOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FdiOptions, OuterFrom>(di);
}

Result<void> FdiOptions::parse_nested(const syntax::Meta& item) {
  if (item.path().is_ident("supports")) return read_supports(supports, item);
  return base.parse_nested(item);
}

Result<void> FdiOptions::parse_field(const syntax::Field& field) {
  if (take_reserved(field, {{"vis", &vis}, {"data", &data}, {"generics", &generics}})) return {};
  return base.parse_field(field);
}

// FromAttributes ----------------------------------------------------------

Result<FromAttributesOptions> FromAttributesOptions::new_(const syntax::Declaration& di) {
  Result<FromAttributesOptions> read = read_declaration<FromAttributesOptions, OuterFrom>(di);
  if (!read.ok()) return read;
  // Forwarding alone collects too: only a receiver that neither reads nor
  // forwards anything is refused.
  const OuterFrom& outer = read.value().base;
  bool forwards = outer.attrs && outer.forward_attrs && !outer.forward_attrs->is_empty();
  if (!read.value().is_newtype() && outer.attr_names.empty() && !forwards) {
    return Error::custom("FromAttributes without attributes collects nothing");
  }
  return read;
}

Result<void> FromAttributesOptions::parse_field(const syntax::Field& field) {
  if (field.ident && *field.ident == "ident") return base.container.parse_field(field);
  return base.parse_field(field);
}

bool FromAttributesOptions::is_newtype() const {
  const auto& data = base.container.data;
  return data.is_struct() && data.struct_fields().is_newtype();
}

// FromField ---------------------------------------------------------------

Result<FromFieldOptions> FromFieldOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromFieldOptions, OuterFrom>(di);
}

Result<void> FromFieldOptions::parse_field(const syntax::Field& field) {
  if (take_reserved(field, {{"vis", &vis}, {"ty", &ty}})) return {};
  return base.parse_field(field);
}

// FromTypeParam -----------------------------------------------------------

Result<FromTypeParamOptions> FromTypeParamOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromTypeParamOptions, OuterFrom>(di);
}

Result<void> FromTypeParamOptions::parse_field(const syntax::Field& field) {
  if (take_reserved(field, {{"bounds", &bounds}, {"default", &default_}})) return {};
  return base.parse_field(field);
}

// FromVariant -------------------------------------------------------------

Result<FromVariantOptions> FromVariantOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromVariantOptions, OuterFrom>(di);
}

Result<void> FromVariantOptions::parse_nested(const syntax::Meta& item) {
  if (item.path().is_ident("supports")) return read_supports(supports, item);
  return base.parse_nested(item);
}

Result<void> FromVariantOptions::parse_field(const syntax::Field& field) {
  if (take_reserved(field, {{"discriminant", &discriminant}, {"fields", &fields}})) return {};
  return base.parse_field(field);
}

}  // namespace tavelin::options
