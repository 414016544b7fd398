/*
 * Runs the loops that feed attribute items and body members to a record through an untyped pointer
 * and a forwarder. The forwarder casts the pointer back, so both must be made for the same record
 * type. Errors of single items and members are gathered while the loops go on, whereas input that
 * cannot be walked at all panics or returns early.
 */
#include "options/parse_attribute.h"

#include <string>
#include <utility>
#include <vector>

#include "ast/nested_meta.h"
#include "error/panic.h"

namespace tavelin::options {

Result<void> parse_attr(const syntax::Attribute& attr, void* record, MemberReader<syntax::Meta> nested) {
  const syntax::MetaList* list = attr.meta.list();
  if (!list) panic("Wasn't able to parse: `" + attr.meta.debug() + "`");
  auto items = ast::NestedMeta::parse_meta_list(list->tokens, list->delimiter.close);
  if (!items.ok()) return Error::from_syntax_error(std::move(items).error());
  auto errors = Error::accumulator();
  for (const ast::NestedMeta& item : items.value()) {
    const syntax::Meta* meta = item.meta();
    // The panic comes mid-loop: in `a, "x", b` the item a has already reached the record, and b
    // does not.
    if (!meta) panic("Wasn't able to parse: `" + item.debug() + "`");
    errors.handle(nested(record, *meta));
  }
  return std::move(errors).finish();
}

void parse_tavelin_attrs(const std::vector<syntax::Attribute>& attrs, void* record, MemberReader<syntax::Meta> nested,
                         error::Accumulator& errors) {
  for (const syntax::Attribute& attr : attrs) {
    // Attributes of other names are passed over without an error.
    if (is_tavelin_attribute(attr)) errors.handle(parse_attr(attr, record, nested));
  }
}

void parse_members(const syntax::Body& body, void* record, MemberReader<syntax::Field> field,
                   MemberReader<syntax::Variant> variant, error::Accumulator& errors) {
  switch (body.kind()) {
    case syntax::Body::Kind::Struct:
      for (const syntax::Field& member : body.struct_body()->fields.fields()) errors.handle(field(record, member));
      break;
    case syntax::Body::Kind::Enum:
      for (const syntax::Variant& member : body.enum_body()->variants) errors.handle(variant(record, member));
      break;
    case syntax::Body::Kind::Union:
      // Unions are refused when the record is started.
      panic("internal error: entered unreachable code");
  }
}

}  // namespace tavelin::options
