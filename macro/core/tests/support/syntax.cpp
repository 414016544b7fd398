/*
 * Compares token streams and renders parse errors as text that a suite can match. The comparison
 * walks two flat token arrays in step and stops at the first difference; it needs no recursion,
 * because a group's contents lie in the same array.
 */
#include "support/syntax.h"

namespace tavelin::testing {

using namespace syntax;

namespace {

// Two tokens count as equal when these descriptions match, so a property left out here would go
// unchecked.
std::string describe(const Token& t) {
  std::string s = token_text(t);
  if (t.kind == TokenKind::Punct && t.spacing == Spacing::Joint) s += " (joint)";
  s += " @" + (t.span.is_call_site() ? std::string("site") : std::to_string(t.span.index));
  if (t.kind == TokenKind::Group) {
    s += " close @" + (t.close.is_call_site() ? std::string("site") : std::to_string(t.close.index));
    s += " len " + std::to_string(t.len);
  }
  return s;
}

}  // namespace

::testing::AssertionResult same_tokens_and_spans(const TokenStream& expected, const TokenStream& actual) {
  const auto& a = expected.tokens();
  const auto& b = actual.tokens();
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i >= a.size() || i >= b.size()) {
      return ::testing::AssertionFailure() << "lengths differ: " << a.size() << " vs " << b.size() << " ("
                                           << compact(expected) << " vs " << compact(actual) << ")";
    }
    // Comparing `len` too catches a group that closes early although the same tokens follow.
    if (describe(a[i]) != describe(b[i])) {
      return ::testing::AssertionFailure()
             << "token " << i << ": expected " << describe(a[i]) << ", got " << describe(b[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

std::string error_text(const Lexed& lexed, const SyntaxError& error) {
  std::string out;
  for (const auto& m : error.messages()) {
    if (!out.empty()) out += "; ";
    out += position(lexed, m.span.first) + ": " + m.text;
  }
  return out;
}

}  // namespace tavelin::testing
