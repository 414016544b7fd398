/*
 * Turns Rust source into tokens for tests, and tokens back into comparable text. `lex` fails the
 * running test on a lex error, and `tokens`, `macro_lex` and `compact_source` build on it, while
 * `lex_error` calls the lexer directly because there the error is the result. `same_tokens_as`
 * compares two `dump` strings, which carry spacing but no spans.
 */
#include "support/lex.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/macro_tokens.h"
#include "syntax/print.h"

namespace tavelin::testing {

using namespace syntax;

std::string position(const Lexed& lexed, Span span) {
  if (span.is_call_site()) return "call site";
  const SourceSpan* s = lexed.find(span);
  if (!s) return "span #" + std::to_string(span.index) + " (not in the table)";
  return std::to_string(s->line) + ":" + std::to_string(s->column);
}

std::string_view span_text(const Lexed& lexed, std::string_view src, Span span) {
  const SourceSpan* s = lexed.find(span);
  if (!s || s->offset + s->length > src.size()) return "<no span>";
  return src.substr(s->offset, s->length);
}

Lexed lex(std::string_view src) {
  // The qualifier matters: a plain `lex` here would name this function and recurse without end.
  Lexed lexed = syntax::lex(src);
  if (!lexed.ok()) {
    ADD_FAILURE() << "cannot lex `" << src << "`: " << position(lexed, lexed.error->span().first) << ": "
                  << lexed.error->message();
  }
  return lexed;
}

TokenStream tokens(std::string_view src) { return lex(src).tokens; }

TokenStream macro_tokens(const TokenStream& lexed) {
  TokenStream rewritten;
  rewrite_macro_tokens(lexed.cursor(), rewritten);
  return rewritten;
}

Lexed macro_lex(std::string_view src) {
  Lexed lexed = lex(src);
  lexed.tokens = macro_tokens(lexed.tokens);
  return lexed;
}

std::string lex_error(std::string_view src) {
  Lexed lexed = syntax::lex(src);
  if (lexed.ok()) return "";
  return position(lexed, lexed.error->span().first) + ": " + lexed.error->message();
}

std::string compact_source(std::string_view src) { return compact(tokens(src)); }

::testing::AssertionResult same_tokens_as(const TokenStream& stream, std::string_view expected) {
  std::string got = dump(stream);
  std::string want = dump(tokens(expected));
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "printed: " << compact(stream) << "\n   got: " << got << "\n  want: " << want;
}

std::string dump(const TokenStream& stream) {
  std::string out;
  // Closing text of each open group and the index at which it ends.
  std::vector<std::pair<size_t, const char*>> open;
  const auto& t = stream.tokens();
  // Runs one step past the last token so that groups ending there are closed too.
  for (size_t i = 0; i <= t.size(); ++i) {
    // Several nested groups can end at the same index; the innermost is on top of the stack.
    while (!open.empty() && open.back().first == i) {
      out += open.back().second;
      open.pop_back();
    }
    if (i == t.size()) break;
    // No space follows an opening delimiter. The invisible one takes two bytes, and `min` keeps
    // the start position from wrapping when `out` is shorter.
    if (!out.empty() && out.back() != '(' && out.back() != '[' && out.back() != '{' &&
        out.compare(out.size() - std::min<size_t>(out.size(), 2), 2, "\xC2\xAB") != 0) {
      out += ' ';
    }
    const Token& k = t[i];
    switch (k.kind) {
      case TokenKind::Ident: out += (k.raw ? "raw(" : "ident(") + k.text + ")"; break;
      case TokenKind::Literal: out += "lit(" + k.text + ")"; break;
      case TokenKind::Punct:
        out += k.spacing == Spacing::Joint ? "joint(" : "punct(";
        out += k.ch;
        out += ')';
        break;
      case TokenKind::Group: {
        static const char* const opens[] = {"(", "{", "[", "\xC2\xAB"};
        static const char* const closes[] = {")", "}", "]", "\xC2\xBB"};
        // The value indexes both tables, so their order must follow that of `Delimiter`.
        auto d = static_cast<size_t>(k.delimiter);
        out += opens[d];
        // `len` counts the tokens inside: in `a(b)` the group is at 1 with length 1, so `)` is
        // written on reaching 3, giving `ident(a) (ident(b))`.
        open.emplace_back(i + 1 + k.len, closes[d]);
        break;
      }
    }
  }
  return out;
}

}  // namespace tavelin::testing
