/*
 * Collects failures while a walk continues and forces its owner to end the collection explicitly.
 * The engaged optional marks a live accumulator: the consuming calls empty it through
 * `into_inner`, and the destructor panics if it is still engaged.
 */
#include "error/accumulator.h"

#include <exception>
#include <string>

#include "error/panic.h"

namespace tavelin::error {

namespace {
constexpr const char* kDefused = "tavelin internal error: Accumulator accessed after defuse";
}  // namespace

Accumulator Error::accumulator() { return Accumulator(); }

Accumulator::Accumulator() : errors_(std::in_place), uncaught_at_construction_(std::uncaught_exceptions()) {}

Accumulator::Accumulator(Accumulator&& other) noexcept
    : errors_(std::move(other.errors_)), uncaught_at_construction_(std::uncaught_exceptions()) {
  // The moved-from accumulator is finished: only the new one is checked.
  other.errors_.reset();
}

Accumulator::~Accumulator() noexcept(false) {
  // Compares counts rather than testing for zero, so an accumulator created during unwinding is
  // still checked: built with 1 exception in flight and destroyed with 1, it goes on to the test
  // below.
  if (std::uncaught_exceptions() > uncaught_at_construction_) return;
  if (!errors_) return;
  if (errors_->empty()) panic("tavelin::error::Accumulator dropped without being finished");
  panic("tavelin::error::Accumulator dropped without being finished. " + std::to_string(errors_->size()) +
        " errors were lost.");
}

bool Accumulator::handle(Result<void> result) {
  if (result.ok()) return true;
  push(result.take_error());
  return false;
}

void Accumulator::push(Error error) { errors().push_back(std::move(error)); }

std::vector<Error>& Accumulator::errors() {
  if (!errors_) panic(kDefused);
  return *errors_;
}

std::vector<Error> Accumulator::into_inner() && {
  if (!errors_) panic(kDefused);
  std::vector<Error> errors = std::move(*errors_);
  // Moving the vector out leaves the optional engaged; without this reset the destructor would
  // still panic.
  errors_.reset();
  return errors;
}

Result<void> Accumulator::finish() && {
  std::vector<Error> errors = std::move(*this).into_inner();
  if (errors.empty()) return {};
  return Error::multiple(std::move(errors));
}

}  // namespace tavelin::error
