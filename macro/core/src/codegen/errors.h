// The generated error accumulator and the check that returns what it gathered.
#pragma once

#include <string>

#include "syntax/token.h"

namespace tavelin::codegen {

// `let mut __errors = ::tavelin::Error::accumulator();`
class ErrorDeclaration {
 public:
  void print(syntax::TokenStream& out) const;
};

// `__errors.finish()?;`, or with a location, which is put in front of the
// field path of every error it returns: `__errors.finish().map_err(|e|
// e.at("opt"))?;`.
class ErrorCheck {
 public:
  ErrorCheck() = default;
  static ErrorCheck with_location(const std::string& location) { return ErrorCheck(&location); }

  const std::string* location() const { return location_; }
  void print(syntax::TokenStream& out) const;

 private:
  explicit ErrorCheck(const std::string* location) : location_(location) {}
  const std::string* location_ = nullptr;
};

}  // namespace tavelin::codegen
