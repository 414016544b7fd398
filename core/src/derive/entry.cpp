#include <cstdlib>
#include <cstring>
#include <string>

#include "tavelin.h"

// Placeholder until the bridge lands: every call answers with a panic message.
extern "C" int tavelin_derive(int, const uint8_t*, size_t, tavelin_buffer* out) {
  static const char msg[] = "tavelin engine: not built yet";
  out->len = sizeof(msg) - 1;
  out->data = static_cast<uint8_t*>(std::malloc(out->len));
  if (out->data) std::memcpy(out->data, msg, out->len);
  return TAVELIN_PANIC;
}

extern "C" void tavelin_buffer_free(tavelin_buffer buffer) { std::free(buffer.data); }
