/*
 * Parses Rust expressions by precedence climbing, and reports them to a trace in postfix order:
 * operands first, then the operator with its operand count. `parse_expr` enters `parse_prec`,
 * which reads one operand through `parse_unary` and `parse_postfix` and hands it to `parse_binops`
 * for the operators that follow. Most forms leave only their kind in the `Expr`, since operands
 * are parsed, traced and dropped; literals, paths and invisible groups keep their part.
 * `DepthGuard` limits recursion and `ChainDepth` counts the steps of loops, so both must be
 * checked before going deeper.
 */
#include "syntax/expr.h"

#include <array>
#include <string>

#include "syntax/expr_parse.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

// The copy is owned by the caller and is released with `box_delete`.
Expr* box_clone(const Expr& e) { return new Expr(e); }
void box_delete(Expr* e) noexcept { delete e; }

Expr Expr::from_lit(Lit lit) {
  Expr e;
  TokenStream tokens;
  // Printing has to come before the move below, which gives the literal away.
  lit.print(tokens);
  e.set_lit(std::move(lit));
  e.set_tokens(std::move(tokens));
  return e;
}

void Expr::set_inner(Kind kind, Expr inner) {
  // An `Expr` cannot contain another one directly, so the inner expression goes to the heap and
  // the box owns it.
  Box<Expr> boxed(std::move(inner));
  set(kind);
  part_ = std::move(boxed);
}

void Expr::set_lit(Lit lit) {
  set(Kind::Lit);
  part_ = std::move(lit);
}

void Expr::set_path(Path path) {
  set(Kind::Path);
  part_ = std::move(path);
}

