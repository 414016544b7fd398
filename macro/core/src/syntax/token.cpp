/*
 * Holds token streams as flat arrays of small, trivially copyable tokens, where a group is a
 * header followed by its contents and `len` gives their number. Text too long to sit in a token
 * goes to a process-wide interner, and the token carries its id. Cursors step over or into groups
 * by adding `len`, and streams are built by pushing tokens, with open_group and close_group around
 * a group's contents. Cursors point into a stream's buffer, so they must not be used after it has
 * moved.
 */
#include "syntax/token.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavelin::syntax {

// Generation copies every token it prints; the whole output is held as tokens.
static_assert(sizeof(Token) == 16, "a token should fit in 16 bytes");
static_assert(std::is_trivially_copyable_v<Token>, "token buffers grow by realloc");

namespace detail {
std::atomic<HeldText*> held_chunks[(uint32_t{1} << 31) >> kHeldChunkBits] = {};
}  // namespace detail

namespace {

// Text held once per process. Ids index `detail::held_chunks`, whose chunks
// never move, so a reader finds an entry without the lock; an id only
// reaches another thread through the lock or through whatever handed it the
// token, either of which orders the entry's writing before its reading.
class Interner {
 public:
  static constexpr uint32_t kChunkSize = uint32_t{1} << detail::kHeldChunkBits;
  // Chunks times chunk size is 2^31, so `id >> 24` fits in seven bits when TokenText packs an id.
  static constexpr uint32_t kChunks = (uint32_t{1} << 31) >> detail::kHeldChunkBits;

  uint32_t intern(std::string_view text) {
    size_t hash = std::hash<std::string_view>{}(text);
    std::lock_guard<std::mutex> lock(mutex_);
    // `at` points into `slots_` and is written further down, so grow() may run only after that
    // write.
    Slot* at = find(text, hash);
    if (at->id_plus_one) return at->id_plus_one - 1;
    if (count_ == uint32_t{kChunks} * kChunkSize) throw std::length_error("more distinct token texts than 2^31");
    std::string_view held = hold(text);
    uint32_t id = count_++;
    std::atomic<detail::HeldText*>& slot = detail::held_chunks[id >> detail::kHeldChunkBits];
    detail::HeldText* chunk = slot.load(std::memory_order_relaxed);  // only written under the lock
    if (!chunk) chunk = new detail::HeldText[kChunkSize];
    chunk[id & (kChunkSize - 1)] = detail::HeldText{held.data(), held.size()};
    // Published after the entry is written, for readers that take no lock.
    slot.store(chunk, std::memory_order_release);
    *at = Slot{static_cast<uint32_t>(hash), id + 1};
    // Kept at most half full, so that a probe ends soon.
    if (++used_slots_ * 2 > slots_.size()) grow();
    return id;
  }

 private:
  // Copies `text` into a block that never moves.
  std::string_view hold(std::string_view text) {
    static constexpr size_t kBlock = 64 * 1024;
    // Texts over 16 KiB get a block of their own and leave `current_` filling. For the others,
    // less than that is lost at the end of a block: with 60000 bytes used, 5536 are left and a
    // 6000-byte text starts a new one.
    if (text.size() > kBlock / 4) {
      blocks_.push_back(std::make_unique<char[]>(text.size()));
      std::memcpy(blocks_.back().get(), text.data(), text.size());
      return {blocks_.back().get(), text.size()};
    }
    if (kBlock - used_ < text.size() || !current_) {
      blocks_.push_back(std::make_unique<char[]>(kBlock));
      current_ = blocks_.back().get();
      used_ = 0;
    }
    char* at = current_ + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
  }

  // An id by its text's hash, open addressing in one array: a lookup reads a
  // slot or two and the held text, not a bucket, a node and then the text
  // in three places of the heap. An empty slot's id is zero.
  struct Slot {
    uint32_t hash;
    uint32_t id_plus_one;
  };

