// The C entry on arbitrary bridge buffers. The first byte picks the derive
// (the seven, and now and then a kind the table does not have), the rest is
// the encoded input. Besides byte-level mutations the harness mutates the
// decoded token trees (token_mutator.h).
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "harness.h"
#include "syntax/item.h"
#include "tavelin.h"
#include "token_mutator.h"

namespace {

using namespace tavelin;

struct Answer {
  int status;
  std::string bytes;
};

Answer call(int kind, const uint8_t* data, size_t size) {
  tavelin_buffer out{nullptr, 0};
  int status = tavelin_derive(kind, data, size, &out);
  FUZZ_CHECK(out.len == 0 || out.data != nullptr);
  Answer a{status, std::string(reinterpret_cast<const char*>(out.data), out.len)};
  tavelin_buffer_free(out);
  return a;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed) {
  if (size < 2 || seed % 3 == 0) return LLVMFuzzerMutate(data, size, max_size);
  auto decoded = derive::decode_buffer({data + 1, size - 1});
  auto* d = std::get_if<derive::DecodedBuffer>(&decoded);
  if (d == nullptr) return LLVMFuzzerMutate(data, size, max_size);
  auto tokens = d->tokens.tokens();
  fuzz::TokenMutator m({tokens.begin(), tokens.end()}, d->span_count, seed);
  m.mutate();
  syntax::TokenStream stream;
  for (const auto& t : m.tokens()) stream.push(t);
  auto encoded = derive::encode_buffer(stream, m.span_count());
  auto* bytes = std::get_if<std::vector<uint8_t>>(&encoded);
  if (bytes == nullptr || bytes->size() + 1 > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data + 1, bytes->data(), bytes->size());
  return bytes->size() + 1;
}

namespace {

void run(const uint8_t* data, size_t size) {
  int kind = data[0] < 0xF0 ? data[0] % 7 : static_cast<int8_t>(data[0]);
  Answer first = call(kind, data + 1, size - 1);
  FUZZ_CHECK(first.status == TAVELIN_TOKENS || first.status == TAVELIN_PANIC, "status %d", first.status);
  auto in = derive::decode_buffer({data + 1, size - 1});
  auto* decoded = std::get_if<derive::DecodedBuffer>(&in);
  const bool known = kind >= TAVELIN_FROM_META && kind <= TAVELIN_FROM_VARIANT;
  if (!decoded || !known) {
    FUZZ_CHECK(first.status == TAVELIN_PANIC, "tokens for a malformed buffer or an unknown derive");
  } else if (kind != TAVELIN_FROM_META_ITEM) {
    auto parsed = syntax::parse_declaration(decoded->tokens);
    if (!parsed) {
      // Whatever the tokens, input that does not parse gets the parser's errors.
      FUZZ_CHECK(first.status == TAVELIN_TOKENS, "panic for a declaration that does not parse: %s",
                 first.bytes.c_str());
      auto out = derive::decode_buffer({reinterpret_cast<const uint8_t*>(first.bytes.data()), first.bytes.size()},
                                       derive::Direction::Answer);
      auto* err = std::get_if<derive::BridgeError>(&out);
      FUZZ_CHECK(err == nullptr, "the answer does not decode: %s", err ? err->message.c_str() : "");
      FUZZ_CHECK(same_entries(std::get<derive::DecodedBuffer>(out).tokens, parsed.error().to_compile_errors()),
                 "not the parser's errors");
    }
  }
  if (first.status == TAVELIN_TOKENS) {
    // The answer is a buffer the Rust side can rebuild, with spans of this call.
    auto out = derive::decode_buffer({reinterpret_cast<const uint8_t*>(first.bytes.data()), first.bytes.size()},
                                     derive::Direction::Answer);
    auto* err = std::get_if<derive::BridgeError>(&out);
    FUZZ_CHECK(err == nullptr, "the answer does not decode: %s", err ? err->message.c_str() : "");
    FUZZ_CHECK(std::get<derive::DecodedBuffer>(out).span_count == decoded->span_count);
  }

  Answer again = call(kind, data + 1, size - 1);
  FUZZ_CHECK(again.status == first.status && again.bytes == first.bytes, "same input, different answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A stack smaller than the compiler's: recursion without a bound shows on
  // small inputs.
  on_small_stack(4u << 20, [&] { run(data, size); });
  return 0;
}
