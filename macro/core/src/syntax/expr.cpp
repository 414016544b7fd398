#include "syntax/expr.h"

#include <array>

#include "syntax/expr_parse.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

Expr* box_clone(const Expr& e) { return new Expr(e); }
void box_delete(Expr* e) noexcept { delete e; }

namespace expr_parse {

std::optional<uint32_t> tuple_index(std::string_view text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  uint32_t n = 0;
  for (char c : text) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

bool parse_block(Parser& p, Block& out) {
  const Token* t = p.token();
  if (!p.peek_group(Delimiter::Brace)) return p.fail_expected("`{`");
  out.brace = Delim::of(*t);
  out.stmts = TokenStream::from(p.cursor().enter());
  p.advance();
  return true;
}

bool parse_comma_list(Parser& inner, Punctuated<Expr>& out) {
  while (!inner.eof()) {
    Expr e;
    if (!parse_expr(inner, e)) return false;
    out.push_value(std::move(e));
    if (inner.eof()) break;
    Tok comma;
    if (!inner.expect_punct(',', &comma)) return false;
    out.push_punct(comma);
  }
  return true;
}

bool parse_lit_expr(Parser& p, Expr& out) {
  std::optional<Lit> lit;
  if (!parse_lit(p, lit)) return false;
  out = make(ExprLit{std::move(*lit)});
  return true;
}

bool parse_invisible_group(Parser& p, Expr& out) {
  ExprGroup g;
  auto inner = p.eat_group(Delimiter::None, &g.group);
  Expr e;
  if (!parse_expr(*inner, e) || !inner->finish()) return false;
  g.expr = std::move(e);
  out = make(std::move(g));
  return true;
}

bool parse_optional_operand(Parser& p, std::optional<Box<Expr>>& out, Prec min, bool allow_struct) {
  if (!peek_expr_start(p) || (!allow_struct && p.peek_group(Delimiter::Brace))) return true;
  Expr e;
  if (!parse_prec(p, e, min, allow_struct)) return false;
  out = Box<Expr>(std::move(e));
  return true;
}

}  // namespace expr_parse

using namespace expr_parse;

namespace {

Prec tighter(Prec p) { return static_cast<Prec>(static_cast<int>(p) + 1); }

struct BinOpInfo {
  BinOp op;
  const char* text;
  Prec prec;
};

constexpr std::array<BinOpInfo, 28> kBinOps = {{
    {BinOp::Add, "+", Prec::Arith},
    {BinOp::Sub, "-", Prec::Arith},
    {BinOp::Mul, "*", Prec::Term},
    {BinOp::Div, "/", Prec::Term},
    {BinOp::Rem, "%", Prec::Term},
    {BinOp::And, "&&", Prec::And},
    {BinOp::Or, "||", Prec::Or},
    {BinOp::BitXor, "^", Prec::BitXor},
    {BinOp::BitAnd, "&", Prec::BitAnd},
    {BinOp::BitOr, "|", Prec::BitOr},
    {BinOp::Shl, "<<", Prec::Shift},
    {BinOp::Shr, ">>", Prec::Shift},
    {BinOp::Eq, "==", Prec::Compare},
    {BinOp::Lt, "<", Prec::Compare},
    {BinOp::Le, "<=", Prec::Compare},
    {BinOp::Ne, "!=", Prec::Compare},
    {BinOp::Ge, ">=", Prec::Compare},
    {BinOp::Gt, ">", Prec::Compare},
    {BinOp::AddAssign, "+=", Prec::Assign},
    {BinOp::SubAssign, "-=", Prec::Assign},
    {BinOp::MulAssign, "*=", Prec::Assign},
    {BinOp::DivAssign, "/=", Prec::Assign},
    {BinOp::RemAssign, "%=", Prec::Assign},
    {BinOp::BitXorAssign, "^=", Prec::Assign},
    {BinOp::BitAndAssign, "&=", Prec::Assign},
    {BinOp::BitOrAssign, "|=", Prec::Assign},
    {BinOp::ShlAssign, "<<=", Prec::Assign},
    {BinOp::ShrAssign, ">>=", Prec::Assign},
}};

const BinOpInfo* peek_binop(const Parser& p) {
  size_t n = p.op_length();
  if (n == 0) return nullptr;
  for (const auto& info : kBinOps) {
    std::string_view text = info.text;
    if (text.size() == n && p.peek_op(text)) return &info;
  }
  return nullptr;
}

bool is_compare(BinOp op) {
  return op == BinOp::Eq || op == BinOp::Lt || op == BinOp::Le || op == BinOp::Ne || op == BinOp::Ge || op == BinOp::Gt;
}

bool peek_range_op(const Parser& p) { return p.peek_op("..") || p.peek_op("..="); }

bool parse_tuple_index(Parser& p, const Token& lit, Tok dot, ChainDepth& chain, Expr& base) {
  // `x.0`, and `x.0.1`, whose `0.1` comes as one float literal.
  std::string_view text = lit.text;
  size_t split = text.find('.');
  std::optional<uint32_t> first = tuple_index(text.substr(0, split));
  std::optional<uint32_t> second;
  if (split != std::string_view::npos) second = tuple_index(text.substr(split + 1));
  if (!first || (split != std::string_view::npos && !second)) {
    return p.fail_at(SpanRange(lit.span), "expected identifier or tuple index");
  }
  base = make(ExprField{std::move(base), dot, Member{Member::Index{*first, lit.span}}});
  if (!second) return true;
  if (!chain.step()) return false;
  base = make(
      ExprField{std::move(base), Tok{lit.span, Spacing::Alone}, Member{Member::Index{*second, lit.span, true}}});
  return true;
}

bool parse_postfix(Parser& p, Expr& out, bool allow_struct) {
  Expr e;
  if (!parse_primary(p, e, allow_struct)) return false;
  ChainDepth chain(p);
  for (;;) {
    if (p.peek_punct('?')) {
      if (!chain.step()) return false;
      Tok q;
      p.eat_punct('?', &q);
      e = make(ExprTry{std::move(e), q});
    } else if (p.peek_op(".")) {
      if (!chain.step()) return false;
      Tok dot;
      p.eat_punct('.', &dot);
      const Token* t = p.token();
      if (p.peek_keyword("await")) {
        Span kw;
        p.eat_keyword("await", &kw);
        e = make(ExprAwait{std::move(e), dot, kw});
      } else if (t && t->kind == TokenKind::Literal) {
        Token lit = *t;
        p.advance();
        if (!parse_tuple_index(p, lit, dot, chain, e)) return false;
      } else {
        Ident name;
        if (!parse_ident(p, name)) return false;
        std::optional<AngleBracketedArgs> turbofish;
        if (p.peek_op("::") && p.ahead(2).is_punct('<')) {
          AngleBracketedArgs args;
          args.colon2.emplace();
          p.eat_op("::", &*args.colon2);
          if (!parse_angle_bracketed_args(p, args)) return false;
          turbofish = std::move(args);
        }
        if (turbofish || p.peek_group(Delimiter::Parenthesis)) {
          ExprMethodCall m;
          m.receiver = std::move(e);
          m.dot = dot;
          m.method = std::move(name);
          m.turbofish = std::move(turbofish);
          auto inner = p.expect_group(Delimiter::Parenthesis, &m.paren);
          if (!inner || !parse_comma_list(*inner, m.args)) return false;
          e = make(std::move(m));
        } else {
          e = make(ExprField{std::move(e), dot, Member{std::move(name)}});
        }
      }
    } else if (p.peek_group(Delimiter::Parenthesis)) {
      if (!chain.step()) return false;
      ExprCall c;
      auto inner = p.eat_group(Delimiter::Parenthesis, &c.paren);
      if (!parse_comma_list(*inner, c.args)) return false;
      c.func = std::move(e);
      e = make(std::move(c));
    } else if (p.peek_group(Delimiter::Bracket)) {
      if (!chain.step()) return false;
      ExprIndex ix;
      auto inner = p.eat_group(Delimiter::Bracket, &ix.bracket);
      Expr index;
      if (!parse_expr(*inner, index) || !inner->finish()) return false;
      ix.index = std::move(index);
      ix.expr = std::move(e);
      e = make(std::move(ix));
    } else {
      break;
    }
  }
  out = std::move(e);
  return true;
}

ExprRange take_range_limits(Parser& p) {
  ExprRange r;
  if (p.peek_op("..=")) {
    r.closed = true;
    Op<3> op;
    p.eat_op("..=", &op);
    r.limits = op;
  } else {
    Op<2> op;
    p.eat_op("..", &op);
    r.limits = {op[0], op[1], Tok{}};
  }
  return r;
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
      Tok op_tokens[3];
      size_t n = assign ? 1 : std::string_view(info->text).size();
      for (size_t i = 0; i < n; ++i) p.eat_punct(p.token()->ch, &op_tokens[i]);
      Expr rhs;
      if (!parse_prec(p, rhs, Prec::Assign, allow_struct)) return false;
      if (assign) {
        lhs = make(ExprAssign{std::move(lhs), op_tokens[0], std::move(rhs)});
      } else {
        lhs = make(ExprBinary{std::move(lhs), info->op, {op_tokens[0], op_tokens[1], op_tokens[2]}, std::move(rhs)});
      }
      continue;
    }
    if (peek_range_op(p) && min <= Prec::Range) {
      if (!chain.step()) return false;
      ExprRange r = take_range_limits(p);
      r.start = Box<Expr>(std::move(lhs));
      if (!parse_optional_operand(p, r.end, Prec::Or, allow_struct)) return false;
      lhs = make(std::move(r));
      if (peek_range_op(p)) return p.fail("range operators cannot be chained");
      continue;
    }
    if (p.peek_keyword("as") && min <= Prec::Cast) {
      if (!chain.step()) return false;
      ExprCast c;
      p.eat_keyword("as", &c.as_token);
      Type ty;
      if (!parse_type_no_plus(p, ty)) return false;
      c.ty = std::move(ty);
      c.expr = std::move(lhs);
      lhs = make(std::move(c));
      continue;
    }
    if (info && info->prec != Prec::Assign && info->prec >= min) {
      if (!chain.step()) return false;
      if (is_compare(info->op)) {
        const ExprBinary* prev = lhs.as<ExprBinary>();
        if (prev && is_compare(prev->op) && lhs.attrs.empty()) {
          return p.fail("comparison operators cannot be chained");
        }
      }
      ExprBinary b;
      b.op = info->op;
      size_t n = std::string_view(info->text).size();
      for (size_t i = 0; i < n; ++i) p.eat_punct(p.token()->ch, &b.op_tokens[i]);
      Expr operand;
      if (!parse_unary(p, operand, allow_struct)) return false;
      Expr rhs;
      if (!parse_binops(p, std::move(operand), tighter(info->prec), allow_struct, rhs)) return false;
      b.left = std::move(lhs);
      b.right = std::move(rhs);
      lhs = make(std::move(b));
      continue;
    }
    break;
  }
  out = std::move(lhs);
  return true;
}

}  // namespace

