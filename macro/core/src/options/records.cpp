#include "options/records.h"

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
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
  if (!attrs.ok()) return attrs;
  auto errors = Error::accumulator();
  parse_members(di.data, record, field, variant, errors);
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

template <Kind K>
ReaderOptions<K>::ReaderOptions(OuterFrom base) : base(std::move(base)) {}
template <Kind K>
ReaderOptions<K>::ReaderOptions(ReaderOptions&&) noexcept = default;
template <Kind K>
ReaderOptions<K>::~ReaderOptions() = default;

template <Kind K>
Result<ReaderOptions<K>> ReaderOptions<K>::new_(const syntax::Declaration& di) {
  Result<ReaderOptions> read = read_declaration<ReaderOptions, OuterFrom>(di);
  if (!read.ok()) return read;
  // Made only when everything else is clean.
  if constexpr (K == Kind::FromAttributes) {
    Result<void> collects = check_collects(read.value().base);
    if (!collects.ok()) return collects.take_error();
  }
  refuse_tuple_fields(read.value().base.container, row);
  return read;
}

template <Kind K>
Result<void> ReaderOptions<K>::parse_nested(const syntax::Meta& item) {
  if constexpr (!std::is_same_v<Shapes, NoShapes>) {
    // A later list replaces the earlier.
    static constexpr OptionSlot<ReaderOptions> kOptions[] = {{"supports", replace<&ReaderOptions::supports>}};
    if (auto read = read_option(*this, item, kOptions)) return std::move(*read);
  }
  return base.parse_nested(item);
}

namespace {

// The parts of the readers' records that do not depend on the derive, over
// the row and the reserved slots, compiled once.
Result<void> read_reader_field(const ReaderRow& row, std::span<std::optional<syntax::Ident>> reserved, OuterFrom& base,
                               const syntax::Field& field) {
  // Unnamed fields never match.
  std::optional<size_t> index = field.ident ? row.find_reserved(*field.ident) : std::nullopt;
  if (!index) return base.container.parse_field(field);
  if (row.reserved[*index].name != "attrs") {
    reserved[*index] = *field.ident;
    return {};
  }
  Result<AttrsField> read = AttrsField::from_field(field);
  if (!read.ok()) return read.take_error();
  base.attrs = std::move(read).value();
  return {};
}

const syntax::Ident* find_reader_field(const ReaderRow& row, std::span<const std::optional<syntax::Ident>> reserved,
                                       std::string_view name) {
  for (size_t i = 0; i < reserved.size(); ++i) {
    if (row.reserved[i].name == name) return reserved[i] ? &*reserved[i] : nullptr;
  }
  return nullptr;
}

}  // namespace

template <Kind K>
Result<void> ReaderOptions<K>::parse_field(const syntax::Field& field) {
  return read_reader_field(row, reserved, base, field);
}

template <Kind K>
const syntax::Ident* ReaderOptions<K>::reserved_field(std::string_view name) const {
  return find_reader_field(row, reserved, name);
}

#define TAVELIN_READER(Name, ...) template class ReaderOptions<Kind::Name>;
#include "tavelin_derives.def"

}  // namespace tavelin::options
