/*
 * Makes the inputs for testing `tavelin_derive` as a whole and calls it on them. `declaration`
 * writes token streams by hand through `Builder`, whose `encode` turns them into the bytes the
 * entry takes. `entry_inputs` adds seed and corpus texts, which go through the lexer and
 * `macro_tokens` first, then cut buffers and a kind outside 0 to 6. `call_entry` runs one input
 * and returns an answer that owns its bytes, so answers can be kept and compared.
 */
#include "support/entry_inputs.h"

#include "support/lex.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

#include "derive/bridge_values.h"
#include "support/lex.h"
#include "syntax/lexer.h"
#include "syntax/token.h"
#include "tavelin.h"

namespace tavelin::testing {

namespace {

using syntax::Delimiter;
using syntax::Span;
using syntax::Spacing;
using syntax::TokenStream;

// Builds a stream as the compiler hands it over: every token, and every
// group's closing delimiter, has a span of its own.
class Builder {
 public:
  Builder& id(std::string_view s) {
    out_.push_ident(std::string(s), next());
    return *this;
  }
  Builder& op(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
      // Each character but the last is joint with its successor: `->` would become a joint `-` and
      // a lone `>`.
      out_.push_punct(s[i], i + 1 < s.size() ? Spacing::Joint : Spacing::Alone, next());
    }
    return *this;
  }
  Builder& lit(std::string_view s) {
    out_.push_literal(std::string(s), next());
    return *this;
  }
  Builder& group(Delimiter d, const std::function<void(Builder&)>& inside) {
    size_t h = out_.open_group(d, next());
    inside(*this);
    out_.close_group(h);
    // The closing span is drawn after the contents, so indexes rise in source order: for `(a)` the
    // opening gets 0, `a` 1 and the closing 2. It waits here with the group's index until `encode`
    // puts it on the group token.
    closes_.push_back({h, next()});
    return *this;
  }
  Builder& parens(const std::function<void(Builder&)>& f) { return group(Delimiter::Parenthesis, f); }
  Builder& braces(const std::function<void(Builder&)>& f) { return group(Delimiter::Brace, f); }
  Builder& brackets(const std::function<void(Builder&)>& f) { return group(Delimiter::Bracket, f); }

  std::vector<uint8_t> encode() const {
    std::vector<syntax::Token> tokens(out_.tokens().begin(), out_.tokens().end());
    for (auto [at, span] : closes_) tokens[at].close = span;
    TokenStream stream;
    for (auto& t : tokens) stream.push(std::move(t));
    // `next` has handed out 0 to `spans_` - 1, so `spans_` is also the number of spans. `std::get`
    // throws if encoding yields the other alternative.
    return std::get<std::vector<uint8_t>>(derive::encode_buffer(stream, spans_));
  }

 private:
  Span next() { return Span::at(spans_++); }

  TokenStream out_;
  std::vector<std::pair<size_t, Span>> closes_;
  uint32_t spans_ = 0;
};

const char* const kTypes[] = {"u8", "String", "bool", "Vec", "Option"};

void field_type(Builder& b, size_t j) {
  std::string_view t = kTypes[j % 5];
  b.id(t);
  if (t == "Vec" || t == "Option") b.op("<").id("T").op(">");
}

// Declaration `i` of a family that varies the shape, the number of members,
// the options and the names, so that no two answers need to be alike.
std::vector<uint8_t> declaration(size_t i) {
  Builder b;
  std::string n = std::to_string(i);
  // Shape follows `i % 5` and size `i % 6`, independently. For 31 both remainders are 1, giving
  // two members: `enum Mode31 { Variant0, Variant1(String), }`.
  size_t members = 1 + i % 6;
  switch (i % 5) {
    case 0:  // named struct with container and field options
      b.op("#").brackets([&](Builder& a) {
        a.id("tavelin").parens([&](Builder& o) {
          o.id("attributes").parens([&](Builder& p) { p.id("attr_" + n); });
          o.op(",").id("rename_all").op("=").lit("\"kebab-case\"");
        });
      });
      b.id("pub").id("struct").id("Options" + n).op("<").id("T").op(">").braces([&](Builder& f) {
        for (size_t j = 0; j < members; ++j) {
          if (j % 2) {
            f.op("#").brackets([&](Builder& a) {
              a.id("tavelin").parens([&](Builder& o) { o.id("rename").op("=").lit("\"r" + std::to_string(j) + "\""); });
            });
          }
          f.id("field_" + std::to_string(j)).op(":");
          field_type(f, i + j);
          f.op(",");
        }
      });
      break;
    case 1:  // enum of every variant style
      b.id("enum").id("Mode" + n).braces([&](Builder& v) {
        for (size_t j = 0; j < members; ++j) {
          v.id("Variant" + std::to_string(j));
          if (j % 3 == 1) v.parens([&](Builder& f) { field_type(f, j); });
          if (j % 3 == 2)
            v.braces([&](Builder& f) {
              f.id("x").op(":");
              field_type(f, j);
            });
          v.op(",");
        }
      });
      break;
    case 2:  // tuple struct with generics and a where clause
      b.id("struct").id("Tuple" + n).op("<").op("'").id("a").op(",").id("T").op(":").id("Clone").op(">");
      b.parens([&](Builder& f) {
        for (size_t j = 0; j < members; ++j) {
          f.op("&").op("'").id("a");
          field_type(f, j);
          f.op(",");
        }
      });
      b.id("where").id("T").op(":").id("Default").op(";");
      break;
    case 3:  // options that are wrong in several ways
      b.op("#").brackets([&](Builder& a) {
        a.id("tavelin").parens([&](Builder& o) { o.id("unknown_" + n).op(",").id("default").op(",").id("default"); });
      });
      b.id("struct").id("Wrong" + n).braces([&](Builder& f) {
        for (size_t j = 0; j < members; ++j) {
          f.op("#").brackets(
              [&](Builder& a) { a.id("tavelin").parens([&](Builder& o) { o.id("skip").op(",").id("skip"); }); });
          f.id("f" + std::to_string(j)).op(":").id("u8").op(",");
        }
      });
      break;
    default:  // not a declaration at all
      // For 4 this gives `struct { x4: }` and five commas: the struct has no name and the field no
      // type.
      b.id("struct").braces([&](Builder& f) { f.id("x" + n).op(":"); });
      for (size_t j = 0; j < members; ++j) b.op(",");
      break;
  }
  return b.encode();
}

}  // namespace

