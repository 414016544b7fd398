/*
 * Walks a token stream with one cursor, reading one compile error at a time and turning each into
 * a line of text. The caller's `show` prints the span, so `Declared` can show source text where
 * the default shows indexes.
 */
#include "support/compile_errors.h"

#include <optional>

#include "syntax/syntax_error.h"
#include "syntax_extra/syntax_extra.h"

namespace tavelin::testing {

using syntax::Span;

namespace {

std::string one_span(Span s) { return s.is_call_site() ? "site" : std::to_string(s.index); }

}  // namespace

std::string span_text(syntax::SpanRange span) {
  if (span.first == span.last) return one_span(span.first);
  return one_span(span.first) + ".." + one_span(span.last);
}

std::vector<std::string> compile_errors(const syntax::TokenStream& tokens) {
  return compile_errors(tokens, [](syntax::SpanRange span) { return span_text(span); });
}

std::vector<std::string> compile_errors(const syntax::TokenStream& tokens,
                                        const std::function<std::string(syntax::SpanRange)>& show) {
  std::vector<std::string> out;
  for (syntax::Cursor c = tokens.cursor(); !c.eof();) {
    std::optional<syntax::SyntaxError::Message> error = syntax::read_compile_error(c);
    if (!error) {
      // The number is the cursor's index in the flat token array. Stopping here ends the loop even
      // if the failed read left the cursor in place.
      out.push_back("malformed at token " + std::to_string(c.begin() - tokens.tokens().data()));
      break;
    }
    out.push_back(show(error->span) + ": " + error->text);
  }
  return out;
}

}  // namespace tavelin::testing
