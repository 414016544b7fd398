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

// How many leading entries of the sorted `table` satisfy `before`, found by
// halving: the index of the first entry that does not. The engine's sorted
// tables are searched with this, so that none parses <algorithm>.
template <class T, class Before>
size_t partition_index(const T* table, size_t n, Before before) {
  const T* first = table;
  while (n > 0) {
    size_t half = n / 2;
    if (before(first[half])) {
      first += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  return static_cast<size_t>(first - table);
}

// The parts joined: messages are built by this one function, not by chains of
// `+` whose temporaries are compiled again at every message.
std::string concat(std::initializer_list<std::string_view> parts);

}  // namespace tavelin::syntax