bool expr_parse::parse_unary(Parser& p, Expr& out, bool allow_struct) {
  DepthGuard depth(p);
  if (!depth.ok()) return false;
  std::vector<Attribute> attrs;
  if (!parse_outer_attributes(p, attrs)) return false;
  Expr e;
  UnOp op = UnOp::Neg;
  bool unary = true;
  if (p.peek_punct('-') && !p.peek_op("->")) {
    op = UnOp::Neg;
  } else if (p.peek_punct('!')) {
    op = UnOp::Not;
  } else if (p.peek_punct('*')) {
    op = UnOp::Deref;
  } else {
    unary = false;
  }
  if (unary) {
    ExprUnary u;
    u.op = op;
    p.eat_punct(p.token()->ch, &u.op_token);
    Expr operand;
    if (!parse_unary(p, operand, allow_struct)) return false;
    u.expr = std::move(operand);
    e = make(std::move(u));
  } else if (p.peek_punct('&')) {
    Tok amp;
    p.eat_punct('&', &amp);
    if (p.peek_keyword("raw") && (p.ahead(1).is_ident("const") || p.ahead(1).is_ident("mut"))) {
      ExprRawAddr r;
      r.and_token = amp;
      p.eat_keyword("raw", &r.raw_token);
      r.mut = p.peek_keyword("mut");
      p.eat_keyword(r.mut ? "mut" : "const", &r.mutability);
      Expr place;
      if (!parse_unary(p, place, allow_struct)) return false;
      r.expr = std::move(place);
      e = make(std::move(r));
    } else {
      ExprReference r;
      r.and_token = amp;
      Span mut_token;
      if (p.peek_keyword("mut")) {
        p.eat_keyword("mut", &mut_token);
        r.mut_token = mut_token;
      }
      Expr operand;
      if (!parse_unary(p, operand, allow_struct)) return false;
      r.expr = std::move(operand);
      e = make(std::move(r));
    }
  } else if (!parse_postfix(p, e, allow_struct)) {
    return false;
  }
  if (!attrs.empty()) {
    for (auto& a : e.attrs) attrs.push_back(std::move(a));
    e.attrs = std::move(attrs);
  }
  out = std::move(e);
  return true;
}

