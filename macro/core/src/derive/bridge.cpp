#include "derive/bridge.h"

#include "syntax/chars.h"
#include "syntax/lexer.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>
#include <vector>

namespace tavelin::derive {

namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::Token;
using syntax::TokenKind;
using syntax::TokenStream;

constexpr char kMagic[4] = {'T', 'V', 'L', 'N'};
constexpr size_t kHeaderSize = 16;

// Kind bytes of the format.
constexpr uint8_t kIdent = 0, kPunct = 1, kLiteral = 2, kGroup = 3;

uint8_t kind_byte(TokenKind kind) {
  switch (kind) {
    case TokenKind::Ident: return kIdent;
    case TokenKind::Punct: return kPunct;
    case TokenKind::Literal: return kLiteral;
    case TokenKind::Group: return kGroup;
  }
  return 0xFF;
}

// A fault's message from its parts, and a number's digits: built by these
// two rather than by concatenations and conversions inlined at every fault.
std::string message(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part);
  return out;
}
std::string decimal(uint64_t n) { return std::to_string(n); }

bool is_ascii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}
constexpr bool is_ascii_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_ascii_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Checks the compiler would make on the Rust side, done here so that a fault is
// reported with a message of ours. Non-ASCII identifier characters are left to
// the compiler, which knows the Unicode tables.
std::string check_ident(std::string_view text, bool raw) {
  if (text.empty()) return "empty identifier";
  // One pass for the shape; only text with non-ASCII bytes needs the UTF-8 check.
  auto first = static_cast<unsigned char>(text[0]);
  bool shape = first >= 0x80 || is_ascii_alpha(first) || first == '_';
  bool ascii = true;
  for (unsigned char c : text) {
    if (c >= 0x80) {
      ascii = false;
    } else if (!is_ascii_alpha(c) && !is_ascii_digit(c) && c != '_') {
      shape = false;
    }
  }
  if (!ascii && !syntax::is_valid_utf8(text)) return "identifier is not valid UTF-8";
  // rustc hands a macro expansion's `$crate` over as one identifier and takes
  // it back the same way.
  if (!shape && text == "$crate") return raw ? "`$crate` cannot be a raw identifier" : "";
  // Appended rather than concatenated: g++ 12 at -O3 sees a `"`" + string`
  // here as an overlapping copy (-Wrestrict, a false positive).
  auto quoted = [&](std::string_view rest) {
    std::string message = "`";
    message.append(text).append(rest);
    return message;
  };
  if (!shape) return quoted("` is not an identifier");
  if (raw && (text == "_" || text == "crate" || text == "self" || text == "super" || text == "Self")) {
    return quoted("` cannot be a raw identifier");
  }
  return {};
}

std::string check_span(Span span, uint32_t span_count, const char* what, Direction direction) {
  if (span.is_call_site()) return {};
  Span at = direction == Direction::Answer ? span.location() : span;
  if (at.index < span_count) return {};
  std::string_view resolved;
  if (at != span)
    resolved = span.resolves_at_call_site() ? " (resolved at the call site)" : " (resolved at the mixed site)";
  return message({what, " index ", decimal(at.index), resolved, " is out of range (the span table has ",
                  decimal(span_count), " entries)"});
}

// The payload checks shared by both directions; the raw byte values (kind,
// flags, delimiter) are checked by the decoder before they become enums.
std::string check_token(const Token& t, uint32_t span_count, Direction direction) {
  if (auto e = check_span(t.span, span_count, "span", direction); !e.empty()) return e;
  switch (t.kind) {
    case TokenKind::Ident: return check_ident(t.text, t.raw);
    case TokenKind::Punct:
      if (!syntax::is_punct_char(t.ch)) {
        constexpr const char* hex = "0123456789abcdef";
        auto c = static_cast<unsigned char>(t.ch);
        const char digits[] = {hex[c >> 4], hex[c & 15]};
        return message({"punct character 0x", std::string_view(digits, 2), " is not Rust punctuation"});
      }
      return {};
    case TokenKind::Literal:
      if (t.text.empty()) return "empty literal";
      if (!is_ascii(t.text) && !syntax::is_valid_utf8(t.text)) return "literal text is not valid UTF-8";
      return {};
    case TokenKind::Group: return check_span(t.close, span_count, "close span", direction);
  }
  return "unknown token kind";
}

