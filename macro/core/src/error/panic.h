// Internal faults and the few declarations the system refuses to handle stop
// the derive call with a message; only the C entry catches this.
#pragma once

#include <exception>
#include <string>

namespace tavelin {

class Panic : public std::exception {
 public:
  explicit Panic(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

[[noreturn]] inline void panic(std::string message) { throw Panic(std::move(message)); }

}  // namespace tavelin
