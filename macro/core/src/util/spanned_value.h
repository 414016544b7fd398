// An option value together with the span of the source it came from.
#pragma once

#include <utility>

#include "from_meta/from_meta.h"
#include "syntax/token.h"

namespace tavelin::util {

template <class T>
class SpannedValue {
 public:
  // The default value at the call site.
  SpannedValue() = default;
  SpannedValue(T value, syntax::SpanRange span) : value_(std::move(value)), span_(span) {}

  syntax::SpanRange span() const { return span_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  const T& value() const { return value_; }

  friend bool operator==(const SpannedValue&, const SpannedValue&) = default;

 private:
  T value_{};
  syntax::SpanRange span_ = syntax::SpanRange::call_site();
};

}  // namespace tavelin::util

namespace tavelin::from_meta {

// T's conversion; the span is the word's, the list contents' (the call site
// for an empty list) or the value expression's.
template <class T>
struct FromMeta<util::SpannedValue<T>> : FromMetaDefaults<util::SpannedValue<T>> {
  static Result<util::SpannedValue<T>> from_meta(const syntax::Meta& item) {
    Result<T> inner = FromMeta<T>::from_meta(item);
    if (!inner.ok()) return inner.take_error().with_span(item);
    syntax::SpanRange span;
    switch (item.kind()) {
      case syntax::Meta::Kind::Path: span = item.as_path()->span(); break;
      case syntax::Meta::Kind::List: span = syntax::stream_span(item.list()->tokens); break;
      case syntax::Meta::Kind::NameValue: span = item.name_value()->value.span(); break;
    }
    return util::SpannedValue<T>(std::move(inner).value(), span);
  }
};

}  // namespace tavelin::from_meta
