// Runs the vectors of testdata/ that the support crate's tests run too (each
// file's header defines its format): kind names, did-you-mean suggestions and
// bridge buffers.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "derive/bridge.h"
#include "error/error.h"
#include "support/lex.h"
#include "support/vectors.h"
#include "syntax/expr.h"
#include "syntax/literal.h"
#include "syntax/parse.h"
#include "syntax/print.h"

namespace tavelin::testing {
namespace {

struct Row {
  int line;
  std::vector<std::string> fields;
};

// The non-comment lines of a vector file split at TABs; a line with another
// number of fields fails the test.
std::vector<Row> rows(const std::string& contents, size_t fields) {
  std::vector<Row> out;
  std::istringstream in(contents);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    Row row{n, {}};
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      row.fields.push_back(line.substr(start, tab - start));
    }
    row.fields.push_back(line.substr(start));
    EXPECT_EQ(row.fields.size(), fields) << "line " << n << ": " << line;
    if (row.fields.size() == fields) out.push_back(std::move(row));
  }
  return out;
}

std::string kind_of(const std::string& what, const std::string& source) {
  syntax::TokenStream tokens = testing::tokens(source);
  if (what == "expr") {
    auto expr = syntax::parse_tokens<syntax::Expr>(
        tokens, [](syntax::Parser& p, syntax::Expr& e) { return syntax::parse_expr(p, e); });
    if (!expr) return "<does not parse: " + expr.error().message() + ">";
    return error::Error::unexpected_expr_type(*expr).to_string();
  }
  if (what == "lit") {
    if (tokens.tokens().size() != 1) return "<not one token>";
    auto lit = syntax::Lit::from_token(tokens.tokens()[0]);
    if (!lit) return "<not a literal>";
    return error::Error::unexpected_lit_type(*lit).to_string();
  }
  return "<no such kind of node: " + what + ">";
}

TEST(SharedVectors, KindNames) {
  std::vector<Row> all = rows(read_testdata("kinds.txt"), 3);
  EXPECT_GT(all.size(), 40u);
  for (const Row& row : all) {
    EXPECT_EQ(kind_of(row.fields[0], row.fields[1]), "Unexpected type `" + row.fields[2] + "`")
        << "line " << row.line << ": " << row.fields[1];
  }
}

TEST(SharedVectors, DidYouMean) {
  std::vector<Row> all = rows(read_testdata("did_you_mean.txt"), 3);
  EXPECT_GT(all.size(), 10u);
  for (const Row& row : all) {
    const std::string& name = row.fields[0];
    std::vector<std::string> alts;
    if (row.fields[1] != "-") {
      std::istringstream words(row.fields[1]);
      for (std::string w; std::getline(words, w, ' ');) alts.push_back(w);
    }
    auto suggestion = error::did_you_mean(name, alts);
    std::string got = suggestion ? suggestion->second : "-";
    EXPECT_EQ(got, row.fields[2]) << "line " << row.line << ": " << name;
    std::string message = error::ErrorUnknownField::with_alts(name, alts).to_string();
    std::string expected = "Unknown field: `" + name + "`";
    if (suggestion) expected += ". Did you mean `" + suggestion->second + "`?";
    EXPECT_EQ(message, expected) << "line " << row.line;
  }
}

struct BridgeCase {
  int line = 0;
  std::string name;
  bool rejected = false;
  std::string tokens;
  std::vector<uint8_t> bytes;
};

std::vector<BridgeCase> bridge_cases(const std::string& contents) {
  std::vector<BridgeCase> out;
  std::istringstream in(contents);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.starts_with("== ")) {
      BridgeCase c;
      c.line = n;
      c.name = line.substr(3);
      out.push_back(std::move(c));
      if (!std::getline(in, line)) break;
      ++n;
      if (line == "rejected") {
        out.back().rejected = true;
      } else if (line.starts_with("tokens\t")) {
        out.back().tokens = line.substr(7);
      } else {
        ADD_FAILURE() << "line " << n << ": neither `tokens` nor `rejected`";
      }
      continue;
    }
    line = line.substr(0, line.find('#'));
    std::istringstream pairs(line);
    for (std::string pair; pairs >> pair;) {
      if (out.empty() || pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
          !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
        ADD_FAILURE() << "line " << n << ": not a byte: " << pair;
        continue;
      }
      out.back().bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    }
  }
  return out;
}

TEST(SharedVectors, BridgeBuffers) {
  std::vector<BridgeCase> all = bridge_cases(read_testdata("bridge.txt"));
  EXPECT_GT(all.size(), 10u);
  for (const BridgeCase& c : all) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.name);
    auto decoded = derive::decode_buffer(c.bytes);
    if (c.rejected) {
      EXPECT_TRUE(std::holds_alternative<derive::BridgeError>(decoded));
      continue;
    }
    auto* buffer = std::get_if<derive::DecodedBuffer>(&decoded);
    if (!buffer) {
      ADD_FAILURE() << "refused: " << std::get<derive::BridgeError>(decoded).message;
      continue;
    }
    EXPECT_EQ(syntax::spaced(buffer->tokens), c.tokens);
    auto encoded = derive::encode_buffer(buffer->tokens, buffer->span_count);
    auto* bytes = std::get_if<std::vector<uint8_t>>(&encoded);
    if (!bytes) {
      ADD_FAILURE() << "not re-encoded: " << std::get<derive::BridgeError>(encoded).message;
      continue;
    }
    EXPECT_EQ(*bytes, c.bytes);
  }
}

}  // namespace
}  // namespace tavelin::testing
