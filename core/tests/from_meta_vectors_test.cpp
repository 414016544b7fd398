// Runs every case of testdata/from_meta.txt through the engine's conversions.
#include <gtest/gtest.h>

#include "support/vectors.h"

namespace tavelin::testing {
namespace {

TEST(VectorFile, ReadsCasesAndReportsMalformedLines) {
  // The comment and the blank line hold no case but still count, which puts the first case at 3.
  // The CRLF ending must not leak into the span `name`. The last three entries lack a value, lack
  // a span and use an outcome other than ok or err, so each is a problem and not a case.
  auto file = parse_vectors(
      "# comment\n"
      "\n"
      "bool\tflag\tok\ttrue\n"
      "String\tname\terr\tUnexpected meta-item format `word`\tname\r\n"
      "bool\tflag\tok\n"
      "bool\tflag\terr\tmessage only\n"
      "bool\tflag\tmaybe\tx\n");
  ASSERT_EQ(file.cases.size(), 2u);
  EXPECT_TRUE(file.cases[0].ok);
  EXPECT_EQ(file.cases[0].line, 3);
  EXPECT_EQ(file.cases[0].value, "true");
  EXPECT_FALSE(file.cases[1].ok);
  EXPECT_EQ(file.cases[1].message, "Unexpected meta-item format `word`");
  EXPECT_EQ(file.cases[1].span, "name");
  ASSERT_EQ(file.problems.size(), 3u);
  EXPECT_EQ(file.problems[0].rfind("line 5:", 0), 0u) << file.problems[0];
}

TEST(VectorFile, SharedFileIsWellFormed) {
  auto file = parse_vectors(read_testdata("from_meta.txt"));
  // Each malformed entry fails on its own; the check after the loop keeps a file without cases
  // from passing.
  for (const auto& p : file.problems) ADD_FAILURE() << p;
  EXPECT_FALSE(file.cases.empty());
}

TEST(SpanRangeText, CutsFromFirstToLast) {
  const std::string src = "flag(a, b::c)";
  syntax::Lexed lexed = syntax::lex(src);
  ASSERT_TRUE(lexed.ok());
  syntax::Cursor c = lexed.tokens.cursor();
  syntax::Span flag = c.get()->span;
  syntax::Span group = c.next().get()->span;
  syntax::Cursor inner = c.next().enter();
  syntax::Span a = inner.get()->span;
  // The last token inside the parentheses, `c`, as end() is one past it.
  const syntax::Token* last = inner.end() - 1;
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(flag, group)), "flag(a, b::c)");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(a, last->span)), "a, b::c");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(a)), "a");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange::call_site()), "-");
  // Index 999 is past the span table of this short text and must give the marker.
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(syntax::Span::at(999))), "<bad span>");
}

TEST(RustDebugString, Escapes) {
  EXPECT_EQ(rust_debug_string("a\"b\n"), "\"a\\\"b\\n\"");
  EXPECT_EQ(rust_debug_string("\\\t'\x1b"), "\"\\\\\\t'\\u{1b}\"");
  EXPECT_EQ(rust_debug_string("ä"), "\"ä\"");
}

}  // namespace
}  // namespace tavelin::testing
