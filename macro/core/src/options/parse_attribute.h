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
#include <string>
#include <utility>
#include <vector>

#include "ast/nested_meta.h"
#include "error/accumulator.h"
#include "error/error.h"
#include "error/panic.h"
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

// Applies one `tavelin` attribute to `record`. Not a list, or a literal
// among its items: the derive cannot go on and panics. Tokens that do not
// split into items: the parser's error, and none of the items is applied.
// Otherwise every item goes to `parse_nested`, and all their errors come back
// together.
template <NestedParser R>
Result<void> parse_attr(const syntax::Attribute& attr, R& record) {
  const syntax::MetaList* list = attr.meta.list();
  if (!list) panic("Wasn't able to parse: `" + attr.meta.debug() + "`");
  auto items = ast::NestedMeta::parse_meta_list(list->tokens, list->delimiter.close);
  if (!items.ok()) return Error::from_syntax_error(std::move(items).error());
  auto errors = Error::accumulator();
  for (const ast::NestedMeta& item : items.value()) {
    const syntax::Meta* meta = item.meta();
    if (!meta) panic("Wasn't able to parse: `" + item.debug() + "`");
    errors.handle(record.parse_nested(*meta));
  }
  return std::move(errors).finish();
}

template <class Derived>
struct ParseAttribute {
  // Every `tavelin` attribute in source order, each acting on the record as
  // the earlier ones left it; the record, or the errors of all of them.
  static Result<Derived> parse_attributes(Derived record, const std::vector<syntax::Attribute>& attrs) {
    auto errors = Error::accumulator();
    for (const syntax::Attribute& attr : attrs) {
      if (is_tavelin_attribute(attr)) errors.handle(parse_attr(attr, record));
    }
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
    switch (body.kind()) {
      case syntax::Body::Kind::Struct:
        for (const syntax::Field& field : body.struct_body()->fields.fields()) {
          errors.handle(record.parse_field(field));
        }
        break;
      case syntax::Body::Kind::Enum:
        for (const syntax::Variant& variant : body.enum_body()->variants) {
          errors.handle(record.parse_variant(variant));
        }
        break;
      case syntax::Body::Kind::Union:
        // Unions are refused when the record is started.
        panic("internal error: entered unreachable code");
    }
    record.validate_body(errors);
    return std::move(errors).finish_with(std::move(record));
  }

  // Records that do not read enum variants refuse each one at its span.
  Result<void> parse_variant(const syntax::Variant& variant) { return refuse_variant(variant); }
};

}  // namespace tavelin::options
