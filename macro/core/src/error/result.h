// The outcome of every fallible step: a value or an `Error`. `Result<void>`
// is the form without a value (success or an error).
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "error/error.h"
#include "error/panic.h"
#include "syntax/one_of.h"

namespace tavelin::error {

namespace detail {
[[noreturn]] inline void result_misuse(const char* wanted, const Error* error) {
  std::string message = "tavelin internal error: Result accessed as ";
  message += wanted;
  if (error) message += " but holds the error: " + error->to_string();
  panic(std::move(message));
}
}  // namespace detail

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "a Result cannot hold an Error as its value");

 public:
  // Success: anything a `T` can be built from.
  template <class U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Error> &&
           !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
      : state_(std::in_place_type<T>, std::forward<U>(value)) {}  // NOLINT(google-explicit-constructor)
  // Failure.
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }

  // The value; asking a failure for it is an internal fault (panics).
  T& value() & {
    if (!ok()) detail::result_misuse("a value", &state_.template get<Error>());
    return state_.template get<T>();
  }
  const T& value() const& {
    if (!ok()) detail::result_misuse("a value", &state_.template get<Error>());
    return state_.template get<T>();
  }
  T&& value() && { return std::move(value()); }

  // The error; asking a success for it is an internal fault (panics).
  Error& error() & {
    if (ok()) detail::result_misuse("an error", nullptr);
    return state_.template get<Error>();
  }
  const Error& error() const& {
    if (ok()) detail::result_misuse("an error", nullptr);
    return state_.template get<Error>();
  }
  // Moves the error out, e.g. to pass it on: `return r.take_error();`.
  Error take_error() { return std::move(error()); }

 private:
  syntax::OneOf<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;                                // success
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !error_.has_value(); }

  Error& error() & {
    if (ok()) detail::result_misuse("an error", nullptr);
    return *error_;
  }
  const Error& error() const& {
    if (ok()) detail::result_misuse("an error", nullptr);
    return *error_;
  }
  Error take_error() { return std::move(error()); }

 private:
  std::optional<Error> error_;
};

}  // namespace tavelin::error
