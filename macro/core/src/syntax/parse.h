// The parser's cursor over token trees, its "expected ..." bookkeeping and its
// nesting bound.
//
// Parse functions have the shape `bool parse_x(Parser& p, X& out)`: on success
// they fill `out` and move the parser past what they read; on failure they
// leave the error in the parser's state and return false. `parse_tokens`
// turns such a function into a `ParseResult` over a whole stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/literal.h"
#include "syntax/node.h"
#include "syntax/one_of.h"
#include "syntax/syntax_error.h"

namespace tavelin::syntax {

// What one parse shares across the parsers of nested groups.
class ExprTrace;

// The alternatives one parser has recorded as expected at one position.
struct Expected {
  const Token* at = nullptr;
  std::vector<std::string> names;
};

struct ParseState {
  std::optional<SyntaxError> error;
  int depth = 0;
  int chain = 0;                    // links of the chains being read, see `ChainDepth`
  ExprTrace* expr_trace = nullptr;  // tests only
  // Each parser's expected alternatives, kept here rather than in the parser,
  // so that a parser is a plain value that costs nothing to make or drop.
  std::vector<Expected> expected;
};

class Parser {
 public:
  Parser(Cursor cursor, ParseState* state) : cur_(cursor), state_(state) {}

  Cursor cursor() const { return cur_; }
  bool eof() const { return cur_.eof(); }
  const Token* token() const { return cur_.get(); }
  // The current token's span, or the end of the enclosing group at eof.
  Span span() const { return cur_.span(); }
  // The cursor `n` token trees ahead.
  Cursor ahead(size_t n) const;
  ParseState* state() const { return state_; }

  // Look-ahead that records nothing.
  bool peek_punct(char c) const { return cur_.is_punct(c); }
  // The operator `op` (a run of joint puncts), and not a longer operator that
  // starts with it: `peek_op("=")` is false at `==`, `peek_op(":")` at `::`.
  // `peek_punct` matches one character whatever follows (`>` of `>>`).
  bool peek_op(std::string_view op) const;
  // How many punctuation characters the operator starting here has (1 for a
  // lone character, 0 when the current token is not punctuation).
  size_t op_length() const;
  // A plain identifier with this text.
  bool peek_keyword(std::string_view kw) const { return cur_.is_ident(kw); }
  bool peek_ident() const { return !eof() && cur_.get()->kind == TokenKind::Ident; }
  bool peek_group(Delimiter d) const { return cur_.is_group(d); }
  bool peek_literal() const { return !eof() && cur_.get()->kind == TokenKind::Literal; }

  // Steps over the current token tree.
  void advance() { cur_ = cur_.next(); }
  void advance(size_t n);

  // Consumers: on a match they consume and fill the spans; otherwise they
  // record what was expected here and move nothing.
  bool eat_punct(char c, Tok* out = nullptr);
  template <size_t M>
  bool eat_op(const char (&op)[M], Op<M - 1>* out = nullptr);
  bool eat_keyword(std::string_view kw, Span* out = nullptr);
  // The current group, if it has this delimiter: its spans and a parser over
  // its contents.
  std::optional<Parser> eat_group(Delimiter d, Delim* out = nullptr);

  // As the consumers, but a mismatch is the parse's error.
  bool expect_punct(char c, Tok* out = nullptr);
  template <size_t M>
  bool expect_op(const char (&op)[M], Op<M - 1>* out = nullptr);
  bool expect_keyword(std::string_view kw, Span* out = nullptr);
  std::optional<Parser> expect_group(Delimiter d, Delim* out = nullptr);

  // Records an alternative (`"type"`, "`,`") that would have been accepted at
  // the current position.
  void expected(std::string_view what);

  // The failing functions store the error in the parse's state (the first
  // error stays) and return false, so `return p.fail();` ends a parse.
  // Fails with the alternatives recorded here: "expected X", "expected X or
  // Y", "expected one of: a, b, c", "unexpected token"; at the end of input
  // the message starts with "unexpected end of input".
  bool fail();
  // Records `what` and fails.
  bool fail_expected(std::string_view what);
  // Fails with a message of its own at the current token. The messages are
  // views, so that a call with a literal builds no string where it is made.
  bool fail(std::string_view message);
  bool fail_at(SpanRange span, std::string_view message);
  // At the end of the input the parse is complete; otherwise it fails at the
  // first token left over.
  bool finish();

  // The message `fail()` would give here.
  std::string expected_message() const;

 private:
  static std::string quoted_name(std::string_view text);

