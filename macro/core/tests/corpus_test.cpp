// Real-world declarations parse and print back unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/syntax.h"
#include "syntax/item.h"

namespace tavelin::syntax {
namespace {

bool decl(Parser& p, Declaration& d) { return parse_declaration(p, d); }

std::vector<std::string> corpus() {
  std::ifstream file(std::string(TAVELIN_SOURCE_DIR) + "/macro/core/tests/data/syntax_corpus.rs");
  EXPECT_TRUE(file) << "cannot read the corpus";
  std::stringstream text;
  text << file.rdbuf();
  std::string all = text.str();
  std::vector<std::string> out;
  const std::string marker = "\n// ----\n";
  size_t start = 0;
  for (size_t at; (at = all.find(marker, start)) != std::string::npos; start = at + marker.size()) {
    out.push_back(all.substr(start, at - start));
  }
  out.push_back(all.substr(start));
  return out;
}

TEST(Corpus, EveryDeclarationPrintsBackUnchanged) {
  std::vector<std::string> decls = corpus();
  EXPECT_GE(decls.size(), 20u);
  for (const std::string& src : decls) EXPECT_TRUE(testing::round_trips<Declaration>(src, decl)) << src;
}

TEST(Corpus, CopiedDeclarationsPrintTheSame) {
  for (const std::string& src : corpus()) {
    auto r = parse_declaration(testing::tokens(src));
    ASSERT_TRUE(r) << src;
    Declaration copy = *r;
    TokenStream a, b;
    r->print(a);
    copy.print(b);
    EXPECT_TRUE(testing::same_tokens_and_spans(a, b)) << src;
  }
}

}  // namespace
}  // namespace tavelin::syntax
