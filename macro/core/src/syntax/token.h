// Token model shared by the lexer, the parser, quasi-quotation and the bridge.
//
// A token stream is a flat vector of token trees in prefix order: a group entry
// is followed by its contents and records how many entries those take, so a
// cursor can step over a whole group in constant time and nothing is nested on
// the heap.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace tavelin::syntax {

// An index into the span table of one derive call (kept on the Rust side), or
// the call site. An index with `kResolvedAtCallSite` set points where the
// input span points but resolves names as the call site does: what the
// generator's own identifiers carry when they are placed at a user's token,
// so that they never take that token's hygiene. One with `kResolvedAtMixedSite`
// set resolves locals where the derive is defined: the generated locals, which
// a user's path of the same name must not reach.
struct Span {
  static constexpr uint32_t kCallSite = 0xFFFFFFFFu;
  static constexpr uint32_t kResolvedAtCallSite = 0x80000000u;
  static constexpr uint32_t kResolvedAtMixedSite = 0x40000000u;
  // Span tables hold fewer entries, so that a flagged index is never the call site.
  static constexpr uint32_t kMaxTable = 0x3FFFFFFFu;
  uint32_t index = kCallSite;

  static constexpr Span call_site() { return Span{}; }
  static constexpr Span at(uint32_t i) { return Span{i}; }
  // Where `s` points, resolved at the call site.
  static constexpr Span located_at(Span s) {
    return s.is_call_site() ? s : Span{(s.index & kMaxTable) | kResolvedAtCallSite};
  }
  // Where `s` points, with the generator's own hygiene for locals (the call
  // site stays the call site).
  static constexpr Span mixed_at(Span s) {
    return s.is_call_site() ? s : Span{(s.index & kMaxTable) | kResolvedAtMixedSite};
  }
  constexpr bool is_call_site() const { return index == kCallSite; }
  constexpr bool resolves_at_call_site() const { return (index & kResolvedAtCallSite) != 0; }
  constexpr bool resolves_at_mixed_site() const { return !is_call_site() && (index & kResolvedAtMixedSite) != 0; }
  // The input span this one points at (itself unless `located_at` or `mixed_at` made it).
  constexpr Span location() const { return is_call_site() ? *this : Span{index & kMaxTable}; }
  friend constexpr bool operator==(Span a, Span b) { return a.index == b.index; }
  friend constexpr bool operator!=(Span a, Span b) { return a.index != b.index; }
};

// Stable Rust cannot join spans, so a node's span is its first and last
// token's spans; a compile error is underlined from the one to the other.
struct SpanRange {
  Span first;
  Span last;

  constexpr SpanRange() = default;
  constexpr SpanRange(Span s) : first(s), last(s) {}  // NOLINT: a span is a range of one
  constexpr SpanRange(Span a, Span b) : first(a), last(b) {}
  static constexpr SpanRange call_site() { return SpanRange{}; }
  constexpr bool is_call_site() const { return first.is_call_site() && last.is_call_site(); }
  friend constexpr bool operator==(SpanRange a, SpanRange b) { return a.first == b.first && a.last == b.last; }
  friend constexpr bool operator!=(SpanRange a, SpanRange b) { return !(a == b); }
};

namespace detail {
struct HeldText {
  const char* data;
  size_t size;
};
inline constexpr uint32_t kHeldChunkBits = 16;
// The interned texts by id, in chunks that never move (filled in token.cpp);
// here so that reading a text is two loads, not a call.
extern std::atomic<HeldText*> held_chunks[(uint32_t{1} << 31) >> kHeldChunkBits];
}  // namespace detail

// The text of an identifier or literal, in four bytes. Up to three bytes are
// held in place; longer text is interned: held once, for the life of the
// process, in a table that every thread shares, the way a compiler keeps its
// symbols. Copying a token is then copying sixteen bytes, which generation
// does for every token it prints.
class TokenText {
 public:
  TokenText() noexcept = default;
  TokenText(std::string_view text);                                          // NOLINT: text converts implicitly
  TokenText(const std::string& text) : TokenText(std::string_view(text)) {}  // NOLINT
  TokenText(const char* text) : TokenText(std::string_view(text)) {}         // NOLINT

  std::string_view view() const {
    if (bytes_[kTag] & kInterned) return interned(id());
    // The mask keeps a group's length, which shares these bytes, from
    // reading past them.
    return {reinterpret_cast<const char*>(bytes_), bytes_[kTag] & kInline};
  }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }
  char operator[](size_t i) const { return view()[i]; }

  friend bool operator==(const TokenText& a, const TokenText& b) {
    // Interned text is held once, so equal ids are equal text and differing
    // ones differ; in-place text is compared by its bytes.
    return std::memcmp(a.bytes_, b.bytes_, sizeof a.bytes_) == 0;
  }
  friend bool operator==(const TokenText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TokenText& a, const char* b) { return a.view() == b; }
  friend bool operator==(const TokenText& a, const std::string& b) { return a.view() == b; }
  friend std::string operator+(std::string_view a, const TokenText& b) {
    std::string out(a);
    out += b.view();
    return out;
  }
  friend std::string operator+(const TokenText& a, std::string_view b) {
    std::string out(a.view());
    out += b;
    return out;
  }

 private:
  static constexpr size_t kInline = 3;
  static constexpr size_t kTag = kInline;  // in-place length, or kInterned with the id's top bits
  static constexpr unsigned char kInterned = 0x80;

  uint32_t id() const {
    return bytes_[0] | uint32_t{bytes_[1]} << 8 | uint32_t{bytes_[2]} << 16 |
           uint32_t{static_cast<unsigned char>(bytes_[kTag] & ~kInterned)} << 24;
  }
  static std::string_view interned(uint32_t id) {
    const detail::HeldText* chunk = detail::held_chunks[id >> detail::kHeldChunkBits].load(std::memory_order_acquire);
    const detail::HeldText& held = chunk[id & ((uint32_t{1} << detail::kHeldChunkBits) - 1)];
    return {held.data, held.size};
  }

  unsigned char bytes_[kInline + 1] = {};
};

