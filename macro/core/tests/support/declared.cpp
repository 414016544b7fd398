/*
 * Lexes and parses one declaration on construction, then uses the lexer's span table to turn spans
 * back into source text. Both constructors end in `parse`, and `errors` goes through `rendered` to
 * `text`.
 */
#include "support/declared.h"

#include "support/compile_errors.h"
#include "support/syntax.h"

namespace tavelin::testing {

Declared::Declared(std::string_view src) : src_(src), lexed_(lex(src)) { parse(); }

Declared::Declared(std::string_view src, FromMacro) : src_(src), lexed_(macro_lex(src)) { parse(); }

void Declared::parse() {
  // `lex` has already failed the test with the position, so no second failure is added.
  if (!lexed_.ok()) return;
  auto parsed = syntax::parse_declaration(lexed_.tokens);
  if (!parsed) {
    ADD_FAILURE() << "cannot parse `" << src_ << "`: " << error_text(lexed_, parsed.error());
    return;
  }
  decl_ = std::move(parsed).value();
}

std::string Declared::text(syntax::SpanRange span) const {
  if (span.is_call_site()) return "site";
  const syntax::SourceSpan* first = lexed_.find(span.first);
  const syntax::SourceSpan* last = lexed_.find(span.last);
  // A span missing from the table, or a last span that ends before the first begins, leaves no
  // usable length for `substr`.
  if (!first || !last || last->offset + last->length < first->offset) return "<bad span>";
  return "[" + src_.substr(first->offset, last->offset + last->length - first->offset) + "]";
}

std::vector<std::string> Declared::rendered(const syntax::TokenStream& tokens) const {
  return compile_errors(tokens, [this](syntax::SpanRange span) { return text(span); });
}

std::vector<std::string> Declared::errors(error::Error error) const {
  return rendered(std::move(error).write_errors());
}

}  // namespace tavelin::testing
