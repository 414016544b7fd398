// fuzz-seeds OUT_DIR INPUT...: the seed declarations of the harnesses. An
// INPUT is a folder with one declaration per file, or a file of declarations
// each followed by a line `// ----` (the syntax suites' corpus). Each
// declaration is written as text (OUT_DIR/text/NAME), encoded as the bridge
// harness reads it (OUT_DIR/bridge/NAME) and, once per derive, as the entry
// harness reads it (OUT_DIR/entry/NAME-KIND). In the encoded forms, text
// written as a `macro_rules!` expansion reaches a derive: `$crate` is one
// identifier and `$( ... )` an invisible group around a fragment.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "../tests/support/macro_tokens.h"
#include "derive/bridge_values.h"
#include "syntax/lexer.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write(const fs::path& path, const std::string& prefix, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out << prefix;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// (name, text) of every declaration of one input.
std::vector<std::pair<std::string, std::string>> declarations(const fs::path& input) {
  std::vector<std::pair<std::string, std::string>> out;
  if (fs::is_directory(input)) {
    for (const auto& e : fs::directory_iterator(input)) out.emplace_back(e.path().stem().string(), read(e.path()));
    return out;
  }
  const std::string all = read(input), marker = "\n// ----\n";
  size_t start = 0, n = 0;
  for (;;) {
    size_t at = all.find(marker, start);
    out.emplace_back(input.stem().string() + "_" + std::to_string(n++), all.substr(start, at - start));
    if (at == std::string::npos) break;
    start = at + marker.size();
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzz-seeds OUT_DIR INPUT...\n");
    return 2;
  }
  fs::path out = argv[1];
  for (const char* sub : {"text", "bridge", "entry"}) fs::create_directories(out / sub);
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    for (const auto& [name, text] : declarations(argv[i])) {
      write(out / "text" / name, "", text.data(), text.size());
      ++count;
      auto lexed = tavelin::syntax::lex(text);
      if (!lexed.ok()) continue;  // a seed of the text harnesses only
      tavelin::syntax::TokenStream tokens;
      tavelin::testing::rewrite_macro_tokens(lexed.tokens.cursor(), tokens);
      auto encoded = tavelin::derive::encode_buffer(tokens, static_cast<uint32_t>(lexed.spans.size()));
      auto* bytes = std::get_if<std::vector<uint8_t>>(&encoded);
      if (bytes == nullptr) {
        std::fprintf(stderr, "fuzz-seeds: %s does not encode\n", name.c_str());
        return 1;
      }
      write(out / "bridge" / name, "", bytes->data(), bytes->size());
      for (char kind = 0; kind < 7; ++kind) {
        write(out / "entry" / (name + "-" + std::to_string(kind)), std::string(1, kind), bytes->data(), bytes->size());
      }
    }
  }
  std::printf("fuzz-seeds: %d declarations\n", count);
  return 0;
}
