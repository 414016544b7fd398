// Character classes and UTF-8 helpers shared by the lexer and the literal
// reader.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavelin::syntax {

// Decodes the UTF-8 sequence at `s[i]`: its length in bytes, or 0 when the
// bytes there are not well-formed UTF-8 (overlong forms and surrogates
// included). `cp` is set only on success.
size_t decode_utf8(std::string_view s, size_t i, char32_t& cp);
void append_utf8(std::string& out, char32_t cp);
bool is_valid_utf8(std::string_view s);

// Rust identifiers: `_` or XID_Start, then XID_Continue.
bool is_ident_start(char32_t c);
bool is_ident_continue(char32_t c);
// The whitespace of Rust source (Pattern_White_Space).
bool is_rust_whitespace(char32_t c);

// Whole text is one identifier (as the token model holds it, without `r#`).
bool is_ident_text(std::string_view s);
// Keywords that cannot be written raw: `_`, `crate`, `self`, `Self`, `super`.
bool can_be_raw(std::string_view s);

// Appends `c` the way Rust's `char::escape_debug` writes it.
void append_escape_debug(std::string& out, char32_t c);

// The parts joined: messages are built by this one function, not by chains of
// `+` whose temporaries are compiled again at every message.
std::string concat(std::initializer_list<std::string_view> parts);

}  // namespace tavelin::syntax