std::ostream& operator<<(std::ostream& out, const TokenText& text);

enum class TokenKind : uint8_t { Ident, Punct, Literal, Group };
// Values are part of the bridge format.
enum class Delimiter : uint8_t { Parenthesis = 0, Brace = 1, Bracket = 2, None = 3 };
enum class Spacing : uint8_t { Alone = 0, Joint = 1 };

struct Token {
  union {
    // Ident: the identifier without `r#`. Literal: the literal's source text.
    TokenText text = {};
    // Group: the number of entries that follow and belong to the group.
    uint32_t len;
  };
  // For a group: the span of the whole group; `close` is the closing
  // delimiter's span (input only, used for "expected ..." at a group's end).
  Span span;
  Span close;
  TokenKind kind : 2 = TokenKind::Punct;
  // Punct only.
  Spacing spacing : 1 = Spacing::Alone;
  // Ident only.
  bool raw : 1 = false;
  // Group only.
  Delimiter delimiter : 2 = Delimiter::None;
  // Punct only.
  char ch = 0;

  static Token ident(TokenText text, Span span = {}, bool raw = false);
  static Token punct(char ch, Spacing spacing = Spacing::Alone, Span span = {});
  static Token literal(TokenText source, Span span = {});
};

const char* delimiter_open(Delimiter d);   // "(" "{" "[" or ""
const char* delimiter_close(Delimiter d);  // ")" "}" "]" or ""

class TokenStream;

// A cheap view of a run of token trees. Operations that fail return false /
// nullptr and leave the cursor where it was.
class Cursor {
 public:
  Cursor() = default;
  Cursor(const Token* begin, const Token* end, Span scope_end = Span::call_site())
      : ptr_(begin), end_(end), scope_end_(scope_end) {}

  bool eof() const { return ptr_ == end_; }
  const Token* get() const { return eof() ? nullptr : ptr_; }
  // The cursor after the current token tree (a whole group counts as one).
  Cursor next() const;
  // Inside the current group (which must be one): its contents.
  Cursor enter() const;
  // The span of the current token, or of the enclosing group's end at eof.
  Span span() const;
  Span scope_end() const { return scope_end_; }
  const Token* begin() const { return ptr_; }
  const Token* end() const { return end_; }

  bool is_ident(std::string_view text) const;  // plain (non-raw) identifier with this text
  bool is_punct(char c) const;
  // A run of joint puncts spelling `op` exactly, e.g. "::", "->", "..=";
  // the last char may be followed by anything.
  bool is_punct_seq(std::string_view op) const;
  bool is_group(Delimiter d) const;

  friend bool operator==(Cursor a, Cursor b) { return a.ptr_ == b.ptr_ && a.end_ == b.end_; }
  friend bool operator!=(Cursor a, Cursor b) { return !(a == b); }

 private:
  const Token* ptr_ = nullptr;
  const Token* end_ = nullptr;
  Span scope_end_;
};

class TokenStream {
 public:
  TokenStream() = default;
  TokenStream(const TokenStream& other);
  TokenStream(TokenStream&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  TokenStream& operator=(const TokenStream& other);
  TokenStream& operator=(TokenStream&& other) noexcept {
    TokenStream moved(std::move(other));
    std::swap(data_, moved.data_);
    std::swap(size_, moved.size_);
    std::swap(capacity_, moved.capacity_);
    return *this;
  }
  ~TokenStream();

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }  // flattened entries, not trees
  std::span<const Token> tokens() const { return {data_, size_}; }
  Cursor cursor() const { return Cursor(data_, data_ + size_); }

  // Room for `n` entries without moving. Pages a large buffer does not use
  // are never touched, so an estimate on the high side costs address space only.
  void reserve(size_t n) {
    if (n > capacity_) grow(n);
  }
  void push(Token t);  // an ident, punct or literal
  void append(const TokenStream& other);
  void append(Cursor trees);  // copies the token trees of a range
  void push_ident(TokenText text, Span span = {}, bool raw = false);
  void push_punct(char ch, Spacing spacing = Spacing::Alone, Span span = {});
  // Pushes puncts spelling `op`, joint except the last.
  void push_op(std::string_view op, Span span = {});
  void push_literal(TokenText source, Span span = {});
  void push_group(Delimiter d, const TokenStream& inner, Span span = {});

  // Building a group in place: open, push its contents, close.
  size_t open_group(Delimiter d, Span span = {});
  size_t open_group(Delimiter d, Span span, Span close);
  void close_group(size_t handle);
  // Also sets the closing delimiter's own span (the lexer knows it only then).
  void close_group(size_t handle, Span close);

  // Streams built from a range of another (a cursor's trees).
  static TokenStream from(Cursor trees);

  friend bool operator==(const TokenStream& a, const TokenStream& b);

 private:
  // Tokens are plain bytes, so the buffer grows by `realloc`: a large one is
  // remapped, not copied, and is never held twice while it grows.
  void grow(size_t at_least);
  Token* add(size_t n) {
    if (capacity_ - size_ < n) grow(size_ + n);
    Token* p = data_ + size_;
    size_ += n;
    return p;
  }

  Token* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Source text of a string literal whose value is `value` (escaped as needed).
std::string string_literal_source(std::string_view value);

// Equality of token trees ignoring spans.
bool same_tokens(Cursor a, Cursor b);

}  // namespace tavelin::syntax
