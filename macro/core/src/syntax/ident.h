// Identifiers and lifetimes.
#pragma once

#include <string>
#include <string_view>

#include "syntax/node.h"

namespace tavelin::syntax {

class Parser;

// An identifier, plain or raw (`r#type`). Keywords are identifiers too where
// the grammar allows them (paths in meta items, `self`, `Self`).
class Ident {
 public:
  Ident() = default;
  explicit Ident(std::string text, Span span = Span::call_site(), bool raw = false)
      : text_(std::move(text)), token_text_(text_), raw_(raw), span_(span) {}
  static Ident from_token(const Token& t) { return Ident(Held{}, t.text, t.span, t.raw); }

  // Without `r#`.
  const std::string& text() const { return text_; }
  bool raw() const { return raw_; }
  // As written: `r#` in front of a raw identifier.
  std::string to_string() const { return raw_ ? "r#" + text_ : text_; }
  Span token_span() const { return span_; }
  SpanRange span() const { return SpanRange(span_); }
  void set_span(Span s) { span_ = s; }

  void print(TokenStream& out) const { out.push_ident(token_text_, span_, raw_); }

  // Identifiers are the same when their text without `r#` is, as for rustc:
  // `r#a` is `a`, and `r#default` names the option `default`.
  friend bool operator==(const Ident& a, const Ident& b) { return a.text_ == b.text_; }
  friend bool operator!=(const Ident& a, const Ident& b) { return !(a == b); }
  friend bool operator==(const Ident& a, std::string_view s) { return a.text_ == s; }
  friend bool operator!=(const Ident& a, std::string_view s) { return !(a == s); }

 private:
  struct Held {};
  Ident(Held, TokenText text, Span span, bool raw) : text_(text.view()), token_text_(text), raw_(raw), span_(span) {}

  std::string text_;
  // The same text as a token holds it: an identifier is printed many times.
  TokenText token_text_;
  bool raw_ = false;
  Span span_;
};

// `'a`, `'static`, `'_`.
struct Lifetime {
  Span apostrophe;
  Ident ident;

  // `'a`
  std::string to_string() const { return "'" + ident.to_string(); }
  SpanRange span() const { return SpanRange(apostrophe, ident.token_span()); }
  void print(TokenStream& out) const;

  friend bool operator==(const Lifetime& a, const Lifetime& b) { return a.ident == b.ident; }
  friend bool operator!=(const Lifetime& a, const Lifetime& b) { return !(a == b); }
};

// Words that cannot name anything unless written raw. Only the words reserved
// in every edition: a declaration from an old edition may use `async` or `dyn`
// as a name.
bool is_keyword(std::string_view word);

// An identifier that names something: not a keyword (unless raw), not `_`.
bool parse_ident(Parser& p, Ident& out);
// Any identifier token, keywords included (meta paths, labels).
bool parse_any_ident(Parser& p, Ident& out);
// A lifetime, also in invisible groups (`$l:lifetime` from a macro).
bool parse_lifetime(Parser& p, Lifetime& out);
bool peek_lifetime(const Parser& p);
// The cursor after the lifetime `peek_lifetime` sees.
Cursor after_lifetime(const Parser& p);

}  // namespace tavelin::syntax
