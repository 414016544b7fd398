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

// Picks one form of parse_declaration by its parameters. The name is also called below with a
// token stream, so passing it on its own would be ambiguous.
bool decl(Parser& p, Declaration& d) { return parse_declaration(p, d); }

// Splits the file at the marker lines. The text after the last marker is a piece as well, so n
// markers give n + 1 pieces, and the newline in front of a marker belongs to the marker.
std::vector<std::string> corpus() {
  std::ifstream file(std::string(TAVELIN_SOURCE_DIR) + "/macro/core/tests/data/syntax_corpus.rs");
  // An ASSERT cannot be used in a function that returns a value. An unreadable file therefore
  // yields one empty piece, and the size check in the first test fails too.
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
  // Keeps the test from passing on a corpus that was cut short or not split.
  EXPECT_GE(decls.size(), 20u);
  for (const std::string& src : decls) EXPECT_TRUE(testing::round_trips<Declaration>(src, decl)) << src;
}

// What the engine copies of a declaration: its attributes, generics and
// where clause, and the types (and discriminants) of its fields and variants.
TEST(Corpus, CopiedPartsOfDeclarationsPrintTheSame) {
  for (const std::string& src : corpus()) {
    auto r = parse_declaration(testing::tokens(src));
    ASSERT_TRUE(r) << src;
    // Prints the original after the copy was made and compares spans too, so a copy that keeps the
    // text but loses positions is caught.
    auto copies_print_the_same = [&](const auto& node) {
      auto copy = node;
      TokenStream a, b;
      node.print(a);
      copy.print(b);
      EXPECT_TRUE(testing::same_tokens_and_spans(a, b)) << src;
    };
    auto fields = [&](const Fields& list) {
      for (const Field& f : list.fields()) {
        for (const Attribute& a : f.attrs) copies_print_the_same(a);
        copies_print_the_same(f.ty);
      }
    };
    for (const Attribute& a : r->attrs) copies_print_the_same(a);
    copies_print_the_same(r->generics);
    if (r->generics.where_clause) copies_print_the_same(*r->generics.where_clause);
    if (const BodyStruct* s = r->data.struct_body()) fields(s->fields);
    // Rust unions have named fields only, so the list is read directly.
    if (const BodyUnion* u = r->data.union_body()) {
      for (const Field& f : u->fields.named) copies_print_the_same(f.ty);
    }
    if (const BodyEnum* e = r->data.enum_body()) {
      for (const Variant& v : e->variants) {
        fields(v.fields);
        if (v.discriminant) copies_print_the_same(v.discriminant->expr);
      }
    }
  }
}

}  // namespace
}  // namespace tavelin::syntax
