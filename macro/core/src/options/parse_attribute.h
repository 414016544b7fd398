// How every options record is filled: first the `tavelin` attributes of the
// thing it describes, item by item (`ParseAttribute`), then, for the records
// of a whole declaration, the body member by member and a check of the whole
// (`ParseData`).
//
// Both are CRTP bases: a record derives from them and declares the
// operations it defines; the provided operations call the record's through
// its own type, so an operation the record declares hides the provided one
// (as `Core::parse_variant` hides the refusal).
//
//   ParseAttribute<R>: provided `parse_attributes`; R defines
//     `Result<void> parse_nested(const syntax::Meta&)`.
//   ParseData<R>: provided `parse_body` and `parse_variant` (refuses);
//     R defines `Result<void> parse_field(const syntax::Field&)` and
//     `void validate_body(error::Accumulator&) const`.
#pragma once

#include <concepts>
#include <vector>

#include "error/accumulator.h"
#include "error/error.h"
#include "error/result.h"
#include "options/check.h"
#include "syntax/attr.h"
#include "syntax/item.h"

namespace tavelin::options {

using error::Error;
using error::Result;

// The attribute's path is exactly `tavelin`: no leading `::`, one segment,
// no arguments. `#[::tavelin(..)]` and `#[tavelin::x(..)]` are someone else's.
inline bool is_tavelin_attribute(const syntax::Attribute& attr) { return attr.path().is_ident("tavelin"); }

template <class R>
concept NestedParser = requires(R& record, const syntax::Meta& item) {
  { record.parse_nested(item) } -> std::same_as<Result<void>>;
};

// The readers below are written once, for every record: the record comes in
// as an untyped pointer with the typed operation that acts on it, so that
// each record instantiates only that thin forwarder.
template <class Arg>
using MemberReader = Result<void> (*)(void* record, const Arg& member);

// Applies one `tavelin` attribute to the record. Not a list, or a literal
// among its items: the derive cannot go on and panics. Tokens that do not
// split into items: the parser's error, and none of the items is applied.
// Otherwise every item goes to `nested`, and all their errors come back
// together.
Result<void> parse_attr(const syntax::Attribute& attr, void* record, MemberReader<syntax::Meta> nested);

// Every `tavelin` attribute in source order, each acting on the record as the
// earlier ones left it, into `errors`.
void parse_tavelin_attrs(const std::vector<syntax::Attribute>& attrs, void* record, MemberReader<syntax::Meta> nested,
                         error::Accumulator& errors);

// Every field or variant in declaration order (a failing member is not
// stored and stops nothing), into `errors`.
void parse_members(const syntax::Body& body, void* record, MemberReader<syntax::Field> field,
                   MemberReader<syntax::Variant> variant, error::Accumulator& errors);

// The typed operations the loops above call.
template <class R>
Result<void> nested_of(void* record, const syntax::Meta& item) {
  return static_cast<R*>(record)->parse_nested(item);
}
template <class R>
Result<void> field_of(void* record, const syntax::Field& field) {
  return static_cast<R*>(record)->parse_field(field);
}
template <class R>
Result<void> variant_of(void* record, const syntax::Variant& variant) {
  return static_cast<R*>(record)->parse_variant(variant);
}

template <NestedParser R>
Result<void> parse_attr(const syntax::Attribute& attr, R& record) {
  return parse_attr(attr, &record,
                    [](void* r, const syntax::Meta& item) { return static_cast<R*>(r)->parse_nested(item); });
}

template <class Derived>
struct ParseAttribute {
  // Every `tavelin` attribute in source order, each acting on the record as
  // the earlier ones left it; the record, or the errors of all of them.
  static Result<Derived> parse_attributes(Derived record, const std::vector<syntax::Attribute>& attrs) {
    auto errors = Error::accumulator();
    parse_tavelin_attrs(attrs, &record, nested_of<Derived>, errors);
    return std::move(errors).finish_with(std::move(record));
  }
};

template <class Derived>
struct ParseData {
  // Every field or variant in declaration order (a failing member is not
  // stored and stops nothing), then `validate_body` over what was stored;
  // the record, or the errors of the members and of the check.
  static Result<Derived> parse_body(Derived record, const syntax::Body& body) {
    auto errors = Error::accumulator();
    parse_members(body, &record, field_of<Derived>, variant_of<Derived>, errors);
    record.validate_body(errors);
    return std::move(errors).finish_with(std::move(record));
  }

  // Records that do not read enum variants refuse each one at its span.
  Result<void> parse_variant(const syntax::Variant& variant) { return refuse_variant(variant); }
};

}  // namespace tavelin::options
