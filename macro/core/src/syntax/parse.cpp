/*
 * Moves a cursor over token trees and turns a mismatch into an error message. The `eat_` functions
 * note what they looked for through `expected()` and leave the parser where it is; the `expect_`
 * functions add `fail()`, which builds its message from those notes. Parsers of nested groups
 * share one ParseState, so the first error and the depth counters belong to the whole parse, which
 * `parse_all` starts and ends.
 */
#include "syntax/parse.h"

#include <array>

#include "syntax/chars.h"

namespace tavelin::syntax {

namespace {

// Operators longer than one character, so that `peek_op` can refuse the
// prefix of a longer one.
constexpr std::array<std::string_view, 24> kLongOps = {
    "::", "->", "=>", "==", "!=", "<=", ">=", "&&", "||",  "+=",  "-=",  "*=",
    "/=", "%=", "^=", "&=", "|=", "<<", ">>", "..", "<<=", ">>=", "...", "..=",
};

// `text` in backticks, as "expected" messages name tokens.
std::string quoted(std::string_view text) { return concat({"`", text, "`"}); }

bool is_long_op(std::string_view op) {
  for (std::string_view long_op : kLongOps) {
    if (long_op == op) return true;
  }
  return false;
}

}  // namespace

std::string Parser::quoted_name(std::string_view text) { return quoted(text); }

Cursor Parser::ahead(size_t n) const {
  Cursor c = cur_;
  for (size_t i = 0; i < n; ++i) c = c.next();
  return c;
}

void Parser::advance(size_t n) {
  for (size_t i = 0; i < n; ++i) advance();
}

// The character after `op` matters only when it is joined on: at `<<=`, `<<` is refused because
// the table has `<<=`, while at a joined `=-`, `=` matches because `=-` is not in the table. The
// size limit keeps `op` plus one character within `longer`.
bool Parser::peek_op(std::string_view op) const {
  if (op.size() > 3 || !cur_.is_punct_seq(op)) return false;
  const Token* last = cur_.begin() + (op.size() - 1);
  if (last->spacing != Spacing::Joint) return true;
  const Token* after = last + 1;
  if (after == cur_.end() || after->kind != TokenKind::Punct) return true;
  char longer[4] = {};
  op.copy(longer, op.size());
  longer[op.size()] = after->ch;
  return !is_long_op(std::string_view(longer, op.size() + 1));
}

size_t Parser::op_length() const {
  if (eof() || cur_.get()->kind != TokenKind::Punct) return 0;
  // The joint run of puncts starting here, up to three.
  char run[3];
  size_t len = 0;
  for (const Token* t = cur_.begin(); t != cur_.end() && t->kind == TokenKind::Punct && len < 3; ++t) {
    run[len++] = t->ch;
    if (t->spacing != Spacing::Joint) break;
  }
  // Longest first, so `..=` gives 3 and not 2. A joined `&&&` is no entry itself, so its first two
  // characters give 2.
  for (size_t n = len; n >= 2; --n) {
    if (is_long_op(std::string_view(run, n)) && peek_op(std::string_view(run, n))) return n;
  }
  return 1;
}

bool Parser::eat_punct(char c, Tok* out) {
  if (!cur_.is_punct(c)) {
    expected(quoted(std::string_view(&c, 1)));
    return false;
  }
  if (out) *out = Tok{cur_.get()->span, cur_.get()->spacing};
  advance();
  return true;
}

bool Parser::eat_keyword(std::string_view kw, Span* out) {
  if (!cur_.is_ident(kw)) {
    expected(quoted(kw));
    return false;
  }
  if (out) *out = cur_.get()->span;
  advance();
  return true;
}

std::optional<Parser> Parser::eat_group(Delimiter d, Delim* out) {
  if (!cur_.is_group(d)) {
    if (d == Delimiter::None) {
      expected("invisible group");
    } else {
      expected(quoted(delimiter_open(d)));
    }
    return std::nullopt;
  }
  if (out) *out = Delim::of(*cur_.get());
  // Must be entered before `advance()` steps over the group. Tokens left unread in `inner` do not
  // stop this parser; the caller has to run `finish()` on `inner` to reject them.
  Parser inner(cur_.enter(), state_);
  advance();
  return inner;
}

// The message also names what earlier `eat_` calls noted at this token: a failed `eat_punct(',')`
// followed by a failed `expect_punct('>')` reports both.
bool Parser::expect_punct(char c, Tok* out) { return eat_punct(c, out) || fail(); }

bool Parser::expect_keyword(std::string_view kw, Span* out) { return eat_keyword(kw, out) || fail(); }

std::optional<Parser> Parser::expect_group(Delimiter d, Delim* out) {
  auto inner = eat_group(d, out);
  if (!inner) fail();
  return inner;
}

void Parser::expected(std::string_view what) {
  const Token* here = cur_.begin();
  // An index is kept rather than a pointer, since entries added by other parsers can move the
  // vector's storage.
  if (expected_ == 0) {
    state_->expected.push_back(Expected{here, {}});
    expected_ = static_cast<uint32_t>(state_->expected.size());
  }
  Expected& mine = state_->expected[expected_ - 1];
  if (mine.at != here) {
    mine.names.clear();
    mine.at = here;
  }
  for (const std::string& name : mine.names) {
    if (name == what) return;
  }
  mine.names.emplace_back(what);
}

std::string Parser::expected_message() const {
  std::vector<std::string> none;
  const Expected* mine = expected_ ? &state_->expected[expected_ - 1] : nullptr;
  // Notes taken at a token the parser has since moved past are ignored.
  const auto& list = (mine && mine->at == cur_.begin()) ? mine->names : none;
  std::string what;
  if (list.size() == 1) {
    what = concat({"expected ", list[0]});
  } else if (list.size() == 2) {
    what = concat({"expected ", list[0], " or ", list[1]});
  } else if (!list.empty()) {
    what = "expected one of: ";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) what += ", ";
      what += list[i];
    }
  }
  if (eof()) return what.empty() ? "unexpected end of input" : concat({"unexpected end of input, ", what});
  return what.empty() ? "unexpected token" : what;
}