  // The slot holding `text`, or the empty one where it goes.
  Slot* find(std::string_view text, size_t hash) {
    // The mask stands for a modulus only while the slot count is a power of two: 4096 at first,
    // then doubled.
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.id_plus_one) return &s;
      if (s.hash == static_cast<uint32_t>(hash) && held_text(s.id_plus_one - 1) == text) return &s;
    }
  }

  static std::string_view held_text(uint32_t id) {
    // Runs under the lock that chunks are published under, so a relaxed load is enough.
    const detail::HeldText* chunk = detail::held_chunks[id >> detail::kHeldChunkBits].load(std::memory_order_relaxed);
    const detail::HeldText& held = chunk[id & (kChunkSize - 1)];
    return {held.data, held.size};
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    // The held texts are all distinct, so each slot goes to the first free place without comparing
    // text.
    for (const Slot& s : old) {
      if (!s.id_plus_one) continue;
      // Only the low bits of the hash are kept: they are the ones that place a slot.
      size_t i = s.hash & mask;
      while (slots_[i].id_plus_one) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::mutex mutex_;
  std::vector<Slot> slots_ = std::vector<Slot>(size_t{1} << 12, Slot{0, 0});
  size_t used_slots_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* current_ = nullptr;
  size_t used_ = 0;
  uint32_t count_ = 0;
};

// Never destroyed: static templates hold interned text until the very end.
Interner& interner() {
  static Interner* const table = new Interner;
  return *table;
}

}  // namespace

// Up to kInline bytes sit in the token itself, with their length in the tag byte. Longer text
// becomes an id, low byte first: 0x01020304 gives bytes 04, 03, 02 and a tag of kInterned | 01.
// Equal long texts get equal ids.
TokenText::TokenText(std::string_view text) {
  if (text.size() <= kInline) {
    // data() of an empty view may be null, which memcpy does not accept even for zero bytes.
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    bytes_[kTag] = static_cast<unsigned char>(text.size());
    return;
  }
  uint32_t id = interner().intern(text);
  bytes_[0] = static_cast<unsigned char>(id);
  bytes_[1] = static_cast<unsigned char>(id >> 8);
  bytes_[2] = static_cast<unsigned char>(id >> 16);
  bytes_[kTag] = static_cast<unsigned char>(kInterned | (id >> 24));
}

std::ostream& operator<<(std::ostream& out, const TokenText& text) { return out << text.view(); }

Token Token::ident(TokenText text, Span span, bool raw) {
  Token t;
  t.kind = TokenKind::Ident;
  t.text = text;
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
  t.text = source;
  t.span = span;
  return t;
}

