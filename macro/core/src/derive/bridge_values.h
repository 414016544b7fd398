// The bridge's reader and writer as values, for tests and tools (which read
// the engine's answers with `Answer`): the engine's own sources do not include
// this, so they do not instantiate the variants.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "derive/bridge.h"

namespace tavelin::derive {

// Reads a buffer; every malformed one is a `BridgeError` saying what is wrong
// and where.
inline std::variant<DecodedBuffer, BridgeError> decode_buffer(std::span<const uint8_t> bytes,
                                                              Direction direction = Direction::Input) {
  DecodedBuffer out;
  BridgeError error;
  if (!read_buffer(bytes, direction, out, error)) return error;
  return out;
}

// Writes a stream for a call whose span table has `span_count` entries, or
// says why the other side could not rebuild it.
inline std::variant<std::vector<uint8_t>, BridgeError> encode_buffer(const syntax::TokenStream& tokens,
                                                                     uint32_t span_count) {
  EncodedBytes bytes;
  BridgeError error;
  if (!encode_answer(tokens, span_count, bytes, error)) return error;
  return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
}

}  // namespace tavelin::derive
