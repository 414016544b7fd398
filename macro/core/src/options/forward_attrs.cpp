/*
 * Reads the options of the receiver field "attrs" and the name list of `forward_attrs`, passing
 * conversion errors back to the caller.
 */
#include "options/forward_attrs.h"

#include "from_meta/impls.h"

namespace tavelin::options {

Result<AttrsField> AttrsField::from_field(const syntax::Field& field) {
  // Refused before the dereference below, which needs an identifier; a tuple field has none.
  if (!field.ident) return Error::custom("attributes receiver must be named field").with_span(field);
  return parse_attributes(AttrsField(*field.ident), field.attrs);
}

Result<void> AttrsField::parse_nested(const syntax::Meta& item) {
  static constexpr OptionSlot<AttrsField> kOptions[] = {{"with", once<&AttrsField::with>}};
  if (auto read = read_option(*this, item, kOptions)) return std::move(*read);
  // The one option of this record, so the one whose near misses are worth a
  // suggestion.
  return Error::unknown_field_path_with_alts(item.path(), {"with"}).with_span(item);
}

}  // namespace tavelin::options

namespace tavelin::from_meta {

Result<options::ForwardAttrsFilter> FromMeta<options::ForwardAttrsFilter>::from_list(
    std::span<const ast::NestedMeta> items) {
  Result<util::PathList> names = FromMeta<util::PathList>::from_list(items);
  if (!names.ok()) return names.take_error();
  // An empty list of names still gives Only, so is_empty() is true, whereas the bare word gives
  // All.
  return options::ForwardAttrsFilter::only(std::move(names).value());
}

}  // namespace tavelin::from_meta
