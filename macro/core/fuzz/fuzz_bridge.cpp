// The bridge decoder on arbitrary bytes. The format has one encoding per
// stream, so whatever decodes must encode back to the very same bytes, and
// its group lengths must nest as every cursor assumes.
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "harness.h"

namespace {

using tavelin::syntax::Cursor;
using tavelin::syntax::TokenKind;

// Walks every tree with an explicit stack (the nesting is the input's) and
// counts the entries seen, which must be all of them.
size_t walk(Cursor c) {
  size_t seen = 0;
  std::vector<Cursor> stack{c};
  while (!stack.empty()) {
    Cursor& top = stack.back();
    if (top.eof()) {
      stack.pop_back();
      continue;
    }
    const auto* t = top.get();
    ++seen;
    FUZZ_CHECK(top.next().begin() <= top.end(), "group runs past its parent");
    Cursor inner = top.enter();
    top = top.next();
    if (t->kind == TokenKind::Group) stack.push_back(inner);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavelin::derive;
  auto decoded = decode_buffer({data, size});
  if (auto* e = std::get_if<BridgeError>(&decoded)) {
    FUZZ_CHECK(!e->message.empty());
    return 0;
  }
  const auto& d = std::get<DecodedBuffer>(decoded);
  FUZZ_CHECK(walk(d.tokens.cursor()) == d.tokens.size());
  for (const auto& t : d.tokens.tokens()) {
    FUZZ_CHECK(t.span.is_call_site() || t.span.index < d.span_count);
  }

  auto encoded = encode_buffer(d.tokens, d.span_count);
  auto* err = std::get_if<BridgeError>(&encoded);
  FUZZ_CHECK(err == nullptr, "a decoded stream does not encode: %s", err ? err->message.c_str() : "");
  const auto& bytes = std::get<std::vector<uint8_t>>(encoded);
  FUZZ_CHECK(bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data),
             "decode then encode changed the bytes");
  return 0;
}