// Needs no depth guard of its own: it recurses only through `parse_binops`,
// which counts each operator, and through `parse_unary`.
bool expr_parse::parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct) {
  Expr lhs;
  if (peek_range_op(p) && min <= Prec::Range) {
    ExprRange r = take_range_limits(p);
    if (!parse_optional_operand(p, r.end, Prec::Or, allow_struct)) return false;
    lhs = make(std::move(r));
    if (peek_range_op(p)) return p.fail("range operators cannot be chained");
  } else if (!parse_unary(p, lhs, allow_struct)) {
    return false;
  }
  return parse_binops(p, std::move(lhs), min, allow_struct, out);
}

const char* binop_text(BinOp op) {
  for (const auto& info : kBinOps) {
    if (info.op == op) return info.text;
  }
  return "";
}

bool parse_expr(Parser& p, Expr& out) { return parse_prec(p, out, Prec::Any, true); }

ParseResult<Expr> parse_expr_str(const LitStr& lit) {
  return parse_lit_str<Expr>(lit, [](Parser& p, Expr& out) { return parse_expr(p, out); });
}

bool parse_expr_no_struct(Parser& p, Expr& out) { return parse_prec(p, out, Prec::Any, false); }

bool peek_const_arg_start(const Parser& p) {
  // `$n:expr` or `$l:literal` from a macro come in invisible groups.
  Parser q = p;
  while (q.peek_group(Delimiter::None)) q = Parser(q.cursor().enter(), q.state());
  if (peek_lit(q) || q.peek_group(Delimiter::Brace)) return true;
  if (!q.peek_punct('-')) return false;
  Parser after(q.ahead(1), q.state());
  return peek_lit(after);
}