// The end of each open group, as an entry index; the bottom is the end of the
// whole stream. Children never end past their parent, so each group is pushed
// and popped once.
class Nesting {
 public:
  explicit Nesting(uint64_t total) : innermost_(total) { ends_.push_back(total); }

  // Before entry `i`: closes the groups that end there.
  void at(uint64_t i) {
    while (innermost_ == i && ends_.size() > 1) {
      ends_.pop_back();
      innermost_ = ends_.back();
    }
  }
  // A group at entry `i` with `len` entries inside; false if it overruns.
  bool open(uint64_t i, uint32_t len) {
    uint64_t end = i + 1 + len;
    if (end > innermost_) return false;
    ends_.push_back(end);
    innermost_ = end;
    return true;
  }
  bool at_top() const { return ends_.size() == 1; }

 private:
  std::vector<uint64_t> ends_;
  uint64_t innermost_;  // ends_.back(), read for every entry
};

// Nearly every token of the engine's answer passes every check of
// `check_token`, and the answer of a large derive has millions of them: the
// encoder tells those by looking their bytes up in these classes, without
// building a message, and gives only the others (raw or non-ASCII
// identifiers, non-ASCII literals, faults) the full check.
enum ByteClass : uint8_t { kIdentStart = 1, kIdentContinue = 2, kPunctChar = 4, kAscii = 8 };

constexpr std::array<uint8_t, 256> byte_classes() {
  std::array<uint8_t, 256> out{};
  for (unsigned c = 0; c < 0x80; ++c) {
    bool alpha = is_ascii_alpha(static_cast<unsigned char>(c)) || c == '_';
    bool digit = is_ascii_digit(static_cast<unsigned char>(c));
    out[c] = static_cast<uint8_t>(kAscii | (alpha ? kIdentStart | kIdentContinue : 0) | (digit ? kIdentContinue : 0));
  }
#define TAVELIN_PUNCT(ch) out[static_cast<unsigned char>(ch)] |= kPunctChar;
#include "syntax/punct.def"
  return out;
}

constexpr std::array<uint8_t, 256> kByteClass = byte_classes();

// All bytes of `text` have every class of `mask`.
bool all_of_class(std::string_view text, uint8_t mask) {
  uint8_t all = 0xFF;
  for (unsigned char c : text) all &= kByteClass[c];
  return (all & mask) == mask;
}

// Identifiers and literals repeat: what the encoder needs of a text is kept
// by its four text bytes (the text in place, or its interned id; either
// stands for the text), so that a text seen again is neither read from the
// interned table nor tested again: whether it passes every check of
// `check_token` but the span's, as an identifier that is not raw and as a
// literal, and the text itself when it is short. Those it cannot vouch for
// (raw or non-ASCII identifiers, non-ASCII literals, faults) get the full check.
class TextCache {
 public:
  static constexpr size_t kText = 26;  // text this short is copied from the entry
  static constexpr uint8_t kLong = 0xFF;
  enum : uint8_t { kPlainIdent = 1, kPlainLiteral = 2 };
  struct Entry {
    uint32_t key;
    uint8_t size;  // of `text`, or kLong when the text is read from the token
    uint8_t plain;
    char text[kText];
  };

  const Entry& of(const Token& t) {
    uint32_t key;
    std::memcpy(&key, &t.text, sizeof key);
    Entry& e = slots_[(key * 2654435761u) >> (32 - kBits)];
    if (e.key != key) fill(e, key, t.text.view());
    return e;
  }

 private:
  static constexpr unsigned kBits = 10;
  static void fill(Entry& e, uint32_t key, std::string_view text) {
    e.key = key;
    e.plain = 0;
    if (!text.empty()) {
      if ((kByteClass[static_cast<unsigned char>(text[0])] & kIdentStart) && all_of_class(text, kIdentContinue)) {
        e.plain |= kPlainIdent;
      }
      if (all_of_class(text, kAscii)) e.plain |= kPlainLiteral;
    }
    if (text.size() <= kText) {
      e.size = static_cast<uint8_t>(text.size());
      std::memcpy(e.text, text.data(), text.size());
    } else {
      e.size = kLong;
    }
  }
  // A zeroed slot holds the key of the empty text, rightly: empty, and plain
  // as neither.
  std::vector<Entry> slots_ = std::vector<Entry>(size_t{1} << kBits);
};
static_assert(sizeof(syntax::TokenText) == sizeof(uint32_t));