namespace expr_parse {

std::optional<uint32_t> tuple_index(std::string_view text) {
  // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot overflow. A
  // suffix as in `0u8` is refused as a non-digit.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // `0` is an index but `01` is not, so an accepted text is exactly how its number prints;
  // `parse_tuple_index` relies on this when it traces the text.
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  uint32_t n = 0;
  for (char c : text) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

bool parse_block(Parser& p) {
  if (!p.peek_group(Delimiter::Brace)) return p.fail_expected("`{`");
  // The brace group is passed as one token and its content is not parsed.
  p.advance();
  return true;
}

bool parse_operand(Parser& p, Expr& out, bool allow_struct) { return parse_prec(p, out, Prec::Any, allow_struct); }

// Adds to `count` without resetting it. A trailing comma is accepted, so `a, b,` adds 2, an empty
// list adds nothing, and a lone comma fails because an operand must come first. Success means
// `inner` is used up, so callers need no `finish`.
bool parse_comma_list(Parser& inner, int& count) {
  while (!inner.eof()) {
    Expr e;
    if (!parse_operand(inner, e)) return false;
    ++count;
    if (inner.eof()) break;
    if (!inner.expect_punct(',')) return false;
  }
  return true;
}

bool parse_lit_expr(Parser& p, Expr& out) {
  Cursor start = p.cursor();
  std::optional<Lit> lit;
  if (!parse_lit(p, lit)) return false;
  out.set_lit(std::move(*lit));
  // Traced after the read, because the leaf runs from `start` to where the parser now stands.
  trace_leaf(p, start);
  return true;
}

bool parse_invisible_group(Parser& p, Expr& out) {
  // The caller must already have seen an invisible group, as the result is dereferenced without a
  // test.
  auto inner = p.eat_group(Delimiter::None);
  Expr e;
  if (!parse_expr(*inner, e) || !inner->finish()) return false;
  out.set_inner(Expr::Kind::Group, std::move(e));
  trace(p, "group", 1);
  return true;
}

bool parse_optional_operand(Parser& p, Prec min, bool allow_struct, int& operands) {
  // A missing operand is a success that leaves `operands` alone. Where struct literals are barred,
  // a brace belongs to the surrounding statement: in `for i in 0.. {` it opens the loop body.
  if (!peek_expr_start(p) || (!allow_struct && p.peek_group(Delimiter::Brace))) return true;
  Expr e;
  if (!parse_prec(p, e, min, allow_struct)) return false;
  ++operands;
  return true;
}

}  // namespace expr_parse

using namespace expr_parse;

namespace {

// Relies on `Prec` listing its levels from loosest to tightest with consecutive values.
Prec tighter(Prec p) { return static_cast<Prec>(static_cast<int>(p) + 1); }

struct BinOpInfo {
  const char* text;
  Prec prec;
  bool compare = false;
};

// `peek_binop` compares whole lengths, so the order of entries does not matter. `=` and the range
// operators are absent; `parse_binops` tests for them separately.
constexpr std::array<BinOpInfo, 28> kBinOps = {{
    {"+", Prec::Arith},
    {"-", Prec::Arith},
    {"*", Prec::Term},
    {"/", Prec::Term},
    {"%", Prec::Term},
    {"&&", Prec::And},
    {"||", Prec::Or},
    {"^", Prec::BitXor},
    {"&", Prec::BitAnd},
    {"|", Prec::BitOr},
    {"<<", Prec::Shift},
    {">>", Prec::Shift},
    {"==", Prec::Compare, true},
    {"<", Prec::Compare, true},
    {"<=", Prec::Compare, true},
    {"!=", Prec::Compare, true},
    {">=", Prec::Compare, true},
    {">", Prec::Compare, true},
    {"+=", Prec::Assign},
    {"-=", Prec::Assign},
    {"*=", Prec::Assign},
    {"/=", Prec::Assign},
    {"%=", Prec::Assign},
    {"^=", Prec::Assign},
    {"&=", Prec::Assign},
    {"|=", Prec::Assign},
    {"<<=", Prec::Assign},
    {">>=", Prec::Assign},
}};

const BinOpInfo* peek_binop(const Parser& p) {
  size_t n = p.op_length();
  if (n == 0) return nullptr;
  for (const auto& info : kBinOps) {
    std::string_view text = info.text;
    // The length test keeps `<` from matching the start of `<<=`.
    if (text.size() == n && p.peek_op(text)) return &info;
  }
  return nullptr;
}

bool peek_range_op(const Parser& p) { return p.peek_op("..") || p.peek_op("..="); }

bool parse_tuple_index(Parser& p, const Token& lit, ChainDepth& chain, Expr& base) {
  // `x.0`, and `x.0.1`, whose `0.1` comes as one float literal.
  std::string_view text = lit.text;
  // For `0.1` the split is at 1, giving indices 0 and 1. Without a dot, `npos` makes `substr` take
  // the whole text.
  size_t split = text.find('.');
  std::optional<uint32_t> first = tuple_index(text.substr(0, split));
  std::optional<uint32_t> second;
  if (split != std::string_view::npos) second = tuple_index(text.substr(split + 1));
  // `0.` is refused here too, since the empty text after its dot is no index.
  if (!first || (split != std::string_view::npos && !second)) {
    return p.fail_at(SpanRange(lit.span), "expected identifier or tuple index");
  }
  base.set(Expr::Kind::Field);
  // Accepted indices are written as their numbers print.
  trace(p, text.substr(0, split), 0);
  trace(p, ".", 2);
  if (!second) return true;
  // One token holds two field accesses, so the second is counted as a further step of the chain.
  if (!chain.step()) return false;
  trace(p, text.substr(split + 1), 0);
  trace(p, ".", 2);
  return true;
}

// Reads a primary expression, then lets the loop wrap it in place, one suffix per turn, so
// suffixes group to the left. For `a.b(c)?` the trace gets `c`, then `call .b` with 2 operands,
// then `?` with 1.
bool parse_postfix(Parser& p, Expr& out, bool allow_struct) {
  Expr e;
  if (!parse_primary(p, e, allow_struct)) return false;
  ChainDepth chain(p);
  for (;;) {
    if (p.peek_punct('?')) {
      if (!chain.step()) return false;
      p.eat_punct('?');
      e.set(Expr::Kind::Try);
      trace(p, "?", 1);
    } else if (p.peek_op(".")) {
      if (!chain.step()) return false;
      p.eat_punct('.');
      const Token* t = p.token();
      if (p.peek_keyword("await")) {
        p.eat_keyword("await");
        e.set(Expr::Kind::Await);
        trace(p, "await", 1);
      } else if (t && t->kind == TokenKind::Literal) {
        // Copied before the advance, because the text and span are still needed once the parser
        // has moved on.
        Token lit = *t;
        p.advance();
        if (!parse_tuple_index(p, lit, chain, e)) return false;
      } else {
        Ident name;
        if (!parse_ident(p, name)) return false;
        bool turbofish = false;
        // `::` takes up two punctuation tokens, so the `<` of `x.f::<T>()` is two ahead.
        if (p.peek_op("::") && p.ahead(2).is_punct('<')) {
          AngleBracketedArgs args;
          args.colon2.emplace();
          p.eat_op("::", &*args.colon2);
          if (!parse_angle_bracketed_args(p, args)) return false;
          turbofish = true;
        }
        // After a turbofish the parentheses are mandatory, and `expect_group` reports their
        // absence; without one, a name lacking parentheses is a field.
        if (turbofish || p.peek_group(Delimiter::Parenthesis)) {
          auto inner = p.expect_group(Delimiter::Parenthesis);
          int args = 0;
          if (!inner || !parse_comma_list(*inner, args)) return false;
          e.set(Expr::Kind::MethodCall);
          // The receiver counts as an operand beside the arguments. The `tracing` test avoids
          // building the string when no trace is kept.
          if (tracing(p)) trace(p, "call ." + name.to_string(), 1 + args);
        } else {
          e.set(Expr::Kind::Field);
          if (tracing(p)) {
            trace(p, name.to_string(), 0);
            trace(p, ".", 2);
          }
        }
      }
    } else if (p.peek_group(Delimiter::Parenthesis)) {
      if (!chain.step()) return false;
      auto inner = p.eat_group(Delimiter::Parenthesis);
      int args = 0;
      if (!parse_comma_list(*inner, args)) return false;
      e.set(Expr::Kind::Call);
      trace(p, "call", 1 + args);
    } else if (p.peek_group(Delimiter::Bracket)) {
      if (!chain.step()) return false;
      auto inner = p.eat_group(Delimiter::Bracket);
      Expr index;
      // A single operand may stop before the closing bracket, so `finish` has to check for
      // leftovers, unlike in the comma list.
      if (!parse_operand(*inner, index) || !inner->finish()) return false;
      e.set(Expr::Kind::Index);
      trace(p, "index", 2);
    } else {
      break;
    }
  }
  out = std::move(e);
  return true;
}

// Takes `..` or `..=`; its text, for the trace.
const char* take_range_limits(Parser& p) {
  if (p.peek_op("..=")) {
    p.eat_op("..=");
    return "..=";
  }
  p.eat_op("..");
  return "..";
}

// Operators binding at least as tightly as `min`, applied to `lhs`.
bool parse_binops(Parser& p, Expr lhs, Prec min, bool allow_struct, Expr& out) {
  ChainDepth chain(p);
  for (;;) {
    const BinOpInfo* info = peek_binop(p);
    bool assign = p.peek_op("=");
    if ((assign || (info && info->prec == Prec::Assign)) && min <= Prec::Assign) {
      // Assignment groups to the right: its right side is read by recursion.
      DepthGuard depth(p);
      if (!depth.ok()) return false;
      // `info` is null for a plain `=`, which is not in the table, so its length is given
      // directly. Operators are eaten one character at a time: `<<=` takes three turns.
      size_t n = assign ? 1 : std::string_view(info->text).size();
      for (size_t i = 0; i < n; ++i) p.eat_punct(p.token()->ch);
      Expr rhs;
      // Passing `Prec::Assign` itself lets the right side take further assignments: `a = b = c`
      // reads `b = c` first and traces a, b, c, `=`, `=`.
      if (!parse_prec(p, rhs, Prec::Assign, allow_struct)) return false;
      lhs.set(assign ? Expr::Kind::Assign : Expr::Kind::Binary);
      trace(p, assign ? "=" : info->text, 2);
      continue;
    }
    if (peek_range_op(p) && min <= Prec::Range) {
      if (!chain.step()) return false;
      const char* limits = take_range_limits(p);
      // Starts at 1 for `lhs`: `a..` is traced with 1 operand and `a..b` with 2.
      int operands = 1;
      // The end is read from `Prec::Or` up, so `a..b || c` ends at `b || c`, while a second range
      // operator is left for the check below.
      if (!parse_optional_operand(p, Prec::Or, allow_struct, operands)) return false;
      lhs.set(Expr::Kind::Range);
      trace(p, limits, operands);
      if (peek_range_op(p)) return p.fail("range operators cannot be chained");
      continue;
    }
    if (p.peek_keyword("as") && min <= Prec::Cast) {
      if (!chain.step()) return false;
      p.eat_keyword("as");
      Cursor ty_start = p.cursor();
      Type ty;
      // The type must not absorb a plus sign: in `x as u8 + 1` the `+` is the next operator of
      // this loop.
      if (!parse_type_no_plus(p, ty)) return false;
      lhs.set(Expr::Kind::Cast);
      trace_leaf(p, ty_start);
      trace(p, "as", 2);
      continue;
    }
    if (info && info->prec != Prec::Assign && info->prec >= min) {
      if (!chain.step()) return false;
      // In `a < b < c` the first turn marks `lhs` as a comparison, so the second `<` is refused.
      if (info->compare && lhs.comparison()) return p.fail("comparison operators cannot be chained");
      size_t n = std::string_view(info->text).size();
      for (size_t i = 0; i < n; ++i) p.eat_punct(p.token()->ch);
      Expr operand;
      if (!parse_unary(p, operand, allow_struct)) return false;
      Expr rhs;
      // The right side accepts only tighter operators, which makes equal ones group to the left.
      // In `a - b - c` the inner call stops at the second `-` and this loop applies it to `a - b`;
      // in `a - b * c` the inner call takes the `*`.
      if (!parse_binops(p, std::move(operand), tighter(info->prec), allow_struct, rhs)) return false;
      lhs.set(Expr::Kind::Binary);
      // Stored for other operators as well, so `a < b && c` no longer counts as a comparison.
      lhs.set_comparison(info->compare);
      trace(p, info->text, 2);
      continue;
    }
    break;
  }
  out = std::move(lhs);
  return true;
}

}  // namespace

bool expr_parse::parse_unary(Parser& p, Expr& out, bool allow_struct) {
  // Prefix operators recurse into this function, so a run such as `!!!!x` is bounded here.
  DepthGuard depth(p);
  if (!depth.ok()) return false;
  std::vector<Attribute> attrs;
  if (!parse_outer_attributes(p, attrs)) return false;
  bool attributed = !attrs.empty();
  Expr e;
  const char* unary = nullptr;
  // The first character of `->` is also a minus, so the arrow must be ruled out.
  if (p.peek_punct('-') && !p.peek_op("->")) {
    unary = "neg";
  } else if (p.peek_punct('!')) {
    unary = "not";
  } else if (p.peek_punct('*')) {
    unary = "deref";
  }
  if (unary) {
    p.eat_punct(p.token()->ch);
    // The recursion ends in `parse_postfix`, so suffixes bind tighter than prefixes: `-a.b` traces
    // the field access before `neg`.
    if (!parse_unary(p, e, allow_struct)) return false;
    e.set(Expr::Kind::Unary);
    trace(p, unary, 1);
  } else if (p.peek_punct('&')) {
    // Takes a single `&`, so `&&x` becomes a reference to a reference through the recursion.
    p.eat_punct('&');
    // `raw` is also an ordinary name: `&raw` and `&raw.x` are plain references, and only a
    // following `const` or `mut` makes it the operator.
    if (p.peek_keyword("raw") && (p.ahead(1).is_ident("const") || p.ahead(1).is_ident("mut"))) {
      p.eat_keyword("raw");
      bool mut = p.peek_keyword("mut");
      p.eat_keyword(mut ? "mut" : "const");
      if (!parse_unary(p, e, allow_struct)) return false;
      e.set(Expr::Kind::RawAddr);
      trace(p, mut ? "&raw mut" : "&raw const", 1);
    } else {
      bool mut = p.peek_keyword("mut");
      if (mut) p.advance();
      if (!parse_unary(p, e, allow_struct)) return false;
      e.set(Expr::Kind::Reference);
      trace(p, mut ? "&mut" : "&", 1);
    }
  } else if (!parse_postfix(p, e, allow_struct)) {
    return false;
  }
  // An attributed operand does not count as a comparison in the chaining check of `parse_binops`.
  if (attributed) e.set_comparison(false);
  out = std::move(e);
  return true;
}

// Needs no depth guard of its own: it recurses only through `parse_binops`,
// which counts each operator, and through `parse_unary`.
bool expr_parse::parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct) {
  Expr lhs;
  if (peek_range_op(p) && min <= Prec::Range) {
    const char* limits = take_range_limits(p);
    // There is no left side, so the count starts at 0: `..` is traced with 0 operands and `..b`
    // with 1.
    int operands = 0;
    if (!parse_optional_operand(p, Prec::Or, allow_struct, operands)) return false;
    lhs.set(Expr::Kind::Range);
    trace(p, limits, operands);
    if (peek_range_op(p)) return p.fail("range operators cannot be chained");
  } else if (!parse_unary(p, lhs, allow_struct)) {
    return false;
  }
  return parse_binops(p, std::move(lhs), min, allow_struct, out);
}

