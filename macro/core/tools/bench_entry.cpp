// tavelin-bench-entry: what a derive costs where users pay for it, inside
// the compiler: the C entry (decode, expand, encode), without printing.
//
//   tavelin-bench-entry --derive NAME FILE
//
// Lexes FILE and writes it as the bridge's input buffer, then makes one call
// of the C entry and prints the seconds that call took and the size of the
// answer in bytes. Its peak memory is the caller's to measure. A benchmark's
// driver (scripts/bench-engine --entry), not a test.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "derive/derive.h"
#include "syntax/lexer.h"
#include "tavelin.h"

int main(int argc, char** argv) {
  using namespace tavelin;
  if (argc != 4 || std::string(argv[1]) != "--derive") {
    std::cerr << "usage: tavelin-bench-entry --derive NAME FILE\n";
    return 2;
  }
  auto kind = derive::kind_from_name(argv[2]);
  if (!kind) {
    std::cerr << "tavelin-bench-entry: unknown derive `" << argv[2] << "`\n";
    return 2;
  }
  std::ifstream file(argv[3], std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) {
    std::cerr << "tavelin-bench-entry: cannot read " << argv[3] << "\n";
    return 2;
  }
  std::vector<uint8_t> input;
  {
    syntax::Lexed lexed = syntax::lex(text.str());
    if (!lexed.ok()) {
      std::cerr << "tavelin-bench-entry: the input does not lex\n";
      return 2;
    }
    auto encoded = derive::encode_buffer(lexed.tokens, static_cast<uint32_t>(lexed.spans.size()));
    if (auto* e = std::get_if<derive::BridgeError>(&encoded)) {
      std::cerr << "tavelin-bench-entry: " << e->message << "\n";
      return 2;
    }
    input = std::move(std::get<std::vector<uint8_t>>(encoded));
  }

  tavelin_buffer out{};
  auto start = std::chrono::steady_clock::now();
  int status = tavelin_derive(static_cast<int>(*kind), input.data(), input.size(), &out);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  size_t answer = out.len;
  tavelin_buffer_free(out);
  if (status != TAVELIN_TOKENS) {
    std::cerr << "tavelin-bench-entry: the derive did not answer with tokens (status " << status << ")\n";
    return 1;
  }
  std::printf("%.6f %zu\n", took.count(), answer);
  return 0;
}
