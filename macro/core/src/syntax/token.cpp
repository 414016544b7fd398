#include "syntax/token.h"

#include <cstdlib>
#include <new>
#include <ostream>
#include <stdexcept>

namespace tavelin::syntax {

// Generation copies every token it prints several times over.
static_assert(sizeof(Token) <= 32, "a token should fit in 32 bytes");

TokenText::TokenText(std::string_view text) {
  if (text.size() <= kInline) {
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    bytes_[kTag] = static_cast<char>(text.size());
    return;
  }
  if (text.size() > UINT32_MAX) throw std::length_error("token text longer than 2^32-1 bytes");
  void* memory = ::operator new(sizeof(Block) + text.size());
  Block* b = new (memory) Block{{1}, static_cast<uint32_t>(text.size())};
  std::memcpy(reinterpret_cast<char*>(b + 1), text.data(), text.size());
  std::memcpy(bytes_, &b, sizeof b);
  bytes_[kTag] = kShared;
}

void TokenText::release() noexcept {
  Block* b = block();
  if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    b->~Block();
    ::operator delete(b);
  }
  bytes_[kTag] = 0;
}

std::ostream& operator<<(std::ostream& out, const TokenText& text) { return out << text.view(); }

Token Token::ident(TokenText text, Span span, bool raw) {
  Token t;
  t.kind = TokenKind::Ident;
  t.text = std::move(text);
  t.raw = raw;
  t.span = span;
  return t;
}

Token Token::punct(char ch, Spacing spacing, Span span) {
  Token t;
  t.kind = TokenKind::Punct;
  t.ch = ch;
  t.spacing = spacing;
  t.span = span;
  return t;
}

Token Token::literal(TokenText source, Span span) {
  Token t;
  t.kind = TokenKind::Literal;
  t.text = std::move(source);
  t.span = span;
  return t;
}

const char* delimiter_open(Delimiter d) {
  switch (d) {
#define TAVELIN_DELIMITER(name, open, close) \
  case Delimiter::name: {                    \
    static const char text[] = {open, 0};    \
    return text;                             \
  }
#include "syntax/punct.def"
    case Delimiter::None: return "";
  }
  return "";
}

const char* delimiter_close(Delimiter d) {
  switch (d) {
#define TAVELIN_DELIMITER(name, open, close) \
  case Delimiter::name: {                    \
    static const char text[] = {close, 0};   \
    return text;                             \
  }
#include "syntax/punct.def"
    case Delimiter::None: return "";
  }
  return "";
}

Cursor Cursor::next() const {
  if (eof()) return *this;
  const Token* n = ptr_ + 1;
  if (ptr_->kind == TokenKind::Group) n += ptr_->len;
  return Cursor(n, end_, scope_end_);
}

Cursor Cursor::enter() const {
  if (eof() || ptr_->kind != TokenKind::Group) return Cursor(end_, end_, scope_end_);
  return Cursor(ptr_ + 1, ptr_ + 1 + ptr_->len, ptr_->close);
}

Span Cursor::span() const { return eof() ? scope_end_ : ptr_->span; }

bool Cursor::is_ident(std::string_view text) const {
  return !eof() && ptr_->kind == TokenKind::Ident && !ptr_->raw && ptr_->text == text;
}

bool Cursor::is_punct(char c) const {
  return !eof() && ptr_->kind == TokenKind::Punct && ptr_->ch == c;
}

bool Cursor::is_punct_seq(std::string_view op) const {
  const Token* p = ptr_;
  for (size_t i = 0; i < op.size(); ++i, ++p) {
    if (p == end_ || p->kind != TokenKind::Punct || p->ch != op[i]) return false;
    if (i + 1 < op.size() && p->spacing != Spacing::Joint) return false;
  }
  return !op.empty();
}

bool Cursor::is_group(Delimiter d) const {
  return !eof() && ptr_->kind == TokenKind::Group && ptr_->delimiter == d;
}

void TokenStream::push(Token t) { tokens_.push_back(std::move(t)); }

void TokenStream::append(const TokenStream& other) {
  tokens_.insert(tokens_.end(), other.tokens_.begin(), other.tokens_.end());
}

void TokenStream::append(Cursor trees) { tokens_.insert(tokens_.end(), trees.begin(), trees.end()); }

void TokenStream::push_ident(TokenText text, Span span, bool raw) {
  tokens_.push_back(Token::ident(std::move(text), span, raw));
}

void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  tokens_.push_back(Token::punct(ch, spacing, span));
}

void TokenStream::push_op(std::string_view op, Span span) {
  for (size_t i = 0; i < op.size(); ++i) {
    push_punct(op[i], i + 1 < op.size() ? Spacing::Joint : Spacing::Alone, span);
  }
}

void TokenStream::push_literal(TokenText source, Span span) {
  tokens_.push_back(Token::literal(std::move(source), span));
}

void TokenStream::push_group(Delimiter d, const TokenStream& inner, Span span) {
  size_t h = open_group(d, span);
  append(inner);
  close_group(h);
}

size_t TokenStream::open_group(Delimiter d, Span span) { return open_group(d, span, span); }

size_t TokenStream::open_group(Delimiter d, Span span, Span close) {
  Token t;
  t.kind = TokenKind::Group;
  t.delimiter = d;
  t.span = span;
  t.close = close;
  tokens_.push_back(std::move(t));
  return tokens_.size() - 1;
}

void TokenStream::close_group(size_t handle) {
  tokens_[handle].len = static_cast<uint32_t>(tokens_.size() - handle - 1);
}

void TokenStream::close_group(size_t handle, Span close) {
  close_group(handle);
  tokens_[handle].close = close;
}

TokenStream TokenStream::from(Cursor trees) {
  TokenStream s;
  s.append(trees);
  return s;
}

static bool same_token(const Token& a, const Token& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TokenKind::Ident: return a.text == b.text && a.raw == b.raw;
    case TokenKind::Punct: return a.ch == b.ch && a.spacing == b.spacing;
    case TokenKind::Literal: return a.text == b.text;
    case TokenKind::Group: return a.delimiter == b.delimiter && a.len == b.len;
  }
  return false;
}

bool same_tokens(Cursor a, Cursor b) {
  if (a.end() - a.begin() != b.end() - b.begin()) return false;
  for (const Token *p = a.begin(), *q = b.begin(); p != a.end(); ++p, ++q) {
    if (!same_token(*p, *q)) return false;
  }
  return true;
}

bool operator==(const TokenStream& a, const TokenStream& b) {
  return same_tokens(a.cursor(), b.cursor());
}

std::string string_literal_source(std::string_view value) {
  std::string out = "\"";
  for (unsigned char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          static const char* hex = "0123456789abcdef";
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);  // UTF-8 passes through
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace tavelin::syntax
