// An option value that is a presence flag: given as a bare word, it remembers
// where.
#pragma once

#include <optional>

#include "from_meta/from_meta.h"
#include "syntax/token.h"

namespace tavelin::util {

class Flag {
 public:
  // Absent.
  Flag() = default;
  static Flag present(syntax::SpanRange span) { return Flag(span); }

  bool is_present() const { return span_.has_value(); }
  // Where the flag was given, or the call site when it was not.
  syntax::SpanRange span() const { return span_.value_or(syntax::SpanRange::call_site()); }

  friend bool operator==(const Flag&, const Flag&) = default;

 private:
  explicit Flag(syntax::SpanRange span) : span_(span) {}
  std::optional<syntax::SpanRange> span_;
};

}  // namespace tavelin::util

namespace tavelin::from_meta {

// The bare word gives a present flag at the word; any other form is refused
// as the unit value refuses it.
template <>
struct FromMeta<util::Flag> : FromMetaDefaults<util::Flag> {
  static Result<util::Flag> from_meta(const syntax::Meta& item);
};

}  // namespace tavelin::from_meta
