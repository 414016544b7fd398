// Arbitrary declarations as the compiler would hand them over: the text is
// lexed, encoded, and run through the C entry once for each of the seven
// derives. Every answer must be tokens the Rust side can rebuild, with spans
// of this call, or a panic message; a declaration that does not parse gets
// exactly the parser's errors from every derive that parses its input.
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "harness.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "tavelin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavelin;
  syntax::Lexed lexed = syntax::lex({reinterpret_cast<const char*>(data), size});
  if (!lexed.ok()) return 0;  // the compiler would not get this far
  const auto span_count = static_cast<uint32_t>(lexed.spans.size());
  auto encoded = derive::encode_buffer(lexed.tokens, span_count);
  FUZZ_CHECK(std::holds_alternative<std::vector<uint8_t>>(encoded));
  const auto& input = std::get<std::vector<uint8_t>>(encoded);
  // On a stack smaller than the compiler's, so that recursion without a
  // bound shows on small inputs.
  on_small_stack(4u << 20, [&] {
    auto parsed = syntax::parse_declaration(lexed.tokens);
    for (int kind = TAVELIN_FROM_META; kind <= TAVELIN_FROM_VARIANT; ++kind) {
      tavelin_buffer out{nullptr, 0};
      int status = tavelin_derive(kind, input.data(), input.size(), &out);
      FUZZ_CHECK(status == TAVELIN_TOKENS || status == TAVELIN_PANIC, "status %d", status);
      FUZZ_CHECK(status == TAVELIN_TOKENS || parsed || kind == TAVELIN_FROM_META_ITEM,
                 "derive %d panics on a declaration that does not parse: %.*s", kind, static_cast<int>(out.len),
                 reinterpret_cast<const char*>(out.data));
      if (status == TAVELIN_TOKENS) {
        auto answer = derive::decode_buffer({out.data, out.len}, derive::Direction::Answer);
        auto* err = std::get_if<derive::BridgeError>(&answer);
        FUZZ_CHECK(err == nullptr, "derive %d: the answer does not decode: %s", kind, err ? err->message.c_str() : "");
        const auto& tokens = std::get<derive::DecodedBuffer>(answer);
        FUZZ_CHECK(tokens.span_count == span_count);
        if (!parsed && kind != TAVELIN_FROM_META_ITEM) {
          FUZZ_CHECK(same_entries(tokens.tokens, parsed.error().to_compile_errors()),
                     "derive %d: not the parser's errors", kind);
        }
      }
      tavelin_buffer_free(out);
    }
  });
  return 0;
}
