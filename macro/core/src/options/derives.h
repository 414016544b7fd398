// The derives as the engine knows them, from the one table
// (include/tavelin_derives.def): their numbers and names, and for the
// attribute-reading ones the row their options record and generator follow.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "options/shape.h"
#include "tavelin.h"

namespace tavelin::options {

// Registration-table order; the values are those of the C interface.
enum class Kind {
#define TAVELIN_DERIVE(number, Name, C_NAME) Name = C_NAME,
#include "tavelin_derives.def"
};

inline constexpr size_t kDeriveCount = TAVELIN_DERIVE_COUNT;

inline constexpr std::array<std::string_view, kDeriveCount> kDeriveNames = {
#define TAVELIN_DERIVE(number, Name, C_NAME) #Name,
#include "tavelin_derives.def"
};

namespace detail {
constexpr bool numbered_in_order() {
  size_t next = 0;
  bool in_order = true;
#define TAVELIN_DERIVE(number, Name, C_NAME) in_order = in_order && (number) == next++;
#include "tavelin_derives.def"
  return in_order && next == kDeriveCount;
}
}  // namespace detail
static_assert(detail::numbered_in_order(), "the derives are numbered 0, 1, ... in table order");

// A receiver field filled from the input; `init` is empty for "attrs", whose
// value is the forwarded attributes.
struct ReservedField {
  std::string_view name;
  std::string_view init;
};

namespace detail {
template <Kind K>
constexpr size_t reserved_count() {
  size_t n = 0;
#define TAVELIN_RESERVED(Name, field, init) n += Kind::Name == K;
#include "tavelin_derives.def"
  return n;
}

template <Kind K>
constexpr std::array<ReservedField, reserved_count<K>()> reserved_of() {
  std::array<ReservedField, reserved_count<K>()> out{};
  size_t i = 0;
#define TAVELIN_RESERVED(Name, field, init) \
  if (Kind::Name == K) out[i++] = ReservedField{#field, init};
#include "tavelin_derives.def"
  return out;
}
}  // namespace detail

// The reserved receiver fields of `K`, in the order of the receiver literal.
template <Kind K>
inline constexpr auto kReserved = detail::reserved_of<K>();

// What `supports(...)` is read as on a derive: no such option, the shapes of
// a whole body (`DeriveInputShapeSet`) or of one variant's fields (`DataShape`).
enum class Supports : unsigned char { None, Body, Fields };

// `supports(...)` is not an option of the derive.
struct NoShapes {};

namespace detail {
template <class Shapes>
inline constexpr Supports kSupportsOf = Supports::None;
template <>
inline constexpr Supports kSupportsOf<DeriveInputShapeSet> = Supports::Body;
template <>
inline constexpr Supports kSupportsOf<DataShape> = Supports::Fields;
}  // namespace detail

// What an attribute-reading derive's generator prints (see the table).
struct ReaderRow {
  Kind kind;
  std::string_view trait_path;
  std::string_view method;
  std::string_view param;
  std::string_view input_type;
  std::string_view attrs;
  bool ident_literal;
  bool from_ident;
  bool newtype_delegates;
  const char* tuple_refusal;
  Supports supports;
  std::string_view supports_check;
  std::span<const ReservedField> reserved;

  // The index of the reserved field `name` (compared as an identifier's
  // text, so `r#vis` is `vis`), or nothing.
  template <class Ident>
  std::optional<size_t> find_reserved(const Ident& ident) const {
    for (size_t i = 0; i < reserved.size(); ++i) {
      if (ident == reserved[i].name) return i;
    }
    return std::nullopt;
  }
};

// The attribute-reading derives' rows, in table order: one record type and
// one generator serve them all, reading what differs from the row.
inline constexpr ReaderRow kReaderRows[] = {
#define TAVELIN_READER(Name, Options, method, param, input, attrs, ident_literal, from_ident, newtype, refusal, \
                       ShapesType, check)                                                                       \
  ReaderRow{Kind::Name,                                                                                         \
            "::tavelin::" #Name,                                                                                \
            #method,                                                                                            \
            #param,                                                                                             \
            input,                                                                                              \
            attrs,                                                                                              \
            ident_literal,                                                                                      \
            from_ident,                                                                                         \
            newtype,                                                                                            \
            refusal,                                                                                            \
            detail::kSupportsOf<ShapesType>,                                                                    \
            check,                                                                                              \
            kReserved<Kind::Name>},
#include "tavelin_derives.def"
};

// The most reserved fields a row has.
inline constexpr size_t kMaxReserved = [] {
  size_t most = 0;
  for (const ReaderRow& row : kReaderRows) most = row.reserved.size() > most ? row.reserved.size() : most;
  return most;
}();

// The row of `kind`, or null when it does not read attributes.
constexpr const ReaderRow* reader_row(Kind kind) {
  for (const ReaderRow& row : kReaderRows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

}  // namespace tavelin::options
