// The parser's error: one or more messages, each at a span. Combinable, and
// rendered as one `::core::compile_error!` invocation per message.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/token.h"

namespace tavelin::syntax {

class SyntaxError {
 public:
  struct Message {
    SpanRange span;
    std::string text;
  };

  SyntaxError(SpanRange span, std::string message) { messages_.push_back({span, std::move(message)}); }

  // Appends the other error's messages after this one's.
  void combine(SyntaxError other);

  const std::vector<Message>& messages() const { return messages_; }
  // The display text: the first message.
  const std::string& message() const { return messages_.front().text; }
  SpanRange span() const { return messages_.front().span; }

  TokenStream to_compile_errors() const;

 private:
  std::vector<Message> messages_;
};

// `::core::compile_error! { "message" }`, with the first span on the leading
// tokens and the last on the braces, so the compiler underlines the range.
void push_compile_error(TokenStream& out, SpanRange span, const std::string& message);

}  // namespace tavelin::syntax