  Cursor cur_;
  ParseState* state_;
  // One past the index of this parser's entry in `state_->expected`; none
  // (0) until it first records an alternative. A copy shares the entry.
  uint32_t expected_ = 0;
};

// Counts one level of nesting for as long as it lives; beyond `kMaxDepth` it
// fails the parse with "nesting too deep" at the current token.
class DepthGuard {
 public:
  explicit DepthGuard(Parser& p);
  ~DepthGuard() { --state_->depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool ok() const { return ok_; }

 private:
  ParseState* state_;
  bool ok_;
};

// The message of a nesting error.
inline constexpr const char* kNestingTooDeep = "nesting too deep";

// Counts the nodes a loop builds on top of each other (`a.b.c`, `a + b + c`)
// against `kMaxChain`, since printing and copying them recurse as deep; they
// do not count as nesting, which the parser's own recursion is.
class ChainDepth {
 public:
  explicit ChainDepth(Parser& p) : parser_(p) {}
  ~ChainDepth() { parser_.state()->chain -= steps_; }
  ChainDepth(const ChainDepth&) = delete;
  ChainDepth& operator=(const ChainDepth&) = delete;
  // One more link; false (and the parse failed) beyond `kMaxChain`.
  bool step();

 private:
  Parser& parser_;
  int steps_ = 0;
};

// A parsed value or the parser's error.
template <class T>
class ParseResult {
 public:
  ParseResult(T value) : v_(std::move(value)) {}            // NOLINT
  ParseResult(SyntaxError error) : v_(std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return v_.template get<T>(); }
  const T& value() const& { return v_.template get<T>(); }
  T&& value() && { return std::move(v_.template get<T>()); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const SyntaxError& error() const& { return v_.template get<SyntaxError>(); }
  SyntaxError&& error() && { return std::move(v_.template get<SyntaxError>()); }

 private:
  OneOf<T, SyntaxError> v_;
};

// The error of running `parse(p, out)` over a whole run of token trees
// (tokens left over are an error at the first of them), or none; `out`
// points to the value `parse` fills.
using ParseInto = bool (*)(Parser& p, void* out, void* parse);
std::optional<SyntaxError> parse_all(Cursor tokens, ParseInto run, void* out, void* parse);
// As `parse_all`, over the value of a string literal lexed at its span; an
// error lexing the value is the error.
std::optional<SyntaxError> parse_all_of_lit_str(const LitStr& lit, ParseInto run, void* out, void* parse);

namespace detail {
// `parse` points to a pointer to the callable (which may be a function).
template <class T, class F>
bool parse_into(Parser& p, void* out, void* parse) {
  return (**static_cast<F**>(parse))(p, *static_cast<T*>(out));
}
template <class T>
ParseResult<T> result_of(std::optional<SyntaxError>&& error, T&& value) {
  if (error) return ParseResult<T>(std::move(*error));
  return ParseResult<T>(std::move(value));
}
}  // namespace detail

// Runs `parse(Parser&, T&)` over a whole run of token trees; tokens left over
// are an error at the first of them. What does not depend on `T` is compiled
// once, in `parse_all`.
template <class T, class F>
ParseResult<T> parse_tokens(Cursor tokens, F&& parse) {
  using Fn = std::remove_reference_t<F>;
  Fn* fn = &parse;
  T out{};
  auto error = parse_all(tokens, &detail::parse_into<T, Fn>, &out, &fn);
  return detail::result_of(std::move(error), std::move(out));
}

template <class T, class F>
ParseResult<T> parse_tokens(const TokenStream& tokens, F&& parse) {
  return parse_tokens<T>(tokens.cursor(), std::forward<F>(parse));
}

// Runs `parse` over the value of a string literal (a path or a where clause
// written as a string), lexed with every token, and the end of the input, at
// the literal's span. An error lexing the value is the result's error.
template <class T, class F>
ParseResult<T> parse_lit_str(const LitStr& lit, F&& parse) {
  using Fn = std::remove_reference_t<F>;
  Fn* fn = &parse;
  T out{};
  auto error = parse_all_of_lit_str(lit, &detail::parse_into<T, Fn>, &out, &fn);
  return detail::result_of(std::move(error), std::move(out));
}

template <size_t M>
bool Parser::eat_op(const char (&op)[M], Op<M - 1>* out) {
  if (!peek_op(std::string_view(op, M - 1))) {
    expected(quoted_name(op));
    return false;
  }
  for (size_t i = 0; i + 1 < M; ++i) {
    if (out) (*out)[i] = Tok{cur_.get()->span, cur_.get()->spacing};
    advance();
  }
  return true;
}

template <size_t M>
bool Parser::expect_op(const char (&op)[M], Op<M - 1>* out) {
  return eat_op(op, out) || fail();
}

}  // namespace tavelin::syntax
