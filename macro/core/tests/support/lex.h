// Helpers for suites that start from Rust source text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "syntax/lexer.h"
#include "syntax/token.h"

namespace tavelin::testing {

// Lexes `src`. A lex error fails the current test, naming the error and its
// position, and gives an empty token stream.
syntax::Lexed lex(std::string_view src);

// Lexes `src` as a `macro_rules!` expansion reaches a derive: `$crate` is one
// identifier (at the span of `crate`) and `$( ... )` is an invisible group
// holding the tokens inside (at the parentheses' spans), as rustc wraps a
// substituted fragment. The span table is that of `lex(src)`.
syntax::Lexed macro_lex(std::string_view src);
// The same rewriting of lexed tokens.
syntax::TokenStream macro_tokens(const syntax::TokenStream& lexed);

// Just the tokens of `lex(src)`.
syntax::TokenStream tokens(std::string_view src);

// The first error of lexing `src` as "LINE:COL: message", or "" when it lexes.
std::string lex_error(std::string_view src);

// "LINE:COL" of a span in the lexed table, "call site" for the call site.
std::string position(const syntax::Lexed& lexed, syntax::Span span);

// The source text a span covers.
std::string_view span_text(const syntax::Lexed& lexed, std::string_view src, syntax::Span span);

// `syntax::compact` of `src` lexed: expected texts can be written as plain
// Rust and compared with a printed stream's compact form.
std::string compact_source(std::string_view src);

// Whether `stream` holds exactly the tokens of `expected` lexed, spacing
// included (spans ignored); the failure shows both dumps.
::testing::AssertionResult same_tokens_as(const syntax::TokenStream& stream, std::string_view expected);

// Every token tree with its kind, for lexer-level assertions: `ident(a)`,
// `raw(a)` (for `r#a`), `punct(+)` (alone), `joint(+)`, `lit(1u8)`, and
// groups as `(...)`, `[...]`, `{...}` and `«...»` (invisible), all separated
// by single spaces.
std::string dump(const syntax::TokenStream& stream);

}  // namespace tavelin::testing