const char* delimiter_open(Delimiter d) {
  switch (d) {
// The include below expands this into one case per delimiter entry. The two-character array is
// static, so the returned pointer stays valid.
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
  // Steps over a whole group: with len 3 the next sibling is four tokens on.
  if (ptr_->kind == TokenKind::Group) n += ptr_->len;
  return Cursor(n, end_, scope_end_);
}

// Anything but a group gives an empty cursor, already at its end. A group passes its closing span
// on as the scope end, which span() reports once the contents run out.
Cursor Cursor::enter() const {
  if (eof() || ptr_->kind != TokenKind::Group) return Cursor(end_, end_, scope_end_);
  return Cursor(ptr_ + 1, ptr_ + 1 + ptr_->len, ptr_->close);
}

Span Cursor::span() const { return eof() ? scope_end_ : ptr_->span; }

bool Cursor::is_ident(std::string_view text) const {
  return !eof() && ptr_->kind == TokenKind::Ident && !ptr_->raw && ptr_->text == text;
}

bool Cursor::is_punct(char c) const { return !eof() && ptr_->kind == TokenKind::Punct && ptr_->ch == c; }

bool Cursor::is_punct_seq(std::string_view op) const {
  // Each character but the last must be Joint, so `: :` is not `::`. The spacing of the last is
  // ignored, so "=" also matches the start of `==`.
  const Token* p = ptr_;
  for (size_t i = 0; i < op.size(); ++i, ++p) {
    if (p == end_ || p->kind != TokenKind::Punct || p->ch != op[i]) return false;
    if (i + 1 < op.size() && p->spacing != Spacing::Joint) return false;
  }
  return !op.empty();
}

bool Cursor::is_group(Delimiter d) const { return !eof() && ptr_->kind == TokenKind::Group && ptr_->delimiter == d; }

TokenStream::TokenStream(const TokenStream& other) { append(other); }

TokenStream& TokenStream::operator=(const TokenStream& other) {
  if (this != &other) {
    // Keeps the buffer for reuse. Without the self test, clearing the size would lose the contents
    // before they are copied.
    size_ = 0;
    append(other);
  }
  return *this;
}

TokenStream::~TokenStream() { std::free(data_); }

void TokenStream::grow(size_t at_least) {
  // Capacity doubles from 16, or jumps straight to `at_least`. The limit keeps the byte count from
  // wrapping, and a failed realloc leaves the old buffer in place and still owned.
  size_t capacity = capacity_ < 16 ? 16 : capacity_ * 2;
  if (capacity < at_least) capacity = at_least;
  if (capacity > SIZE_MAX / sizeof(Token)) throw std::bad_alloc();
  void* data = std::realloc(static_cast<void*>(data_), capacity * sizeof(Token));
  if (!data) throw std::bad_alloc();
  data_ = static_cast<Token*>(data);
  capacity_ = capacity;
}

void TokenStream::push(Token t) { *add(1) = t; }

void TokenStream::append(const TokenStream& other) { append(other.cursor()); }

void TokenStream::append(Cursor trees) {
  size_t n = static_cast<size_t>(trees.end() - trees.begin());
  if (n == 0) return;
  // `trees` may point into this stream's own buffer, which growing moves.
  size_t from = static_cast<size_t>(trees.begin() - data_);
  // The offset is taken before add() and applied to the new buffer after it. Source and target
  // cannot overlap, since the new tokens start where the old ones end.
  bool own = data_ && trees.begin() >= data_ && trees.begin() < data_ + size_;
  Token* to = add(n);
  std::memcpy(static_cast<void*>(to), own ? data_ + from : trees.begin(), n * sizeof(Token));
}

void TokenStream::push_ident(TokenText text, Span span, bool raw) { *add(1) = Token::ident(text, span, raw); }

void TokenStream::push_punct(char ch, Spacing spacing, Span span) { *add(1) = Token::punct(ch, spacing, span); }

void TokenStream::push_op(std::string_view op, Span span) {
  // `->` becomes `-` Joint and `>` Alone, the spacing that is_punct_seq looks for.
  for (size_t i = 0; i < op.size(); ++i) {
    push_punct(op[i], i + 1 < op.size() ? Spacing::Joint : Spacing::Alone, span);
  }
}

void TokenStream::push_literal(TokenText source, Span span) { *add(1) = Token::literal(source, span); }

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
  t.len = 0;
  *add(1) = t;
  // An index rather than a pointer, since later pushes may move the buffer.
  return size_ - 1;
}

// Counts everything pushed since the header: opened at index 4 with 8 tokens now, len is 3. Call
// it before pushing tokens that follow the group.
void TokenStream::close_group(size_t handle) { data_[handle].len = static_cast<uint32_t>(size_ - handle - 1); }

void TokenStream::close_group(size_t handle, Span close) {
  close_group(handle);
  data_[handle].close = close;
}

TokenStream TokenStream::from(Cursor trees) {
  TokenStream s;
  s.append(trees);
  return s;
}

// Spans are left out, so tokens from different places can compare equal. Comparing `len` lets a
// flat walk compare trees.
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

bool operator==(const TokenStream& a, const TokenStream& b) { return same_tokens(a.cursor(), b.cursor()); }

std::string string_literal_source(std::string_view value) {
  std::string out = "\"";
  // Read as unsigned, so bytes of 0x80 and above do not pass for control characters.
  for (unsigned char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        // The remaining control characters get two hex digits: 0x1b becomes `\x1b`.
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
