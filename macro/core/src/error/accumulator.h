// Gathers the errors of a walk so that all of them are reported at once. An
// accumulator must be ended with `finish`, `finish_with` or `into_inner` on
// every path; destroying a live one is an internal fault (it panics), unless
// an exception is already unwinding through it.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "error/error.h"
#include "error/result.h"

namespace tavelin::error {

class Accumulator {
 public:
  Accumulator();
  Accumulator(Accumulator&& other) noexcept;
  Accumulator(const Accumulator&) = delete;
  Accumulator& operator=(const Accumulator&) = delete;
  Accumulator& operator=(Accumulator&&) = delete;
  // Throws `Panic` for an unfinished accumulator, hence noexcept(false); keep
  // accumulators as locals or members, not in standard containers.
  ~Accumulator() noexcept(false);

  // The value of a success; a failure's error is stored and nothing returned.
  template <class T>
  requires(!std::is_void_v<T>) std::optional<T> handle(Result<T> result) {
    if (result.ok()) return std::move(result).value();
    push(result.take_error());
    return std::nullopt;
  }
  // For results without value: true on success, else the error is stored.
  bool handle(Result<void> result);

  void push(Error error);
  // The live error list; panics once the accumulator is finished.
  std::vector<Error>& errors();

  // Takes the stored errors and defuses the accumulator.
  std::vector<Error> into_inner() &&;
  // Success, or the stored errors combined by `Error::multiple`.
  Result<void> finish() &&;
  // `value` when nothing was stored, otherwise the stored errors combined.
  template <class T>
  Result<T> finish_with(T value) && {
    std::vector<Error> errors = std::move(*this).into_inner();
    if (errors.empty()) return Result<T>(std::move(value));
    return Result<T>(Error::multiple(std::move(errors)));
  }

 private:
  // Absent once finished.
  std::optional<std::vector<Error>> errors_;
  // Exceptions in flight at construction: more at destruction means this
  // accumulator is being destroyed by unwinding.
  int uncaught_at_construction_;
};

}  // namespace tavelin::error
