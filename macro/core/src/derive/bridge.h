// The token bridge: the byte form in which token streams cross the C ABI, in
// both directions (macro/src/bridge.rs is the other end).
//
// All integers are little-endian. A buffer is a header and then the token
// trees in prefix order, exactly the entries of a flat `syntax::TokenStream`:
//
//   header   4 bytes  magic "TVLN"
//            u32      version (1)
//            u32      span-table size N, below 2^30: the Rust side keeps one
//                     span per index 0..N-1 for this call. The answer repeats
//                     the input's N.
//            u32      number of entries that follow
//   entry    u8       kind: 0 identifier, 1 punct, 2 literal, 3 group
//            u32      span: an index below N, or 0xFFFFFFFF for the call site.
//                     In the answer only, also 0x80000000 | index: located
//                     where that input span is, resolved at the call site
//                     (the span the generator's own identifiers take when
//                     they point at a user's token), and 0x40000000 | index:
//                     located there, resolved at the mixed site (the
//                     generated locals named after a user's fields)
//            payload, by kind:
//     identifier  u8   raw flag (0 or 1; the text never has the `r#`)
//                 u32  byte length, then the UTF-8 text (not empty; `$crate`
//                      from a macro expansion is one identifier)
//     punct       u8   the character, one of = < > ! ~ + - * / % ^ & | @ . , ; : # $ ? '
//                 u8   spacing: 0 alone, 1 joint
//     literal     u32  byte length, then the literal's UTF-8 source text (not
//                      empty), e.g. `"a\n"`, `1u8`, `'c'`, `b"x"`
//     group       u8   delimiter: 0 parenthesis, 1 brace, 2 bracket, 3 none
//                      (the invisible delimiter)
//                 u32  span of the closing delimiter (same rule as span)
//                 u32  number of entries inside the group (`Token::len`):
//                      they follow at once and never run past the end of
//                      the enclosing group or of the buffer
//
// A lifetime is the punct `'` with joint spacing followed by an identifier.
// Nothing may follow the last entry.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "syntax/token.h"

namespace tavelin::derive {

inline constexpr uint32_t kBridgeVersion = 1;

struct BridgeError {
  std::string message;
};

struct DecodedBuffer {
  syntax::TokenStream tokens;
  uint32_t span_count = 0;
};

// The input only ever holds plain indices; the answer may also point at one
// with the call site's resolution.
enum class Direction { Input, Answer };

// Bytes in memory from `std::malloc`, which `release` hands over to be freed
// with `std::free`: the C entry's answer as it is, so that a large answer is
// neither copied nor held twice.
class EncodedBytes {
 public:
  EncodedBytes() = default;
  // Takes over `data`, `size` bytes from `std::malloc` (or null).
  EncodedBytes(uint8_t* data, size_t size) : data_(data), size_(size) {}
  EncodedBytes(EncodedBytes&& other) noexcept : data_(other.release()), size_(other.size_) {}
  EncodedBytes& operator=(EncodedBytes&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      size_ = other.size_;
      data_ = other.release();
    }
    return *this;
  }
  ~EncodedBytes() { std::free(data_); }

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  uint8_t* release() {
    uint8_t* data = data_;
    data_ = nullptr;
    return data;
  }

 private:
  // Not a `std::unique_ptr`: <memory> would bring <ostream> into every
  // source that includes this.
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Reads a buffer into `out`. A malformed one is false, with what is wrong and
// where in `error` (and `out` half read). `decode_buffer`
// (derive/bridge_values.h) is the same as one value.
bool read_buffer(std::span<const uint8_t> bytes, Direction direction, DecodedBuffer& out, BridgeError& error);

// Writes a stream for a call whose span table has `span_count` entries into
// `out`, in memory the caller frees. A stream that the other side could not
// rebuild (a span out of range, a malformed token, group lengths that do not
// nest) is false, with the fault in `error`.
bool encode_answer(const syntax::TokenStream& tokens, uint32_t span_count, EncodedBytes& out, BridgeError& error);

}  // namespace tavelin::derive
