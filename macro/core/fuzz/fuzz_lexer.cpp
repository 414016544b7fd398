// The lexer, the printers and literal values on arbitrary text. Whatever
// lexes must be sendable to the compiler (the bridge encoder accepts it),
// every span must lie in the text, lexing at one span (code inside a string
// literal) must agree with lexing with a span table, every printed form must
// lex back to the same tokens, and a string value must survive being written
// as a literal again.
#include <cstdint>
#include <string_view>
#include <variant>

#include "derive/bridge_values.h"
#include "harness.h"
#include "print/pretty.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/print.h"

namespace {

using namespace tavelin::syntax;

void check_reprint(const TokenStream& tokens, const std::string& printed, const char* form) {
  Lexed again = lex(printed);
  FUZZ_CHECK(again.ok(), "the %s print does not lex: %s\n%s", form, again.error->message().c_str(), printed.c_str());
  FUZZ_CHECK(same_tokens(again.tokens.cursor(), tokens.cursor()), "the %s print lexes to other tokens:\n%s", form,
             printed.c_str());
}

void check_literal(const Token& t) {
  auto lit = Lit::from_token(t);
  FUZZ_CHECK(lit.has_value(), "a literal token without a literal: %s", t.text.str().c_str());
  FUZZ_CHECK(lit->token().text == t.text);
  if (lit->kind() == LitKind::Str) {
    LitStr again(lit->value());
    auto reread = Lit::from_token(again.token());
    FUZZ_CHECK(reread && reread->kind() == LitKind::Str && reread->value() == lit->value(),
               "string value changed when written again: %s -> %s", t.text.str().c_str(),
               again.token().text.str().c_str());
    // Code written inside the string, as paths and where clauses are.
    Lexed inner = LitStr::from(*lit)->lex_value();
    for (const auto& it : inner.tokens.tokens()) FUZZ_CHECK(it.span == t.span);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Lexed lexed = lex(text);
  for (const auto& s : lexed.spans) {
    FUZZ_CHECK(s.line >= 1 && s.column >= 1);
    FUZZ_CHECK(s.offset <= size && s.length <= size - s.offset, "span %u+%u outside %zu bytes", s.offset, s.length,
               size);
  }
  const auto n = static_cast<uint32_t>(lexed.spans.size());
  if (!lexed.ok()) {
    FUZZ_CHECK(lexed.tokens.empty());
    for (const auto& m : lexed.error->messages()) {
      FUZZ_CHECK(!m.text.empty());
      FUZZ_CHECK(m.span.first.index < n && m.span.last.index < n, "error outside the span table");
    }
  } else {
    for (const auto& t : lexed.tokens.tokens()) {
      FUZZ_CHECK(t.span.index < n && (t.kind != TokenKind::Group || t.close.index < n));
    }
    auto encoded = tavelin::derive::encode_buffer(lexed.tokens, n);
    auto* err = std::get_if<tavelin::derive::BridgeError>(&encoded);
    FUZZ_CHECK(err == nullptr, "lexed tokens the bridge refuses: %s", err ? err->message.c_str() : "");
    check_reprint(lexed.tokens, compact(lexed.tokens), "compact");
    check_reprint(lexed.tokens, pretty(lexed.tokens), "pretty");
    for (const auto& t : lexed.tokens.tokens()) {
      if (t.kind == TokenKind::Literal) check_literal(t);
    }
  }

  const Span at = Span::at(7);
  Lexed inside = lex_at(text, at);
  FUZZ_CHECK(inside.ok() == lexed.ok(), "lex and lex_at disagree on whether the text lexes");
  FUZZ_CHECK(inside.spans.empty());
  if (inside.ok()) {
    FUZZ_CHECK(same_tokens(inside.tokens.cursor(), lexed.tokens.cursor()), "lex and lex_at give other tokens");
    for (const auto& t : inside.tokens.tokens()) {
      FUZZ_CHECK(t.span == at && (t.kind != TokenKind::Group || t.close == at));
    }
  } else {
    FUZZ_CHECK(inside.error->span() == SpanRange(at));
    FUZZ_CHECK(inside.error->message() == lexed.error->message(), "lex and lex_at give other errors");
  }
  return 0;
}