namespace {

// Reads an expression with `parse`, keeping the tokens it was read from.
template <class Parse>
bool with_tokens(Parser& p, Expr& out, Parse parse) {
  Cursor start = p.cursor();
  if (!parse()) return false;
  // Set after parsing, because `parse_prec` replaces the whole of `out` and would discard tokens
  // stored earlier.
  out.set_tokens(TokenStream::from(Cursor(start.begin(), p.cursor().begin())));
  return true;
}

}  // namespace

bool parse_expr(Parser& p, Expr& out) {
  return with_tokens(p, out, [&] { return parse_prec(p, out, Prec::Any, true); });
}

// Looks through nested invisible groups on a copy, so `p` does not move. A path gives false even
// though `parse_const_arg` reads one, so a caller that expects paths must test for them itself.
bool peek_const_arg_start(const Parser& p) {
  // `$n:expr` or `$l:literal` from a macro come in invisible groups.
  Parser q = p;
  while (q.peek_group(Delimiter::None)) q = Parser(q.cursor().enter(), q.state());
  if (peek_lit(q) || q.peek_group(Delimiter::Brace)) return true;
  if (!q.peek_punct('-')) return false;
  Parser after(q.ahead(1), q.state());
  return peek_lit(after);
}

namespace {

bool parse_const_arg_here(Parser& p, Expr& out) {
  if (p.peek_group(Delimiter::None)) {
    DepthGuard depth(p);
    if (!depth.ok()) return false;
    // The group is read as a full expression, so `1 + 2` passed in through a macro is accepted
    // where the bare tokens would not be.
    return parse_invisible_group(p, out);
  }
  if (p.peek_group(Delimiter::Brace)) {
    // The result can be ignored, since the brace has just been seen and that is the only thing
    // `parse_block` checks.
    parse_block(p);
    out.set(Expr::Kind::Block);
    trace(p, "block", 0);
    return true;
  }
  if (peek_lit(p)) return parse_lit_expr(p, out);
  if (p.peek_punct('-')) {
    p.eat_punct('-');
    // Only a literal may follow the minus sign: `-1` is accepted and `-N` fails.
    if (!parse_lit_expr(p, out)) return false;
    out.set(Expr::Kind::Unary);
    trace(p, "neg", 1);
    return true;
  }
  if (peek_path_start(p)) {
    Cursor start = p.cursor();
    Path path;
    if (!parse_path(p, PathStyle::Expr, path)) return false;
    out.set_path(std::move(path));
    trace_leaf(p, start);
    return true;
  }
  return p.fail_expected("const argument");
}

}  // namespace

