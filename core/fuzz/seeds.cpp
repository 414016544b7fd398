// fuzz-seeds TEXT_DIR OUT_DIR: lexes each declaration of TEXT_DIR and writes
// it encoded as the bridge harness reads it (OUT_DIR/bridge/NAME) and, once
// per derive, as the entry harness reads it (OUT_DIR/entry/NAME-KIND).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "derive/bridge.h"
#include "syntax/lexer.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::vector<uint8_t>& prefix, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz-seeds TEXT_DIR OUT_DIR\n");
    return 2;
  }
  fs::path out = argv[2];
  fs::create_directories(out / "bridge");
  fs::create_directories(out / "entry");
  int written = 0;
  for (const auto& entry : fs::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto lexed = tavelin::syntax::lex(text);
    if (!lexed.ok()) continue;  // text that does not lex is a seed of the text harnesses only
    auto encoded = tavelin::derive::encode_buffer(lexed.tokens, static_cast<uint32_t>(lexed.spans.size()));
    auto* bytes = std::get_if<std::vector<uint8_t>>(&encoded);
    if (bytes == nullptr) {
      std::fprintf(stderr, "fuzz-seeds: %s does not encode\n", entry.path().c_str());
      return 1;
    }
    std::string name = entry.path().stem().string();
    write(out / "bridge" / name, {}, *bytes);
    for (uint8_t kind = 0; kind < 7; ++kind) {
      write(out / "entry" / (name + "-" + std::to_string(kind)), {kind}, *bytes);
    }
    ++written;
  }
  std::printf("fuzz-seeds: %d declarations encoded\n", written);
  return 0;
}
