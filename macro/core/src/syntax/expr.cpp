#include "syntax/expr.h"

#include <array>

#include "syntax/parse.h"

namespace tavelin::syntax {

Expr* box_clone(const Expr& e) { return new Expr(e); }
void box_delete(Expr* e) noexcept { delete e; }

namespace {

// Binding strength, loosest first.
enum class Prec { Any, Assign, Range, Or, And, Compare, BitOr, BitXor, BitAnd, Shift, Arith, Term, Cast };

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
  return op == BinOp::Eq || op == BinOp::Lt || op == BinOp::Le || op == BinOp::Ne || op == BinOp::Ge ||
         op == BinOp::Gt;
}

bool peek_range_op(const Parser& p) { return p.peek_op("..") || p.peek_op("..="); }

Expr make(auto node) {
  Expr e;
  e.value = std::move(node);
  return e;
}

bool parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct);
bool parse_unary(Parser& p, Expr& out, bool allow_struct);
bool parse_lit_expr(Parser& p, Expr& out);

// A tuple index as written: decimal digits without leading zeros.
std::optional<uint32_t> tuple_index(std::string_view text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  uint32_t n = 0;
  for (char c : text) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

// Tokens up to (not including) the first top-level token for which `stop`
// holds; operators count as one token. Fails with `what` when that is none.
template <class Stop>
bool parse_pat_until(Parser& p, Pat& out, Stop stop) {
  Cursor start = p.cursor();
  while (!p.eof() && !stop(p)) {
    size_t n = p.op_length();
    p.advance(n ? n : 1);
  }
  if (p.cursor() == start) return p.fail_expected("pattern");
  out.tokens = TokenStream::from(Cursor(start.begin(), p.cursor().begin()));
  return true;
}

bool parse_block(Parser& p, Block& out) {
  const Token* t = p.token();
  if (!p.peek_group(Delimiter::Brace)) return p.fail_expected("`{`");
  out.brace = Delim::of(*t);
  out.stmts = TokenStream::from(p.cursor().enter());
  p.advance();
  return true;
}

// Elements separated by commas, to the end of a group.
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

bool parse_optional_operand(Parser& p, std::optional<Box<Expr>>& out, bool allow_struct) {
  if (!peek_expr_start(p) || (!allow_struct && p.peek_group(Delimiter::Brace))) return true;
  Expr e;
  if (!parse_prec(p, e, Prec::Any, allow_struct)) return false;
  out = Box<Expr>(std::move(e));
  return true;
}

bool parse_label_opt(Parser& p, std::optional<Lifetime>& out) {
  if (!peek_lifetime(p)) return true;
  Lifetime lt;
  parse_lifetime(p, lt);
  out = std::move(lt);
  return true;
}

bool parse_closure(Parser& p, Expr& out, bool allow_struct) {
  ExprClosure c;
  if (p.peek_keyword("for")) {
    BoundLifetimes bl;
    if (!parse_bound_lifetimes(p, bl)) return false;
    c.lifetimes = std::move(bl);
  }
  Span s;
  if (p.peek_keyword("const")) {
    p.eat_keyword("const", &s);
    c.const_token = s;
  }
  if (p.peek_keyword("static")) {
    p.eat_keyword("static", &s);
    c.static_token = s;
  }
  if (p.peek_keyword("async")) {
    p.eat_keyword("async", &s);
    c.async_token = s;
  }
  if (p.peek_keyword("move")) {
    p.eat_keyword("move", &s);
    c.move_token = s;
  }
  if (!p.expect_punct('|', &c.or1)) return false;
  while (!p.peek_punct('|')) {
    ClosureParam param;
    if (!parse_outer_attributes(p, param.attrs)) return false;
    auto stop = [](const Parser& q) {
      return q.peek_punct('|') || q.peek_punct(',') || (q.peek_punct(':') && q.op_length() == 1);
    };
    if (!parse_pat_until(p, param.pat, stop)) return false;
    if (p.peek_punct(':')) {
      Tok colon;
      p.eat_punct(':', &colon);
      param.colon = colon;
      Type ty;
      if (!parse_type(p, ty)) return false;
      param.ty = std::move(ty);
    }
    c.inputs.push_value(std::move(param));
    if (p.peek_punct('|')) break;
    Tok comma;
    if (!p.eat_punct(',', &comma)) {
      p.expected("`|`");
      return p.fail();
    }
    c.inputs.push_punct(comma);
  }
  if (!p.expect_punct('|', &c.or2)) return false;
  if (!parse_return_type(p, c.output)) return false;
  Expr body;
  if (!c.output.is_default()) {
    // With a return type the body must be a block.
    ExprBlock b;
    if (!parse_block(p, b.block)) return false;
    body = make(std::move(b));
  } else if (!parse_prec(p, body, Prec::Any, allow_struct)) {
    return false;
  }
  c.body = std::move(body);
  out = make(std::move(c));
  return true;
}

bool parse_if(Parser& p, Expr& out) {
  DepthGuard depth(p);
  if (!depth.ok()) return false;
  ExprIf e;
  p.eat_keyword("if", &e.if_token);
  Expr cond;
  if (!parse_expr_no_struct(p, cond)) return false;
  e.cond = std::move(cond);
  if (!parse_block(p, e.then_branch)) return false;
  Span else_token;
  if (p.peek_keyword("else")) {
    p.eat_keyword("else", &else_token);
    e.else_token = else_token;
    Expr branch;
    if (p.peek_keyword("if")) {
      if (!parse_if(p, branch)) return false;
    } else {
      ExprBlock b;
      if (!p.peek_group(Delimiter::Brace)) {
        p.expected("`if`");
        return p.fail_expected("`{`");
      }
      parse_block(p, b.block);
      branch = make(std::move(b));
    }
    e.else_branch = Box<Expr>(std::move(branch));
  }
  out = make(std::move(e));
  return true;
}

bool parse_labeled(Parser& p, std::optional<Label> label, Expr& out) {
  Span kw;
  if (p.eat_keyword("loop", &kw)) {
    ExprLoop e{std::move(label), kw, {}};
    if (!parse_block(p, e.body)) return false;
    out = make(std::move(e));
    return true;
  }
  if (p.eat_keyword("while", &kw)) {
    ExprWhile e{std::move(label), kw, {}, {}};
    Expr cond;
    if (!parse_expr_no_struct(p, cond)) return false;
    e.cond = std::move(cond);
    if (!parse_block(p, e.body)) return false;
    out = make(std::move(e));
    return true;
  }
  if (p.eat_keyword("for", &kw)) {
    ExprForLoop e;
    e.label = std::move(label);
    e.for_token = kw;
    if (!parse_pat_until(p, e.pat, [](const Parser& q) { return q.peek_keyword("in"); })) return false;
    if (!p.expect_keyword("in", &e.in_token)) return false;
    Expr iter;
    if (!parse_expr_no_struct(p, iter)) return false;
    e.expr = std::move(iter);
    if (!parse_block(p, e.body)) return false;
    out = make(std::move(e));
    return true;
  }
  if (p.peek_group(Delimiter::Brace)) {
    ExprBlock e{std::move(label), {}};
    parse_block(p, e.block);
    out = make(std::move(e));
    return true;
  }
  return p.fail_expected("`{`");
}

bool parse_struct_rest(Parser& p, std::optional<QSelf> qself, Path path, Expr& out) {
  ExprStruct s;
  s.qself = std::move(qself);
  s.path = std::move(path);
  auto inner = p.eat_group(Delimiter::Brace, &s.brace);
  while (!inner->eof()) {
    if (inner->peek_op("..")) {
      Op<2> dots;
      inner->eat_op("..", &dots);
      s.dot2 = dots;
      if (!inner->eof()) {
        Expr rest;
        if (!parse_expr(*inner, rest)) return false;
        s.rest = Box<Expr>(std::move(rest));
      }
      if (!inner->finish()) return false;
      break;
    }
    FieldValue fv;
    if (!parse_outer_attributes(*inner, fv.attrs)) return false;
    const Token* t = inner->token();
    if (t && t->kind == TokenKind::Literal) {
      std::optional<uint32_t> index = tuple_index(t->text);
      if (!index) return inner->fail_expected("identifier");
      fv.member.value = Member::Index{*index, t->span};
      inner->advance();
    } else {
      Ident name;
      if (!parse_ident(*inner, name)) return false;
      fv.member.value = std::move(name);
    }
    if (inner->peek_op(":")) {
      Tok colon;
      inner->eat_punct(':', &colon);
      fv.colon = colon;
      if (!parse_expr(*inner, fv.expr)) return false;
    } else if (const Ident* name = fv.member.named()) {
      fv.expr = make(ExprPath{std::nullopt, Path::from_ident(*name)});
    } else {
      // Not `expect_punct`: it would take the first `:` of `::` and succeed.
      inner->expected("`:`");
      return inner->fail();
    }
    s.fields.push_value(std::move(fv));
    if (inner->eof()) break;
    Tok comma;
    if (!inner->expect_punct(',', &comma)) return false;
    s.fields.push_punct(comma);
  }
  out = make(std::move(s));
  return true;
}

bool parse_path_expr(Parser& p, Expr& out, bool allow_struct) {
  std::optional<QSelf> qself;
  Path path;
  if (!parse_qpath(p, PathStyle::Expr, qself, path)) return false;
  if (!qself && p.peek_punct('!') && !p.peek_op("!=") && !p.ahead(1).eof() &&
      p.ahead(1).get()->kind == TokenKind::Group) {
    ExprMacro m;
    if (!parse_macro_rest(p, std::move(path), m.mac)) return false;
    out = make(std::move(m));
    return true;
  }
  if (allow_struct && p.peek_group(Delimiter::Brace)) return parse_struct_rest(p, std::move(qself), std::move(path), out);
  out = make(ExprPath{std::move(qself), std::move(path)});
  return true;
}

bool parse_paren(Parser& p, Expr& out) {
  Delim paren;
  auto inner = p.eat_group(Delimiter::Parenthesis, &paren);
  if (inner->eof()) {
    out = make(ExprTuple{paren, {}});
    return true;
  }
  Expr first;
  if (!parse_expr(*inner, first)) return false;
  if (inner->eof()) {
    out = make(ExprParen{paren, std::move(first)});
    return true;
  }
  ExprTuple t{paren, {}};
  t.elems.push_value(std::move(first));
  Tok comma;
  if (!inner->eat_punct(',', &comma)) {
    inner->expected("`)`");
    return inner->fail();
  }
  t.elems.push_punct(comma);
  if (!parse_comma_list(*inner, t.elems)) return false;
  out = make(std::move(t));
  return true;
}

bool parse_bracket(Parser& p, Expr& out) {
  Delim bracket;
  auto inner = p.eat_group(Delimiter::Bracket, &bracket);
  if (inner->eof()) {
    out = make(ExprArray{bracket, {}});
    return true;
  }
  Expr first;
  if (!parse_expr(*inner, first)) return false;
  if (inner->peek_punct(';')) {
    ExprRepeat r{bracket, std::move(first), {}, {}};
    inner->eat_punct(';', &r.semi);
    Expr len;
    if (!parse_expr(*inner, len) || !inner->finish()) return false;
    r.len = std::move(len);
    out = make(std::move(r));
    return true;
  }
  ExprArray a{bracket, {}};
  a.elems.push_value(std::move(first));
  if (!inner->eof()) {
    Tok comma;
    if (!inner->eat_punct(',', &comma)) {
      inner->expected("`;`");
      inner->expected("`]`");
      return inner->fail();
    }
    a.elems.push_punct(comma);
    if (!parse_comma_list(*inner, a.elems)) return false;
  }
  out = make(std::move(a));
  return true;
}

bool block_after(const Parser& p, size_t n) { return p.ahead(n).is_group(Delimiter::Brace); }

bool closure_after(const Parser& p, size_t n) {
  Cursor c = p.ahead(n);
  while (c.is_ident("move") || c.is_ident("async") || c.is_ident("static")) c = c.next();
  return c.is_punct('|');
}

bool parse_primary(Parser& p, Expr& out, bool allow_struct) {
  const Token* t = p.token();
  if (!t) return p.fail_expected("expression");
  switch (t->kind) {
    case TokenKind::Literal: return parse_lit_expr(p, out);
    case TokenKind::Group:
      switch (t->delimiter) {
        case Delimiter::Parenthesis: return parse_paren(p, out);
        case Delimiter::Bracket: return parse_bracket(p, out);
        case Delimiter::Brace: {
          ExprBlock e;
          parse_block(p, e.block);
          out = make(std::move(e));
          return true;
        }
        case Delimiter::None: {
          ExprGroup g;
          auto inner = p.eat_group(Delimiter::None, &g.group);
          Expr e;
          if (!parse_expr(*inner, e) || !inner->finish()) return false;
          g.expr = std::move(e);
          out = make(std::move(g));
          return true;
        }
      }
      break;
    case TokenKind::Punct:
      if (p.peek_punct('|')) return parse_closure(p, out, allow_struct);
      if (p.peek_punct('<') || p.peek_op("::")) return parse_path_expr(p, out, allow_struct);
      if (peek_lifetime(p) && after_lifetime(p).is_punct(':')) {
        Label label;
        parse_lifetime(p, label.name);
        p.eat_punct(':', &label.colon);
        return parse_labeled(p, std::move(label), out);
      }
      break;
    case TokenKind::Ident: {
      if (t->raw) return parse_path_expr(p, out, allow_struct);
      std::string_view w = t->text;
      if (w == "true" || w == "false") return parse_lit_expr(p, out);
      if (w == "_") {
        out = make(ExprInfer{t->span});
        p.advance();
        return true;
      }
      if (w == "if") return parse_if(p, out);
      if (w == "loop" || w == "while" || w == "for") {
        if (w == "for" && p.ahead(1).is_punct('<')) return parse_closure(p, out, allow_struct);
        return parse_labeled(p, std::nullopt, out);
      }
      if (w == "match") {
        ExprMatch m;
        p.eat_keyword("match", &m.match_token);
        Expr scrutinee;
        if (!parse_expr_no_struct(p, scrutinee)) return false;
        m.expr = std::move(scrutinee);
        if (!p.peek_group(Delimiter::Brace)) return p.fail_expected("`{`");
        m.brace = Delim::of(*p.token());
        m.arms = TokenStream::from(p.cursor().enter());
        p.advance();
        out = make(std::move(m));
        return true;
      }
      if (w == "unsafe" && block_after(p, 1)) {
        ExprUnsafe e;
        p.eat_keyword("unsafe", &e.unsafe_token);
        parse_block(p, e.block);
        out = make(std::move(e));
        return true;
      }
      if (w == "const" && block_after(p, 1)) {
        ExprConst e;
        p.eat_keyword("const", &e.const_token);
        parse_block(p, e.block);
        out = make(std::move(e));
        return true;
      }
      if (w == "try" && block_after(p, 1)) {
        ExprTryBlock e;
        p.advance();
        e.try_token = t->span;
        parse_block(p, e.block);
        out = make(std::move(e));
        return true;
      }
      if (w == "async" && (block_after(p, 1) || (p.ahead(1).is_ident("move") && block_after(p, 2)))) {
        ExprAsync e;
        p.eat_keyword("async", &e.async_token);
        Span mv;
        if (p.peek_keyword("move")) {
          p.eat_keyword("move", &mv);
          e.move_token = mv;
        }
        parse_block(p, e.block);
        out = make(std::move(e));
        return true;
      }
      if ((w == "move" || w == "async" || w == "static" || w == "const") && closure_after(p, 1)) {
        return parse_closure(p, out, allow_struct);
      }
      if (w == "return") {
        ExprReturn e;
        p.eat_keyword("return", &e.return_token);
        if (!parse_optional_operand(p, e.expr, allow_struct)) return false;
        out = make(std::move(e));
        return true;
      }
      if (w == "yield") {
        ExprYield e;
        p.eat_keyword("yield", &e.yield_token);
        if (!parse_optional_operand(p, e.expr, allow_struct)) return false;
        out = make(std::move(e));
        return true;
      }
      if (w == "break") {
        ExprBreak e;
        p.eat_keyword("break", &e.break_token);
        parse_label_opt(p, e.label);
        if (!parse_optional_operand(p, e.expr, allow_struct)) return false;
        out = make(std::move(e));
        return true;
      }
      if (w == "continue") {
        ExprContinue e;
        p.eat_keyword("continue", &e.continue_token);
        parse_label_opt(p, e.label);
        out = make(std::move(e));
        return true;
      }
      if (w == "let") {
        ExprLet e;
        p.eat_keyword("let", &e.let_token);
        auto stop = [](const Parser& q) { return q.peek_punct('=') && q.op_length() == 1; };
        if (!parse_pat_until(p, e.pat, stop)) return false;
        if (!p.expect_punct('=', &e.eq)) return false;
        Expr value;
        if (!parse_prec(p, value, Prec::Compare, allow_struct)) return false;
        e.expr = std::move(value);
        out = make(std::move(e));
        return true;
      }
      if (peek_path_start(p)) return parse_path_expr(p, out, allow_struct);
      break;
    }
  }
  return p.fail_expected("expression");
}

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
  base = make(ExprField{std::move(base), Tok{lit.span, Spacing::Alone}, Member{Member::Index{*second, lit.span, true}}});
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

bool parse_unary(Parser& p, Expr& out, bool allow_struct) {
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

bool parse_range_end(Parser& p, std::optional<Box<Expr>>& end, bool allow_struct) {
  if (!peek_expr_start(p) || (!allow_struct && p.peek_group(Delimiter::Brace))) return true;
  Expr e;
  if (!parse_prec(p, e, Prec::Or, allow_struct)) return false;
  end = Box<Expr>(std::move(e));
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
      if (!parse_range_end(p, r.end, allow_struct)) return false;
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

// Needs no depth guard of its own: it recurses only through `parse_binops`,
// which counts each operator, and through `parse_unary`.
bool parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct) {
  Expr lhs;
  if (peek_range_op(p) && min <= Prec::Range) {
    ExprRange r = take_range_limits(p);
    if (!parse_range_end(p, r.end, allow_struct)) return false;
    lhs = make(std::move(r));
    if (peek_range_op(p)) return p.fail("range operators cannot be chained");
  } else if (!parse_unary(p, lhs, allow_struct)) {
    return false;
  }
  return parse_binops(p, std::move(lhs), min, allow_struct, out);
}

void print_label(TokenStream& out, const std::optional<Label>& label) {
  if (label) label->print(out);
}

}  // namespace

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
    ExprGroup g;
    auto inner = p.eat_group(Delimiter::None, &g.group);
    Expr e;
    if (!parse_expr(*inner, e) || !inner->finish()) return false;
    g.expr = std::move(e);
    out = make(std::move(g));
    return true;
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
          "Self", "async", "break", "const", "continue", "crate", "false", "for",    "if",     "let",
          "loop", "match", "move",  "return", "self",   "static", "super", "true", "unsafe", "while", "yield",
      };
      for (auto w : kStarters) {
        if (t->text == w) return true;
      }
      return false;
    }
    case TokenKind::Punct:
      switch (t->ch) {
        case '-': case '!': case '*': case '&': case '|': case '<': case '#': return true;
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

namespace {

bool parse_lit_expr(Parser& p, Expr& out) {
  std::optional<Lit> lit;
  if (!parse_lit(p, lit)) return false;
  out = make(ExprLit{std::move(*lit)});
  return true;
}

}  // namespace

const char* expr_kind_name(Expr::Kind kind) {
  static constexpr const char* kNames[] = {
#define TAVELIN_EXPR_KIND(kind, name) name,
#include "syntax/kinds.def"
  };
  static_assert(std::size(kNames) == std::variant_size_v<decltype(Expr::value)>);
  return kNames[static_cast<size_t>(kind)];
}

const char* Expr::kind_name() const { return expr_kind_name(kind()); }

void Block::print(TokenStream& out) const {
  size_t g = open_delim(out, brace);
  out.append(stmts);
  out.close_group(g);
}

void Label::print(TokenStream& out) const {
  name.print(out);
  print_punct(out, ':', colon);
}

void Member::print(TokenStream& out) const {
  if (auto* n = named()) n->print(out);
  if (auto* i = unnamed()) out.push_literal(std::to_string(i->index), i->span);
}

void ClosureParam::print(TokenStream& out) const {
  print_attributes(out, attrs);
  pat.print(out);
  if (ty) {
    print_punct(out, ':', colon.value_or(Tok{}));
    ty->print(out);
  }
}

void FieldValue::print(TokenStream& out) const {
  print_attributes(out, attrs);
  member.print(out);
  if (colon) {
    print_punct(out, ':', *colon);
    expr.print(out);
  }
}

void Expr::print(TokenStream& out) const {
  print_attributes(out, attrs);
  struct {
    TokenStream& out;
    void optional(const std::optional<Box<Expr>>& e) {
      if (e) (*e)->print(out);
    }
    void operator()(const ExprArray& e) {
      size_t g = open_delim(out, e.bracket);
      print_punctuated(out, e.elems, ',');
      out.close_group(g);
    }
    void operator()(const ExprAssign& e) {
      e.left->print(out);
      print_punct(out, '=', e.eq);
      e.right->print(out);
    }
    void operator()(const ExprAsync& e) {
      print_keyword(out, "async", e.async_token);
      if (e.move_token) print_keyword(out, "move", *e.move_token);
      e.block.print(out);
    }
    void operator()(const ExprAwait& e) {
      e.base->print(out);
      print_punct(out, '.', e.dot);
      print_keyword(out, "await", e.await_token);
    }
    void operator()(const ExprBinary& e) {
      e.left->print(out);
      std::string_view text = binop_text(e.op);
      for (size_t i = 0; i < text.size(); ++i) {
        Spacing spacing = i + 1 < text.size() ? Spacing::Joint : e.op_tokens[i].spacing;
        out.push_punct(text[i], spacing, e.op_tokens[i].span);
      }
      e.right->print(out);
    }
    void operator()(const ExprBlock& e) {
      print_label(out, e.label);
      e.block.print(out);
    }
    void operator()(const ExprBreak& e) {
      print_keyword(out, "break", e.break_token);
      if (e.label) e.label->print(out);
      optional(e.expr);
    }
    void operator()(const ExprCall& e) {
      e.func->print(out);
      size_t g = open_delim(out, e.paren);
      print_punctuated(out, e.args, ',');
      out.close_group(g);
    }
    void operator()(const ExprCast& e) {
      e.expr->print(out);
      print_keyword(out, "as", e.as_token);
      e.ty->print(out);
    }
    void operator()(const ExprClosure& e) {
      if (e.lifetimes) e.lifetimes->print(out);
      if (e.const_token) print_keyword(out, "const", *e.const_token);
      if (e.static_token) print_keyword(out, "static", *e.static_token);
      if (e.async_token) print_keyword(out, "async", *e.async_token);
      if (e.move_token) print_keyword(out, "move", *e.move_token);
      print_punct(out, '|', e.or1);
      print_punctuated(out, e.inputs, ',');
      print_punct(out, '|', e.or2);
      e.output.print(out);
      e.body->print(out);
    }
    void operator()(const ExprConst& e) {
      print_keyword(out, "const", e.const_token);
      e.block.print(out);
    }
    void operator()(const ExprContinue& e) {
      print_keyword(out, "continue", e.continue_token);
      if (e.label) e.label->print(out);
    }
    void operator()(const ExprField& e) {
      const Member::Index* index = e.member.unnamed();
      const ExprField* first = e.base->as<ExprField>();
      if (index && index->joined && first && first->member.unnamed() && e.base->attrs.empty()) {
        first->base->print(out);
        print_punct(out, '.', first->dot);
        out.push_literal(std::to_string(first->member.unnamed()->index) + "." + std::to_string(index->index),
                         index->span);
        return;
      }
      e.base->print(out);
      print_punct(out, '.', e.dot);
      e.member.print(out);
    }
    void operator()(const ExprForLoop& e) {
      print_label(out, e.label);
      print_keyword(out, "for", e.for_token);
      e.pat.print(out);
      print_keyword(out, "in", e.in_token);
      e.expr->print(out);
      e.body.print(out);
    }
    void operator()(const ExprGroup& e) {
      size_t g = open_delim(out, e.group);
      e.expr->print(out);
      out.close_group(g);
    }
    void operator()(const ExprIf& e) {
      print_keyword(out, "if", e.if_token);
      e.cond->print(out);
      e.then_branch.print(out);
      if (e.else_branch) {
        print_keyword(out, "else", e.else_token.value_or(Span{}));
        (*e.else_branch)->print(out);
      }
    }
    void operator()(const ExprIndex& e) {
      e.expr->print(out);
      size_t g = open_delim(out, e.bracket);
      e.index->print(out);
      out.close_group(g);
    }
    void operator()(const ExprInfer& e) { out.push_ident("_", e.underscore); }
    void operator()(const ExprLet& e) {
      print_keyword(out, "let", e.let_token);
      e.pat.print(out);
      print_punct(out, '=', e.eq);
      e.expr->print(out);
    }
    void operator()(const ExprLit& e) { e.lit.print(out); }
    void operator()(const ExprLoop& e) {
      print_label(out, e.label);
      print_keyword(out, "loop", e.loop_token);
      e.body.print(out);
    }
    void operator()(const ExprMacro& e) { e.mac.print(out); }
    void operator()(const ExprMatch& e) {
      print_keyword(out, "match", e.match_token);
      e.expr->print(out);
      size_t g = open_delim(out, e.brace);
      out.append(e.arms);
      out.close_group(g);
    }
    void operator()(const ExprMethodCall& e) {
      e.receiver->print(out);
      print_punct(out, '.', e.dot);
      e.method.print(out);
      if (e.turbofish) e.turbofish->print(out);
      size_t g = open_delim(out, e.paren);
      print_punctuated(out, e.args, ',');
      out.close_group(g);
    }
    void operator()(const ExprParen& e) {
      size_t g = open_delim(out, e.paren);
      e.expr->print(out);
      out.close_group(g);
    }
    void operator()(const ExprPath& e) { print_qpath(out, e.qself, e.path); }
    void operator()(const ExprRange& e) {
      optional(e.start);
      out.push_punct('.', Spacing::Joint, e.limits[0].span);
      out.push_punct('.', e.closed ? Spacing::Joint : e.limits[1].spacing, e.limits[1].span);
      if (e.closed) print_punct(out, '=', e.limits[2]);
      optional(e.end);
    }
    void operator()(const ExprRawAddr& e) {
      print_punct(out, '&', e.and_token);
      print_keyword(out, "raw", e.raw_token);
      print_keyword(out, e.mut ? "mut" : "const", e.mutability);
      e.expr->print(out);
    }
    void operator()(const ExprReference& e) {
      print_punct(out, '&', e.and_token);
      if (e.mut_token) print_keyword(out, "mut", *e.mut_token);
      e.expr->print(out);
    }
    void operator()(const ExprRepeat& e) {
      size_t g = open_delim(out, e.bracket);
      e.expr->print(out);
      print_punct(out, ';', e.semi);
      e.len->print(out);
      out.close_group(g);
    }
    void operator()(const ExprReturn& e) {
      print_keyword(out, "return", e.return_token);
      optional(e.expr);
    }
    void operator()(const ExprStruct& e) {
      print_qpath(out, e.qself, e.path);
      size_t g = open_delim(out, e.brace);
      print_punctuated(out, e.fields, ',');
      if (e.dot2) print_op(out, "..", *e.dot2);
      optional(e.rest);
      out.close_group(g);
    }
    void operator()(const ExprTry& e) {
      e.expr->print(out);
      print_punct(out, '?', e.question);
    }
    void operator()(const ExprTryBlock& e) {
      out.push_ident("try", e.try_token);
      e.block.print(out);
    }
    void operator()(const ExprTuple& e) {
      size_t g = open_delim(out, e.paren);
      print_punctuated(out, e.elems, ',');
      out.close_group(g);
    }
    void operator()(const ExprUnary& e) {
      static constexpr char kOps[] = {'*', '!', '-'};
      print_punct(out, kOps[static_cast<size_t>(e.op)], e.op_token);
      e.expr->print(out);
    }
    void operator()(const ExprUnsafe& e) {
      print_keyword(out, "unsafe", e.unsafe_token);
      e.block.print(out);
    }
    void operator()(const ExprVerbatim& e) { out.append(e.tokens); }
    void operator()(const ExprWhile& e) {
      print_label(out, e.label);
      print_keyword(out, "while", e.while_token);
      e.cond->print(out);
      e.body.print(out);
    }
    void operator()(const ExprYield& e) {
      print_keyword(out, "yield", e.yield_token);
      optional(e.expr);
    }
  } visitor{out};
  std::visit(visitor, value);
}

}  // namespace tavelin::syntax
