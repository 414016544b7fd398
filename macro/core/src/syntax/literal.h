// Literals of the syntax tree: kind and value of a literal token, read the way
// the compiler reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/lexer.h"
#include "syntax/token.h"

namespace tavelin::syntax {

enum class LitKind : uint8_t {
#define TAVELIN_LIT_KIND(kind, name) kind,
#include "syntax/kinds.def"
};

class LitStr;

// One literal. It keeps its token, so it prints back exactly as written, at
// the token's span.
//
// Values:
// - Str: the text after unescaping (`\n \r \t \\ \0 \' \"`, `\x00`-`\x7f`,
//   `\u{..}` of a scalar value, and `\` + line end, which skips the
//   whitespace that follows). Raw strings: the text between the quotes.
// - ByteStr: the bytes (`\x` up to `\xff`, no `\u`, ASCII only otherwise).
// - CStr: the bytes without the terminating nul (a nul inside is invalid).
// - Byte, Char: `char_value()`.
// - Int: `digits()` are the digits as written, without `_`, base prefix and
//   suffix ("ff" for `0x_ff_u8`), in base `base()`; no range check (the
//   compiler checks that against the type). A leading `-` (only in tokens
//   built by other macros) stays in `digits()`.
// - Float: `digits()` is the number without `_` and suffix ("1.5e10"). A
//   decimal integer token with an `f32`-like suffix is a float, as for the
//   compiler ("1" with suffix "f32").
// - Any literal may carry a suffix (`"x"s`, `1u8`), kept in `suffix()`.
// A literal whose escapes or digits are invalid, or a multi-character char,
// is Verbatim: nothing but its token.
class Lit {
 public:
  // The literal of a literal token or of the identifiers `true` and `false`;
  // nothing for any other token.
  static std::optional<Lit> from_token(const Token& token);
  // The string literal whose value is `value`.
  static Lit new_str(std::string_view value, Span span = Span::call_site());
  // `-1` or `-1.5` written as two tokens, read as one negative literal that
  // spans both; nothing unless `number` is a number literal without a sign.
  static std::optional<Lit> negated(const Token& minus, const Token& number);

  LitKind kind() const { return kind_; }
  // "string", "byte string", "byte", "char", "int", "float", "bool",
  // "verbatim", and "unknown" for a C string.
  const char* kind_name() const;
  const Token& token() const { return token_; }
  SpanRange span() const { return SpanRange(minus_.is_call_site() ? token_.span : minus_, token_.span); }
  void print(TokenStream& out) const { out.push(token_); }

  // Str (UTF-8), ByteStr and CStr (bytes); empty for other kinds.
  const std::string& value() const { return value_; }
  // Char: the character; Byte: the byte.
  char32_t char_value() const { return char_; }
  bool bool_value() const { return bool_; }
  // Int and Float, see above.
  const std::string& digits() const { return value_; }
  int base() const { return base_; }
  std::string_view suffix() const { return suffix_; }
  // A raw string form (`r".."`, `br".."`, `cr".."`).
  bool is_raw() const { return raw_; }

  // This literal as a string literal, when it is one.
  std::optional<LitStr> as_str() const;

 private:
  Lit() = default;

  LitKind kind_ = LitKind::Verbatim;
  Token token_;
  // The minus sign of a literal made by `negated`.
  Span minus_;
  std::string value_;
  std::string suffix_;
  char32_t char_ = 0;
  int base_ = 10;
  bool bool_ = false;
  bool raw_ = false;

  friend class LiteralReader;
};

// A string literal: the node for options that take text, paths and where
// clauses written as strings.
class LitStr {
 public:
  // The string literal whose value is `value`.
  explicit LitStr(std::string_view value, Span span = Span::call_site());
  // `lit` as a string literal, when its kind is Str.
  static std::optional<LitStr> from(const Lit& lit);

  const std::string& value() const { return lit_.value(); }
  std::string_view suffix() const { return lit_.suffix(); }
  const Token& token() const { return lit_.token(); }
  SpanRange span() const { return lit_.span(); }
  void print(TokenStream& out) const { lit_.print(out); }
  const Lit& lit() const { return lit_; }

  // The value lexed as Rust source, every token at this literal's span.
  Lexed lex_value() const;

 private:
  explicit LitStr(Lit lit) : lit_(std::move(lit)) {}
  Lit lit_;
};

}  // namespace tavelin::syntax
