// The C entry: decode, expand, encode. Nothing thrown below it gets out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "derive/bridge.h"
#include "derive/derive.h"
#include "error/panic.h"
#include "tavelin.h"

namespace {

using namespace tavelin;

// Hands `a` followed by `b` to the caller. Cannot throw: it also reports the
// exceptions caught below, out of memory included. If even this allocation
// fails the answer is an empty panic message.
int answer(tavelin_buffer& out, int status, const void* a, size_t a_len, const void* b = nullptr,
           size_t b_len = 0) noexcept {
  out.len = 0;
  out.data = nullptr;
  // No object is larger than PTRDIFF_MAX; checking it also keeps the sum
  // from wrapping.
  if (b_len > PTRDIFF_MAX || a_len > PTRDIFF_MAX - b_len) return TAVELIN_PANIC;
  out.data = static_cast<uint8_t*>(std::malloc(a_len + b_len > 0 ? a_len + b_len : 1));
  if (out.data == nullptr) return TAVELIN_PANIC;
  if (a_len) std::memcpy(out.data, a, a_len);
  if (b_len) std::memcpy(out.data + a_len, b, b_len);
  out.len = a_len + b_len;
  return status;
}

int panic_answer(tavelin_buffer& out, const std::string& message) noexcept {
  return answer(out, TAVELIN_PANIC, message.data(), message.size());
}

int run(int kind, const uint8_t* input, size_t input_len, tavelin_buffer& out) {
  if (kind < 0 || kind >= TAVELIN_DERIVE_COUNT) {
    return panic_answer(out, "tavelin: unknown derive kind " + std::to_string(kind));
  }
  if (input == nullptr && input_len != 0) return panic_answer(out, "tavelin: malformed token buffer: no data");
  derive::DecodedBuffer in;
  derive::BridgeError error;
  if (!derive::read_buffer({input, input_len}, derive::Direction::Input, in, error)) {
    return panic_answer(out, "tavelin: malformed token buffer: " + error.message);
  }
  syntax::TokenStream result = derive::expand(static_cast<derive::Kind>(kind), in.tokens);
  in.tokens = {};  // not needed while the answer is written
  derive::EncodedBytes bytes;
  if (!derive::encode_answer(result, in.span_count, bytes, error)) {
    return panic_answer(out, "tavelin: internal error: the engine's answer cannot be sent: " + error.message);
  }
  // Handed over as written: freed by `tavelin_buffer_free`, which calls `std::free`.
  out.len = bytes.size();
  out.data = bytes.release();
  return TAVELIN_TOKENS;
}

}  // namespace

extern "C" int tavelin_derive(int kind, const uint8_t* input, size_t input_len, tavelin_buffer* out) {
  if (out == nullptr) return TAVELIN_PANIC;
  out->data = nullptr;
  out->len = 0;
  try {
    return run(kind, input, input_len, *out);
  } catch (const Panic& p) {
    return panic_answer(*out, p.message());
  } catch (const std::bad_alloc&) {
    static const char msg[] = "tavelin: out of memory";
    return answer(*out, TAVELIN_PANIC, msg, sizeof msg - 1);
  } catch (const std::exception& e) {
    static const char prefix[] = "tavelin: internal error: ";
    return answer(*out, TAVELIN_PANIC, prefix, sizeof prefix - 1, e.what(), std::strlen(e.what()));
  } catch (...) {
    static const char msg[] = "tavelin: internal error: unknown exception";
    return answer(*out, TAVELIN_PANIC, msg, sizeof msg - 1);
  }
}

extern "C" void tavelin_buffer_free(tavelin_buffer buffer) { std::free(buffer.data); }