bool parse_const_arg(Parser& p, Expr& out) {
  return with_tokens(p, out, [&] { return parse_const_arg_here(p, out); });
}

// Decides from the next tokens without consuming them. `parse_optional_operand` uses the answer to
// tell an open range from one with an end.
bool peek_expr_start(const Parser& p) {
  const Token* t = p.token();
  if (!t) return false;
  switch (t->kind) {
    case TokenKind::Literal:
    case TokenKind::Group: return true;
    case TokenKind::Ident: {
      // A raw identifier such as `r#match` is a plain name, so the keyword test does not apply to
      // it.
      if (t->raw || !is_keyword(t->text)) return true;
      static constexpr std::string_view kStarters[] = {
          "Self",  "async", "break",  "const", "continue", "crate", "false", "for",    "if",    "let",   "loop",
          "match", "move",  "return", "self",  "static",   "super", "true",  "unsafe", "while", "yield",
      };
      for (auto w : kStarters) {
        if (t->text == w) return true;
      }
      // Other keywords, such as `else`, cannot begin an operand, so a range in front of one stays
      // open.
      return false;
    }
    case TokenKind::Punct:
      switch (t->ch) {
        case '-':
        case '!':
        case '*':
        case '&':
        case '|':
        case '<':
        case '#': return true;
        // A single `:`, a single `.` or a quote that starts no lifetime does not begin an
        // expression, so these characters need a closer look.
        case ':': return p.peek_op("::");
        case '.': return peek_range_op(p);
        case '\'': return peek_lifetime(p);
        default: return false;
      }
  }
  return false;
}

// `true` and `false` are matched as keywords because they do not arrive as literal tokens.
bool peek_lit(const Parser& p) { return p.peek_literal() || p.peek_keyword("true") || p.peek_keyword("false"); }

bool parse_lit(Parser& p, std::optional<Lit>& out) {
  if (!peek_lit(p)) return p.fail_expected("literal");
  // `out` is filled only on success, which is what lets `parse_lit_expr` dereference it after its
  // check.
  out = Lit::from_token(*p.token());
  p.advance();
  return true;
}

}  // namespace tavelin::syntax
