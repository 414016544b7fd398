#include "syntax/syntax_error.h"

#include "syntax/literal.h"

namespace tavelin::syntax {

void SyntaxError::combine(SyntaxError other) {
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

std::optional<SyntaxError::Message> read_compile_error(Cursor& c) {
  const Span first = c.span();
  Cursor p = c;
  bool spans = true;
  auto step = [&](Cursor at) {
    spans = spans && at.span() == first;
    return at.next();
  };
  if (!p.is_punct_seq("::")) return std::nullopt;
  p = step(step(p));
  if (!p.is_ident("core")) return std::nullopt;
  p = step(p);
  if (!p.is_punct_seq("::")) return std::nullopt;
  p = step(step(p));
  if (!p.is_ident("compile_error")) return std::nullopt;
  p = step(p);
  if (!p.is_punct('!')) return std::nullopt;
  p = step(p);
  if (!spans || !p.is_group(Delimiter::Brace)) return std::nullopt;
  const Span last = p.span();
  Cursor inner = p.enter();
  if (inner.eof() || !inner.next().eof() || inner.span() != last) return std::nullopt;
  std::optional<Lit> lit = Lit::from_token(*inner.get());
  if (!lit || !lit->as_str()) return std::nullopt;
  c = p.next();
  return SyntaxError::Message{SpanRange(first, last), lit->value()};
}

}  // namespace tavelin::syntax
