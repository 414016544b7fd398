// The Rust lexer: source text to the token trees the compiler would hand a
// procedural macro for it (edition 2021 rules).
//
// What the compiler does and this lexer does too:
// - comments are skipped; doc comments (`///`, `//!`, `/** */`, `/*! */`)
//   become `#[doc = "..."]` / `#![doc = "..."]` with the comment's text
//   written as by `char::escape_debug`, all at the comment's span;
// - a punct is Joint exactly when another punct follows it immediately, so
//   `>>` is `>` Joint then `>` Alone and `&'a` has an Alone `&`;
// - a lifetime `'a` is the punct `'` Joint followed by the identifier `a`;
// - a literal token is its source text, suffix included (`1u8`, `"x"s`),
//   with CRLF line ends read as LF;
// - number and prefix errors that the compiler reports while lexing
//   (`0x`, `1e`, `0b12`, `0x1.0`, `foo"x"`, `r#self`) are errors here too;
//   escapes inside literals are not checked: that is `Lit`'s job.
// Not done: identifiers are not NFC-normalised.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax/syntax_error.h"
#include "syntax/token.h"

namespace tavelin::syntax {

// Where one span-table entry lies in the lexed text.
struct SourceSpan {
  uint32_t line = 0;    // 1-based
  uint32_t column = 0;  // 1-based, in characters (Unicode scalar values)
  uint32_t offset = 0;  // bytes from the start of the text
  uint32_t length = 0;  // bytes
};

// The result of lexing: the tokens and the span table their `Span::at(i)`
// refer to, or the first error. On error `tokens` is empty and the error's
// span is an entry of `spans` (for `lex_at`, the given span).
//
// Entries of `spans`: one per ident, punct and literal; a group has one for
// the whole group (its `span`, from open to close delimiter) and one for its
// closing delimiter (its `close`); a lifetime's `'` and identifier have one
// each; all tokens of one doc comment share the comment's entry.
struct Lexed {
  TokenStream tokens;
  std::vector<SourceSpan> spans;
  std::optional<SyntaxError> error;

  bool ok() const { return !error.has_value(); }
  // The entry of `s`, or nullptr for the call site or a span of another table.
  const SourceSpan* find(Span s) const;
};

// Both lexers below, in one function: with `at`, `lex_at`'s, else `lex`'s.
Lexed lex_text(std::string_view source, std::optional<Span> at);

// Lexes a whole source text (UTF-8; a leading byte-order mark is skipped).
// Inline: only tests and tools lex whole texts.
inline Lexed lex(std::string_view source) { return lex_text(source, std::nullopt); }

// Lexes `source` with every token, group and error at `span`: for code written
// inside a string literal, such as a path or a where clause. `spans` stays
// empty.
Lexed lex_at(std::string_view source, Span span);

// One of the punctuation characters of punct.def.
bool is_punct_char(char c);

}  // namespace tavelin::syntax