std::string overrun(uint32_t len, bool top) {
  return message(
      {"group of ", decimal(len), " entries runs past the end of ", top ? "the stream" : "its enclosing group"});
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t pos() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }

  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 | uint32_t(bytes_[pos_ + 2]) << 16 |
        uint32_t(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool text(syntax::TokenText& out) {
    uint32_t len;
    if (!u32(len) || remaining() < len) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
    pos_ += len;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Writes into a buffer that grows ahead of need, so that a byte costs a store
// and not a push. The buffer is the caller's `EncodedBytes` at the end: plain
// `malloc` memory, never cleared, grown by `realloc` (which remaps a large
// one instead of holding it twice).
class Writer {
 public:
  explicit Writer(size_t expected) { reallocate(expected); }

  void u8(uint8_t v) {
    room(1);
    *at_++ = v;
  }
  void u32(uint32_t v) {
    room(4);
    for (int k = 0; k < 4; ++k) at_[k] = static_cast<uint8_t>(v >> (8 * k));
    at_ += 4;
  }
  void raw(const void* data, size_t n) {
    room(n);
    if (n) std::memcpy(at_, data, n);
    at_ += n;
  }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    raw(s.data(), s.size());
  }
  // Room for `n` bytes, to be written through `put8`/`put32` and then
  // `advance`d over: one check for a whole entry. As char8_t, which unlike
  // uint8_t aliases nothing else: a byte stored does not make the compiler
  // read the tokens and the encoder's state again.
  char8_t* entry(size_t n) {
    room(n);
    return reinterpret_cast<char8_t*>(at_);
  }
  void advance(char8_t* to) { at_ = reinterpret_cast<uint8_t*>(to); }
  static char8_t* put8(char8_t* p, uint8_t v) {
    *p = static_cast<char8_t>(v);
    return p + 1;
  }
  static char8_t* put32(char8_t* p, uint32_t v) {
    for (int k = 0; k < 4; ++k) p[k] = static_cast<char8_t>(v >> (8 * k));
    return p + 4;
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { std::free(bytes_); }

  EncodedBytes take() && {
    size_t size = static_cast<size_t>(at_ - bytes_);
    reallocate(size);  // gives back what the estimate left over
    uint8_t* bytes = bytes_;
    bytes_ = nullptr;
    return EncodedBytes(bytes, size);
  }

 private:
  void room(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) grow(n);
  }
  void grow(size_t n) {
    size_t size = static_cast<size_t>(at_ - bytes_);
    size_t capacity = static_cast<size_t>(end_ - bytes_);
    const size_t grown = capacity + capacity / 2;
    reallocate(grown > size + n ? grown : size + n);
  }
  void reallocate(size_t capacity) {
    size_t size = bytes_ ? static_cast<size_t>(at_ - bytes_) : 0;
    void* moved = std::realloc(bytes_, capacity > 0 ? capacity : 1);
    if (!moved) throw std::bad_alloc();
    bytes_ = static_cast<uint8_t*>(moved);
    at_ = bytes_ + size;
    end_ = bytes_ + capacity;
  }

  uint8_t* bytes_ = nullptr;  // from `malloc`, as `EncodedBytes` holds it
  uint8_t* at_ = nullptr;
  uint8_t* end_ = nullptr;
};

std::string at_entry(uint64_t i, size_t offset) {
  return message({"entry ", decimal(i), " (byte ", decimal(offset), "): "});
}

struct Header {
  uint32_t span_count = 0;
  uint32_t count = 0;  // of entries
};

// The header's fields into `h`, or what is wrong with them; `r` reads on
// after them.
std::string read_header(std::span<const uint8_t> bytes, Reader& r, Header& h) {
  if (bytes.size() < kHeaderSize) {
    return message({"the header needs ", decimal(kHeaderSize), " bytes, the buffer has ", decimal(bytes.size())});
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "bad magic";
  uint32_t version = 0;
  r.u32(version);
  r.u32(h.span_count);
  r.u32(h.count);
  if (version != kBridgeVersion) {
    return message(
        {"unsupported version ", decimal(version), " (this engine reads version ", decimal(kBridgeVersion), ")"});
  }
  if (h.span_count > Span::kMaxTable) {
    return message({"a span table of ", decimal(h.span_count), " entries is more than the bridge allows"});
  }
  return {};
}

constexpr const char* kTruncated = "the buffer ends inside the entry";

// Reads the payload of entry `i`, whose kind byte is `kind`, into `t`: the
// empty string, or what is wrong with it.
std::string read_payload(Reader& r, uint8_t kind, uint64_t i, Nesting& nesting, Token& t) {
  switch (kind) {
    case kIdent: {
      uint8_t raw;
      if (!r.u8(raw) || !r.text(t.text)) return kTruncated;
      if (raw > 1) return message({"raw flag ", decimal(raw), " is neither 0 nor 1"});
      t.kind = TokenKind::Ident;
      t.raw = raw == 1;
      return {};
    }
    case kPunct: {
      uint8_t ch, spacing;
      if (!r.u8(ch) || !r.u8(spacing)) return kTruncated;
      if (spacing > 1) return message({"spacing ", decimal(spacing), " is neither 0 (alone) nor 1 (joint)"});
      t.kind = TokenKind::Punct;
      t.ch = static_cast<char>(ch);
      t.spacing = static_cast<Spacing>(spacing);
      return {};
    }
    case kLiteral:
      if (!r.text(t.text)) return kTruncated;
      t.kind = TokenKind::Literal;
      return {};
    case kGroup: {
      uint8_t delimiter;
      uint32_t len;
      if (!r.u8(delimiter) || !r.u32(t.close.index) || !r.u32(len)) return kTruncated;
      if (delimiter > 3) return message({"unknown delimiter ", decimal(delimiter)});
      t.kind = TokenKind::Group;
      t.delimiter = static_cast<Delimiter>(delimiter);
      t.len = len;
      bool top = nesting.at_top();
      if (!nesting.open(i, len)) return overrun(len, top);
      return {};
    }
    default: return message({"unknown token kind ", decimal(kind)});
  }
}

}  // namespace

bool read_buffer(std::span<const uint8_t> bytes, Direction direction, DecodedBuffer& out, BridgeError& error) {
  auto fail = [&](std::string message) {
    error.message = std::move(message);
    return false;
  };
  Reader r(bytes.size() < sizeof kMagic ? bytes : bytes.subspan(sizeof kMagic));
  Header h;
  if (std::string e = read_header(bytes, r, h); !e.empty()) return fail(std::move(e));

  out.span_count = h.span_count;
  Nesting nesting(h.count);
  for (uint64_t i = 0; i < h.count; ++i) {
    size_t offset = sizeof kMagic + r.pos();
    nesting.at(i);
    uint8_t kind;
    Token t;
    std::string e;
    if (!r.u8(kind) || !r.u32(t.span.index)) {
      e = kTruncated;
    } else if (e = read_payload(r, kind, i, nesting, t); e.empty()) {
      e = check_token(t, h.span_count, direction);
    }
    if (!e.empty()) return fail(message({at_entry(i, offset), e}));
    out.tokens.push(t);
  }
  if (r.remaining() != 0) return fail(message({decimal(r.remaining()), " bytes after the last entry"}));
  return true;
}

bool encode_answer(const TokenStream& tokens, uint32_t span_count, EncodedBytes& out, BridgeError& error) {
  auto fail = [&](std::string message) {
    error.message = std::move(message);
    return false;
  };
  const auto& entries = tokens.tokens();
  if (entries.size() > UINT32_MAX) return fail("more than 2^32-1 entries");
  if (span_count > Span::kMaxTable) return fail("a span table of more than 2^30-1 entries");
  Writer w(kHeaderSize + entries.size() * 12);
  w.raw(kMagic, sizeof kMagic);
  w.u32(kBridgeVersion);
  w.u32(span_count);
  w.u32(static_cast<uint32_t>(entries.size()));

  // The largest entry without its text: a group's.
  constexpr size_t kLongestFixed = 1 + 4 + 1 + 4 + 4;
  Nesting nesting(entries.size());
  // 32 KiB: kept off the stack of whatever thread the compiler runs the derive on.
  TextCache texts;
  auto span_ok = [&](Span s) { return s.is_call_site() || s.location().index < span_count; };
  // Any entry, checked in full: what the quick cases below leave over.
  auto general = [&](size_t i, const Token& t, const TextCache::Entry* text) {
    auto bad = [&](const std::string& what) { return fail(message({"entry ", decimal(i), ": ", what})); };
    if (auto e = check_token(t, span_count, Direction::Answer); !e.empty()) return bad(e);
    std::string_view long_text;
    if (text && text->size == TextCache::kLong) {
      long_text = t.text.view();
      if (long_text.size() > UINT32_MAX) return bad("text longer than 2^32-1 bytes");
    }
    const size_t text_room = long_text.size() > TextCache::kText ? long_text.size() : TextCache::kText;
    char8_t* p = w.entry(kLongestFixed + text_room);
    p = Writer::put8(p, kind_byte(t.kind));
    p = Writer::put32(p, t.span.index);
    switch (t.kind) {
      case TokenKind::Ident: p = Writer::put8(p, t.raw ? 1 : 0); [[fallthrough]];
      case TokenKind::Literal:
        if (text->size != TextCache::kLong) {
          p = Writer::put32(p, text->size);
          std::memcpy(p, text->text, TextCache::kText);
          p += text->size;
        } else {
          p = Writer::put32(p, static_cast<uint32_t>(long_text.size()));
          std::memcpy(p, long_text.data(), long_text.size());
          p += long_text.size();
        }
        break;
      case TokenKind::Punct:
        p = Writer::put8(p, static_cast<uint8_t>(t.ch));
        p = Writer::put8(p, static_cast<uint8_t>(t.spacing));
        break;
      case TokenKind::Group: {
        bool top = nesting.at_top();
        if (!nesting.open(i, t.len)) return bad(overrun(t.len, top));
        p = Writer::put8(p, static_cast<uint8_t>(t.delimiter));
        p = Writer::put32(p, t.close.index);
        p = Writer::put32(p, t.len);
        break;
      }
    }
    w.advance(p);
    return true;
  };
  // Nearly every entry is a plain identifier, punct or literal with short
  // text, or a group, at a span in range: each is tested and written in one
  // case, with one check of the buffer's room.
  for (size_t i = 0; i < entries.size(); ++i) {
    const Token& t = entries[i];
    nesting.at(i);
    if (!span_ok(t.span)) {
      if (!general(i, t, t.kind == TokenKind::Ident || t.kind == TokenKind::Literal ? &texts.of(t) : nullptr)) {
        return false;
      }
      continue;
    }
    char8_t* p = w.entry(kLongestFixed + TextCache::kText);
    switch (t.kind) {
      case TokenKind::Ident: {
        const TextCache::Entry& text = texts.of(t);
        if (t.raw || !(text.plain & TextCache::kPlainIdent) || text.size == TextCache::kLong) {
          if (!general(i, t, &text)) return false;
          continue;
        }
        p = Writer::put8(p, kIdent);
        p = Writer::put32(p, t.span.index);
        p = Writer::put8(p, 0);
        p = Writer::put32(p, text.size);
        std::memcpy(p, text.text, TextCache::kText);
        p += text.size;
        break;
      }
      case TokenKind::Literal: {
        const TextCache::Entry& text = texts.of(t);
        if (!(text.plain & TextCache::kPlainLiteral) || text.size == TextCache::kLong) {
          if (!general(i, t, &text)) return false;
          continue;
        }
        p = Writer::put8(p, kLiteral);
        p = Writer::put32(p, t.span.index);
        p = Writer::put32(p, text.size);
        std::memcpy(p, text.text, TextCache::kText);
        p += text.size;
        break;
      }
      case TokenKind::Punct:
        if (!(kByteClass[static_cast<unsigned char>(t.ch)] & kPunctChar)) {
          if (!general(i, t, nullptr)) return false;
          continue;
        }
        p = Writer::put8(p, kPunct);
        p = Writer::put32(p, t.span.index);
        p = Writer::put8(p, static_cast<uint8_t>(t.ch));
        p = Writer::put8(p, static_cast<uint8_t>(t.spacing));
        break;
      case TokenKind::Group:
        if (!span_ok(t.close) || !nesting.open(i, t.len)) {
          if (!general(i, t, nullptr)) return false;
          continue;
        }
        p = Writer::put8(p, kGroup);
        p = Writer::put32(p, t.span.index);
        p = Writer::put8(p, static_cast<uint8_t>(t.delimiter));
        p = Writer::put32(p, t.close.index);
        p = Writer::put32(p, t.len);
        break;
    }
    w.advance(p);
  }
  out = std::move(w).take();
  return true;
}

}  // namespace tavelin::derive