std::vector<EntryInput> entry_inputs() {
  std::vector<EntryInput> inputs;
  // 5, 6 and 7 share no factor, so each combination occurs exactly once in the 210 inputs. A
  // changed modulus needs this product changed with it.
  constexpr size_t kDeclarations = 5 * 6 * 7;  // every shape, size and derive meet
  for (size_t i = 0; i < kDeclarations; ++i) {
    int kind = static_cast<int>(i % 7);
    inputs.push_back(
        {"declaration " + std::to_string(i) + " for derive " + std::to_string(kind), kind, declaration(i)});
  }
  // The fuzzers' seed declarations and the syntax suites' corpus, each for
  // every derive.
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::filesystem::path> seeds;
  for (const auto& e : std::filesystem::directory_iterator(TAVELIN_SOURCE_DIR "/macro/core/fuzz/corpus/text")) {
    seeds.push_back(e.path());
  }
  // Directory iteration order is unspecified; sorting keeps the inputs in the same order from run
  // to run.
  std::sort(seeds.begin(), seeds.end());
  for (const auto& path : seeds) texts.emplace_back(path.filename().string(), read(path));
  const std::string corpus = read(TAVELIN_SOURCE_DIR "/macro/core/tests/data/syntax_corpus.rs");
  const std::string marker = "\n// ----\n";
  for (size_t start = 0, n = 0;; ++n) {
    size_t at = corpus.find(marker, start);
    // For the last piece `at` is `npos`, so the count is huge and `substr` stops at the end of the
    // text. The check below must come before `start` moves on.
    texts.emplace_back("syntax corpus " + std::to_string(n), corpus.substr(start, at - start));
    if (at == std::string::npos) break;
    start = at + marker.size();
  }
  for (const auto& [name, text] : texts) {
    syntax::Lexed lexed = syntax::lex(text);
    // Uses the result of `syntax::lex`, not of the helper `lex`, so a text that does not lex is
    // passed over without failing the test.
    if (!lexed.ok()) continue;
    // Seeds written as macro expansions hold `$crate` and invisible groups.
    auto bytes = std::get<std::vector<uint8_t>>(
        derive::encode_buffer(macro_tokens(lexed.tokens), static_cast<uint32_t>(lexed.spans.size())));
    for (int kind = 0; kind < 7; ++kind) inputs.push_back({name + " for derive " + std::to_string(kind), kind, bytes});
  }
  // Broken at different bytes, so each panic message is its own.
  std::vector<uint8_t> whole = declaration(0);
  // No cut may exceed the size of `whole`, as the iterator range below is unchecked. Cut 0 gives
  // an empty buffer.
  for (size_t cut : {0, 3, 17, 40, 77}) {
    inputs.push_back({"buffer cut at byte " + std::to_string(cut), TAVELIN_FROM_META,
                      std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut))});
  }
  // 7 is the first kind past the 0 to 6 used above; the buffer is left whole so that the kind
  // alone is wrong.
  inputs.push_back({"unknown derive kind", 7, whole});
  return inputs;
}

EntryAnswer call_entry(const EntryInput& input) {
  tavelin_buffer out{nullptr, 0};
  int status = tavelin_derive(input.kind, input.bytes.data(), input.bytes.size(), &out);
  // The bytes must be copied before the buffer is freed. If `out` is still null with length 0, the
  // vector is empty.
  EntryAnswer answer{status, std::vector<uint8_t>(out.data, out.data + out.len)};
  tavelin_buffer_free(out);
  return answer;
}

}  // namespace tavelin::testing