bool Parser::fail() { return fail(expected_message()); }

bool Parser::fail_expected(std::string_view what) {
  expected(what);
  return fail();
}

bool Parser::fail(std::string_view message) { return fail_at(SpanRange(span()), message); }

bool Parser::fail_at(SpanRange span, std::string_view message) {
  // A caller may fail again while unwinding; keeping the first error preserves the message closest
  // to the cause.
  if (!state_->error) state_->error.emplace(span, std::string(message));
  return false;
}

bool Parser::finish() { return eof() || fail(); }

std::optional<SyntaxError> parse_all(Cursor tokens, ParseInto run, void* out, void* parse) {
  ParseState state;
  Parser p(tokens, &state);
  if (run(p, out, parse) && p.finish()) return std::nullopt;
  // Reached when `run` returns false after a bare `eat_` mismatch, which notes an alternative but
  // stores no error.
  if (!state.error) return SyntaxError(SpanRange(p.span()), "unexpected token");
  return std::move(state.error);
}

std::optional<SyntaxError> parse_all_of_lit_str(const LitStr& lit, ParseInto run, void* out, void* parse) {
  Lexed lexed = lit.lex_value();
  if (!lexed.ok()) return std::move(lexed.error);
  const auto& t = lexed.tokens.tokens();
  // The cursor points into `lexed`, which therefore has to live until `parse_all` returns.
  return parse_all(Cursor(t.data(), t.data() + t.size(), lit.span().first), run, out, parse);
}

bool ChainDepth::step() {
  // Counted even when the link is refused, so the destructor takes back exactly what was added.
  // Link 2048 passes and link 2049 fails.
  ++steps_;
  if (++parser_.state()->chain <= kMaxChain) return true;
  return parser_.fail(kNestingTooDeep);
}

// The level is counted even on failure, because the destructor takes it back either way. Callers
// must test `ok()` before recursing.
DepthGuard::DepthGuard(Parser& p) : state_(p.state()), ok_(++state_->depth <= kMaxDepth) {
  if (!ok_) p.fail(kNestingTooDeep);
}

}  // namespace tavelin::syntax
