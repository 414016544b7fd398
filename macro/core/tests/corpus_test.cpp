// Real-world declarations parse and print back unchanged, and parsing stays
// linear in the size of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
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

// The best of `runs` timings of parsing `tokens`, which must parse and print
// back unchanged. Processor time, so that a busy machine does not count.
double seconds_to_parse(const TokenStream& tokens, int runs = 1) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    std::clock_t start = std::clock();
    auto r = parse_declaration(tokens);
    best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    EXPECT_TRUE(r) << (r ? "" : r.error().message());
    TokenStream out;
    if (r) r->print(out);
    EXPECT_TRUE(out == tokens);
  }
  return best;
}

TokenStream struct_with_fields(int n) {
  std::string src = "pub struct S<T> where T: Clone {\n";
  for (int i = 0; i < n; ++i) {
    src += "  #[tavelin(rename = \"f" + std::to_string(i) + "\")] pub f" + std::to_string(i) +
           ": Option<Vec<(T, [u8; 4])>>,\n";
  }
  return testing::tokens(src + "}");
}

TokenStream enum_with_variants(int n) {
  std::string src = "enum E {";
  for (int i = 0; i < n; ++i) src += " V" + std::to_string(i) + "(u8) = " + std::to_string(i) + ",";
  return testing::tokens(src + "}");
}

TokenStream long_where_clause(int n) {
  std::string src = "struct S<T> where";
  for (int i = 0; i < n; ++i) src += " T: Tr" + std::to_string(i) + "<u8> + 'static,";
  return testing::tokens(src + " {}");
}

TokenStream long_discriminant(int n) {
  std::string src = "enum E { A = [";
  for (int i = 0; i < n; ++i) src += std::to_string(i) + ", ";
  return testing::tokens(src + "][0] }");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(Performance, TenThousandFieldsParseWellUnderASecond) {
  // Sanitizers slow everything down several times; the bound is for the
  // engine as built for users, unoptimized builds included.
  if (kSanitized) GTEST_SKIP() << "timing bound not checked under sanitizers";
  EXPECT_LT(seconds_to_parse(struct_with_fields(10000), 2), 1.0);
}

TEST(Performance, ParsingTimeGrowsLinearly) {
  // Four times the input takes about four times as long; a quadratic step
  // would take sixteen times. The best of two runs damps scheduling noise.
  for (auto make : {struct_with_fields, enum_with_variants, long_where_clause, long_discriminant}) {
    double small = seconds_to_parse(make(1500), 2);
    double large = seconds_to_parse(make(6000), 2);
    EXPECT_LT(large, 8 * small + 0.01) << small << " s then " << large << " s";
  }
}

}  // namespace
}  // namespace tavelin::syntax
