// How a record reads its options: each record lists them as (name, reader)
// and `read_option` hands an item to the reader of its name. The reader of an
// option given at most once is its `Slot`'s; an option whose later item
// replaces the earlier value is read by `replace`.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "error/error.h"
#include "error/result.h"
#include "from_meta/from_meta.h"
#include "syntax/attr.h"
#include "syntax/token.h"

namespace tavelin::options {

namespace detail {
// "Duplicate field" at the repeated item: once, not in every slot's reader.
error::Error duplicate_option(const syntax::Meta& item);
}  // namespace detail

// One option given at most once: its value, converted with `FromMeta`, and
// the span of the item that gave it.
template <class T>
class Slot {
 public:
  Slot() = default;
  // Set without an item (inheritance): at the call site.
  Slot& operator=(T value) {
    value_ = std::move(value);
    span_ = syntax::SpanRange::call_site();
    return *this;
  }

  // A repeat is "Duplicate field" at the repeat; a value that does not
  // convert leaves the slot as it was.
  error::Result<void> read(const syntax::Meta& item) {
    if (value_) return detail::duplicate_option(item);
    error::Result<void> read = from_meta::from_meta_into(item, value_);
    if (read.ok()) span_ = syntax::SpanRange(item.span());
    return read;
  }

  explicit operator bool() const { return value_.has_value(); }
  bool has_value() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  template <class U>
  T value_or(U&& fallback) const {
    return value_.value_or(std::forward<U>(fallback));
  }
  const std::optional<T>& value() const { return value_; }
  // Of the item that gave the value; the call site otherwise.
  syntax::SpanRange span() const { return span_; }

  friend bool operator==(const Slot& slot, const std::optional<T>& value) { return slot.value_ == value; }

 private:
  std::optional<T> value_;
  syntax::SpanRange span_ = syntax::SpanRange::call_site();
};

// An option of `Record`: the name it is written by and what reads an item of
// that name into the record.
template <class Record>
struct OptionSlot {
  std::string_view name;
  error::Result<void> (*read)(Record& record, const syntax::Meta& item);
};

namespace detail {
template <class C, class M>
C class_of(M C::*);
template <class T>
struct Unwrapped {
  using type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> {
  using type = T;
};
}  // namespace detail

template <auto Member>
using RecordOf = decltype(detail::class_of(Member));

// The reader of a `Slot` member.
template <auto Member>
error::Result<void> once(RecordOf<Member>& record, const syntax::Meta& item) {
  return (record.*Member).read(item);
}

// The reader of an option that is not checked for repeats: a later item
// replaces the earlier value; one that does not convert leaves it.
template <auto Member>
error::Result<void> replace(RecordOf<Member>& record, const syntax::Meta& item) {
  using Stored = std::remove_cvref_t<decltype(record.*Member)>;
  using Value = typename detail::Unwrapped<Stored>::type;
  if constexpr (!std::is_same_v<Value, Stored>) {
    // An optional member is written in place.
    return from_meta::from_meta_into(item, record.*Member);
  } else {
    std::optional<Value> value;
    error::Result<void> read = from_meta::from_meta_into(item, value);
    if (read.ok()) record.*Member = std::move(*value);
    return read;
  }
}

// The option `item` names, read by its reader; nothing when no option of
// `options` has that name.
template <class Record, size_t N>
std::optional<error::Result<void>> read_option(Record& record, const syntax::Meta& item,
                                               const OptionSlot<Record> (&options)[N]) {
  for (const OptionSlot<Record>& option : options) {
    if (item.path().is_ident(option.name)) return option.read(record, item);
  }
  return std::nullopt;
}

}  // namespace tavelin::options
