// A declaration parsed from Rust source together with its span table, so that
// spans in records and in errors can be shown as the source text they cover.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "syntax/token.h"

namespace tavelin::testing {

// Tag for a declaration written as a macro expansion hands it over
// (`macro_lex`).
struct FromMacro {};
inline constexpr FromMacro from_macro{};

class Declared {
 public:
  // Lexes and parses `src` as one declaration; a failure fails the test.
  explicit Declared(std::string_view src);
  Declared(std::string_view src, FromMacro);

  bool ok() const { return decl_.has_value(); }
  const syntax::Declaration& decl() const { return *decl_; }
  const syntax::Lexed& lexed() const { return lexed_; }

  // "[text]" for the source text from the start of the first span to the end
  // of the last, "site" for the call site.
  std::string text(syntax::SpanRange span) const;
  // Each compile error in `tokens` as "[text]: message" or "site: message".
  std::vector<std::string> rendered(const syntax::TokenStream& tokens) const;
  // `rendered` of the error's `write_errors`.
  std::vector<std::string> errors(error::Error error) const;

 private:
  void parse();

  std::string src_;
  syntax::Lexed lexed_;
  std::optional<syntax::Declaration> decl_;
};

// Lines for an expectation table.
using Lines = std::vector<std::string>;

}  // namespace tavelin::testing
