/*
 * Reads a derive's receiver declaration into its options record. Both `new_` functions go through
 * `read_declaration`, which starts the container and hands the record, as a `void*` with its
 * reader functions, to `read_members`. Attributes come first; members and the whole-body checks
 * follow only if the attributes gave no error. `ReaderOptions` takes its behaviour from the row it
 * points to, so the row must outlive the record.
 */
#include "options/records.h"

#include <optional>
#include <string_view>
#include <utility>

#include "from_meta/impls.h"
#include "options/check.h"

namespace tavelin::options {

Result<void> detail::read_members(const syntax::Declaration& di, void* record, MemberReader<syntax::Meta> nested,
                                  MemberReader<syntax::Field> field, MemberReader<syntax::Variant> variant,
                                  void (*validate_body)(const void* record, error::Accumulator& errors)) {
  auto attr_errors = Error::accumulator();
  parse_tavelin_attrs(di.attrs, record, nested, attr_errors);
  Result<void> attrs = std::move(attr_errors).finish();
  // Attribute errors end the read here, so members are not read against a half-read set of
  // options.
  if (!attrs.ok()) return attrs;
  auto errors = Error::accumulator();
  parse_members(di.data, record, field, variant, errors);
  // Runs even when `parse_members` has recorded errors, so it may see a partly filled record; its
  // errors join theirs in one report.
  validate_body(record, errors);
  return std::move(errors).finish();
}

// FromMeta ----------------------------------------------------------------

Result<FromMetaOptions> FromMetaOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromMetaOptions, Core>(di);
}

void FromMetaOptions::validate_body(error::Accumulator& errors) const {
  base.validate_body(errors);
  check_one_word(base, errors);
}

// The attribute readers -------------------------------------------------

ReaderOptions::ReaderOptions(const ReaderRow& row, OuterFrom base) : row(&row), base(std::move(base)) {}
ReaderOptions::ReaderOptions(ReaderOptions&&) noexcept = default;
ReaderOptions::~ReaderOptions() = default;

Result<ReaderOptions> ReaderOptions::new_(const ReaderRow& row, const syntax::Declaration& di) {
  Result<ReaderOptions> read = read_declaration<ReaderOptions, OuterFrom>(di, row);
  if (!read.ok()) return read;
  // Made only when everything else is clean.
  if (row.kind == Kind::FromAttributes) {
    Result<void> collects = check_collects(read.value().base);
    if (!collects.ok()) return collects.take_error();
  }
  refuse_tuple_fields(read.value().base.container, row);
  return read;
}

Result<void> ReaderOptions::parse_nested(const syntax::Meta& item) {
  // A later list replaces the earlier.
  static constexpr OptionSlot<ReaderOptions> kBody[] = {{"supports", replace<&ReaderOptions::supports>}};
  static constexpr OptionSlot<ReaderOptions> kFields[] = {{"supports", replace<&ReaderOptions::field_shapes>}};
  std::optional<Result<void>> read;
  if (row->supports == Supports::Body) read = read_option(*this, item, kBody);
  if (row->supports == Supports::Fields) read = read_option(*this, item, kFields);
  // A set result, error or not, ends the search; unset means the row has no `supports` or the item
  // names another option.
  if (read) return std::move(*read);
  return base.parse_nested(item);
}

Result<void> ReaderOptions::parse_field(const syntax::Field& field) {
  // Unnamed fields never match.
  std::optional<size_t> index = field.ident ? row->find_reserved(*field.ident) : std::nullopt;
  if (!index) return base.container.parse_field(field);
  if (row->reserved[*index].name != "attrs") {
    // Kept at the row's own index, which `reserved_field` relies on.
    reserved[*index] = *field.ident;
    return {};
  }
  Result<AttrsField> read = AttrsField::from_field(field);
  if (!read.ok()) return read.take_error();
  base.attrs = std::move(read).value();
  return {};
}

// Null when the row does not reserve the name, when the receiver lacks the field, and for "attrs",
// which is stored elsewhere. The pointer is into this record, so moving or destroying the record
// ends its use.
const syntax::Ident* ReaderOptions::reserved_field(std::string_view name) const {
  for (size_t i = 0; i < row->reserved.size(); ++i) {
    if (row->reserved[i].name == name) return reserved[i] ? &*reserved[i] : nullptr;
  }
  return nullptr;
}

}  // namespace tavelin::options
