// The C entry on arbitrary bridge buffers. The first byte picks the derive
// (all seven, and out-of-range kinds), the rest is the encoded input.
#include <cstdint>
#include <cstring>
#include <string>

#include "harness.h"
#include "tavelin.h"

namespace {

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Mostly the seven derives, sometimes a kind the table does not have.
  int kind = data[0] < 0xF0 ? data[0] % 7 : static_cast<int8_t>(data[0]);
  Answer first = call(kind, data + 1, size - 1);
  FUZZ_CHECK(first.status == TAVELIN_TOKENS || first.status == TAVELIN_PANIC, "status %d", first.status);
  if (first.status == TAVELIN_PANIC) FUZZ_CHECK(!first.bytes.empty(), "empty panic message");

  Answer again = call(kind, data + 1, size - 1);
  FUZZ_CHECK(again.status == first.status && again.bytes == first.bytes, "same input, different answer");
  return 0;
}
