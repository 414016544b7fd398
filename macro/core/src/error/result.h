// The outcome of every fallible step: a value or an `Error`. `Result<void>`
// is the form without a value (success or an error).
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "error/error.h"
#include "error/panic.h"

namespace tavelin::error {

namespace detail {
[[noreturn]] inline void result_misuse(const char* wanted, const Error* error) {
  std::string message = "tavelin internal error: Result accessed as ";
  message += wanted;
  if (error) message += " but holds the error: " + error->to_string();
  panic(std::move(message));
}
}  // namespace detail

// A value or an error in one union with a flag, each operation written out
// once: a tagged union's generic visitors would be instantiated again for
// every value type, and there are dozens.
template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "a Result cannot hold an Error as its value");

 public:
  // Success: anything a `T` can be built from.
  template <class U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Error> &&
           !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
      : ok_(true) {  // NOLINT(google-explicit-constructor)
    new (&value_) T(std::forward<U>(value));
  }
  // Failure.
  Result(Error error) : ok_(false) { new (&error_) Error(std::move(error)); }  // NOLINT(google-explicit-constructor)
  Result(const Result& other) : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(other.value_);
    } else {
      new (&error_) Error(other.error_);
    }
  }
  Result(Result&& other) noexcept : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(std::move(other.value_));
    } else {
      new (&error_) Error(std::move(other.error_));
    }
  }
  // The new value is built before the old one goes, so a result may be
  // assigned a part of itself.
  Result& operator=(const Result& other) {
    if (this != &other) replace(Result(other));
    return *this;
  }
  Result& operator=(Result&& other) noexcept {
    if (this != &other) replace(std::move(other));
    return *this;
  }
  ~Result() { destroy(); }

  bool ok() const { return ok_; }

  // The value; asking a failure for it is an internal fault (panics).
  T& value() & {
    if (!ok()) detail::result_misuse("a value", &error_);
    return value_;
  }
  const T& value() const& {
    if (!ok()) detail::result_misuse("a value", &error_);
    return value_;
  }
  T&& value() && { return std::move(value()); }

  // The error; asking a success for it is an internal fault (panics).
  Error& error() & {
    if (ok()) detail::result_misuse("an error", nullptr);
    return error_;
  }
  const Error& error() const& {
    if (ok()) detail::result_misuse("an error", nullptr);
    return error_;
  }
  // Moves the error out, e.g. to pass it on: `return r.take_error();`.
  Error take_error() { return std::move(error()); }

 private:
  void destroy() noexcept {
    if (ok_) {
      value_.~T();
    } else {
      error_.~Error();
    }
  }
  void replace(Result&& other) noexcept {
    Result taken(std::move(other));
    destroy();
    ok_ = taken.ok_;
    if (ok_) {
      new (&value_) T(std::move(taken.value_));
    } else {
      new (&error_) Error(std::move(taken.error_));
    }
  }

  union {
    T value_;
    Error error_;
  };
  bool ok_;
};

// An error or nothing, with a flag as `Result<T>` has, rather than an
// `std::optional<Error>` and its layers of templates.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() : ok_(true) {}                                                      // success
  Result(Error error) : ok_(false) { new (&error_) Error(std::move(error)); }  // NOLINT(google-explicit-constructor)
  Result(const Result& other) : ok_(other.ok_) {
    if (!ok_) new (&error_) Error(other.error_);
  }
  Result(Result&& other) noexcept : ok_(other.ok_) {
    if (!ok_) new (&error_) Error(std::move(other.error_));
  }
  Result& operator=(const Result& other) {
    if (this != &other) replace(Result(other));
    return *this;
  }
  Result& operator=(Result&& other) noexcept {
    if (this != &other) replace(std::move(other));
    return *this;
  }
  ~Result() {
    if (!ok_) error_.~Error();
  }

  bool ok() const { return ok_; }

  Error& error() & {
    if (ok()) detail::result_misuse("an error", nullptr);
    return error_;
  }
  const Error& error() const& {
    if (ok()) detail::result_misuse("an error", nullptr);
    return error_;
  }
  Error take_error() { return std::move(error()); }

 private:
  // As in `Result<T>`: the new state is built before the old one goes.
  void replace(Result&& other) noexcept {
    Result taken(std::move(other));
    if (!ok_) error_.~Error();
    ok_ = taken.ok_;
    if (!ok_) new (&error_) Error(std::move(taken.error_));
  }

  union {
    Error error_;
  };
  bool ok_;
};

}  // namespace tavelin::error
