/*
 * Lexes and parses path text written in the generators, giving a syntax path or its tokens.
 */
#include "codegen/paths.h"

#include <string>

#include "error/panic.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tavelin::codegen {

syntax::Path fixed_path(std::string_view source, syntax::Span span) {
  syntax::Lexed lexed = syntax::lex_at(source, span);
  if (lexed.ok()) {
    auto path = syntax::parse_tokens<syntax::Path>(lexed.tokens, [](syntax::Parser& p, syntax::Path& out) {
      return syntax::parse_path(p, syntax::PathStyle::Type, out);
    });
    if (path.ok()) return std::move(path).value();
  }
  // Reached both when the text does not lex and when its tokens do not parse as a path.
  panic("internal error: `" + std::string(source) + "` is not a path");
}

syntax::TokenStream fixed_path_tokens(std::string_view source) {
  syntax::TokenStream out;
  fixed_path(source).print(out);
  return out;
}

}  // namespace tavelin::codegen
