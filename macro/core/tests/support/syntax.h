// Helpers for the syntax-tree suites: parse Rust source with a parse
// function, print nodes back, and show parse errors with their position.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/lex.h"
#include "syntax/parse.h"
#include "syntax/print.h"
#include "syntax/syntax_error.h"

namespace tavelin::testing {

// Exact equality of two token streams: kinds, texts, spacing, delimiters and
// spans (a group's closing span included).
::testing::AssertionResult same_tokens_and_spans(const syntax::TokenStream& expected,
                                                 const syntax::TokenStream& actual);

// "LINE:COL: message" for each message of the error, joined by "; ".
std::string error_text(const syntax::Lexed& lexed, const syntax::SyntaxError& error);

// What a node prints, on one line.
template <class Node>
std::string printed(const Node& node) {
  syntax::TokenStream out;
  node.print(out);
  return syntax::compact(out);
}

// Parses all of `src` with `parse(Parser&, T&)`.
template <class T, class F>
syntax::ParseResult<T> parse_src(const syntax::Lexed& lexed, F&& parse) {
  return syntax::parse_tokens<T>(lexed.tokens, std::forward<F>(parse));
}

// The error of parsing `src` as "LINE:COL: message", or "<parsed>".
template <class T, class F>
std::string parse_error(std::string_view src, F&& parse) {
  syntax::Lexed lexed = lex(src);
  auto r = parse_src<T>(lexed, std::forward<F>(parse));
  if (r) return "<parsed>";
  return error_text(lexed, r.error());
}

// Parses `src` and checks that the node prints back the very tokens, with
// their spans.
template <class T, class F>
::testing::AssertionResult round_trips(std::string_view src, F&& parse) {
  syntax::Lexed lexed = lex(src);
  auto r = parse_src<T>(lexed, std::forward<F>(parse));
  if (!r) return ::testing::AssertionFailure() << "does not parse: " << error_text(lexed, r.error());
  syntax::TokenStream out;
  r->print(out);
  auto same = same_tokens_and_spans(lexed.tokens, out);
  if (!same) return same << "\n  printed: " << syntax::compact(out);
  return same;
}

}  // namespace tavelin::testing
