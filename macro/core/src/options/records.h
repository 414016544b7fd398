// The options record of each generating derive: the shared container
// (`Core` for FromMeta, `OuterFrom` for the others), the derive's own
// container option `supports`, the receiver fields with reserved names, and
// the derive's own checks of the whole body.
//
// `new_` (the constructor from a parsed declaration) starts the container, reads
// the receiver's `tavelin` attributes and, only when they are clean, the
// body; it gives the complete record or one error holding every problem.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "options/core.h"
#include "options/derives.h"
#include "options/parse_attribute.h"
#include "options/shape.h"
#include "syntax/ident.h"
#include "syntax/item.h"

namespace tavelin::options {

namespace detail {

// The declaration's attributes and, if they are clean, its members and the
// checks over them, read into `record`: the part of `read_declaration` that is
// the same for every record, compiled once.
Result<void> read_members(const syntax::Declaration& di, void* record, MemberReader<syntax::Meta> nested,
                          MemberReader<syntax::Field> field, MemberReader<syntax::Variant> variant,
                          void (*validate_body)(const void* record, error::Accumulator& errors));

template <class R>
void validate_body_of(const void* record, error::Accumulator& errors) {
  static_cast<const R*>(record)->validate_body(errors);
}

}  // namespace detail

// Starts `Record` on its container `Base` (after `args`, which come first
// in its constructor), then reads the declaration's attributes and, if they
// are clean, its body.
template <class Record, class Base, class... Args>
Result<Record> read_declaration(const syntax::Declaration& di, const Args&... args) {
  Result<Base> base = Base::start(di);
  if (!base.ok()) return base.take_error();
  // Read in place: the record is large, and moved only into the result.
  Record record(args..., std::move(base).value());
  Result<void> read = detail::read_members(di, &record, nested_of<Record>, field_of<Record>, variant_of<Record>,
                                           detail::validate_body_of<Record>);
  if (!read.ok()) return read.take_error();
  return Result<Record>(std::move(record));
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
  // The container's checks, then the one-`word` rule.
  void validate_body(error::Accumulator& errors) const;
};

// The attribute-reading derives' record: one type for all of them, reading
// what differs from the derive's row: the outer container, the reserved
// receiver fields and, where the row has it, `supports(...)`. Variants are
// refused (the provided `parse_variant`).
class ReaderOptions : public ParseAttribute<ReaderOptions>, public ParseData<ReaderOptions> {
 public:
  const ReaderRow* row;
  OuterFrom base;
  // The identifier of each reserved field the receiver has, in the row's
  // order (only the row's first ones are used); "attrs" is read into
  // `base.attrs` instead.
  std::array<std::optional<syntax::Ident>, kMaxReserved> reserved;
  // `supports(...)` as a body's shapes (`Supports::Body`) or as a variant's
  // fields' (`Supports::Fields`).
  std::optional<DeriveInputShapeSet> supports;
  std::optional<DataShape> field_shapes;

  ReaderOptions(const ReaderRow& row, OuterFrom base);
  ReaderOptions(ReaderOptions&&) noexcept;
  ~ReaderOptions();
  static Result<ReaderOptions> new_(const ReaderRow& row, const syntax::Declaration& di);

  // `supports` where the row has it, else the outer options.
  Result<void> parse_nested(const syntax::Meta& item);
  // A reserved field is filled from the input (its attributes are not read);
  // every other field is an option field.
  Result<void> parse_field(const syntax::Field& field);
  void validate_body(error::Accumulator& errors) const { base.validate_body(errors); }

  // The receiver's reserved field `name`, or null when it has none.
  const syntax::Ident* reserved_field(std::string_view name) const;
};

// The record of one derive by its table name: `FdiOptions::new_(di)`.
template <Kind K>
struct ReaderOf {
  static Result<ReaderOptions> new_(const syntax::Declaration& di) { return ReaderOptions::new_(*reader_row(K), di); }
};

#define TAVELIN_READER(Name, Options, ...) using Options = ReaderOf<Kind::Name>;
#include "tavelin_derives.def"

}  // namespace tavelin::options
