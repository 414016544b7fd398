/*
 * Joins parser messages into one error and renders them as tokens that make the Rust compiler
 * report each at its span.
 */
#include "syntax/syntax_error.h"

namespace tavelin::syntax {

void SyntaxError::combine(SyntaxError other) {
  // `other` is this function's own value, so its texts can be moved out, even in `e.combine(e)`.
  for (auto& m : other.messages_) messages_.push_back(std::move(m));
}

TokenStream SyntaxError::to_compile_errors() const {
  TokenStream out;
  for (const auto& m : messages_) push_compile_error(out, m.span, m.text);
  return out;
}

void push_compile_error(TokenStream& out, SpanRange span, const std::string& message) {
  out.push_op("::", span.first);
  out.push_ident("core", span.first);
  out.push_op("::", span.first);
  out.push_ident("compile_error", span.first);
  out.push_punct('!', Spacing::Alone, span.first);
  size_t g = out.open_group(Delimiter::Brace, span.last);
  out.push_literal(string_literal_source(message), span.last);
  out.close_group(g);
}

}  // namespace tavelin::syntax