bool parse_const_arg(Parser& p, Expr& out) {
  if (p.peek_group(Delimiter::None)) {
    DepthGuard depth(p);
    if (!depth.ok()) return false;
    return parse_invisible_group(p, out);
  }
  if (p.peek_group(Delimiter::Brace)) {
    ExprBlock b;
    parse_block(p, b.block);
    out = make(std::move(b));
    return true;
  }
  if (peek_lit(p)) return parse_lit_expr(p, out);
  if (p.peek_punct('-')) {
    ExprUnary u;
    u.op = UnOp::Neg;
    p.eat_punct('-', &u.op_token);
    Expr lit;
    if (!parse_lit_expr(p, lit)) return false;
    u.expr = std::move(lit);
    out = make(std::move(u));
    return true;
  }
  if (peek_path_start(p)) {
    ExprPath e;
    if (!parse_path(p, PathStyle::Expr, e.path)) return false;
    out = make(std::move(e));
    return true;
  }
  return p.fail_expected("const argument");
}

bool peek_expr_start(const Parser& p) {
  const Token* t = p.token();
  if (!t) return false;
  switch (t->kind) {
    case TokenKind::Literal:
    case TokenKind::Group: return true;
    case TokenKind::Ident: {
      if (t->raw || !is_keyword(t->text)) return true;
      static constexpr std::string_view kStarters[] = {
          "Self",  "async", "break",  "const", "continue", "crate", "false", "for",    "if",    "let",   "loop",
          "match", "move",  "return", "self",  "static",   "super", "true",  "unsafe", "while", "yield",
      };
      for (auto w : kStarters) {
        if (t->text == w) return true;
      }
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
        case ':': return p.peek_op("::");
        case '.': return peek_range_op(p);
        case '\'': return peek_lifetime(p);
        default: return false;
      }
  }
  return false;
}

bool peek_lit(const Parser& p) { return p.peek_literal() || p.peek_keyword("true") || p.peek_keyword("false"); }

bool parse_lit(Parser& p, std::optional<Lit>& out) {
  if (!peek_lit(p)) return p.fail_expected("literal");
  out = Lit::from_token(*p.token());
  p.advance();
  return true;
}

}  // namespace tavelin::syntax
