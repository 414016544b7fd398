// Expressions that begin with a literal, a path, a group or a keyword.
#include "syntax/expr_parse.h"

namespace tavelin::syntax {

using namespace expr_parse;

namespace {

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
  if (allow_struct && p.peek_group(Delimiter::Brace))
    return parse_struct_rest(p, std::move(qself), std::move(path), out);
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

// `( )`, `[ ]`, `{ }`, or an expression in an invisible group.
bool parse_group_expr(Parser& p, const Token& t, Expr& out) {
  switch (t.delimiter) {
    case Delimiter::Parenthesis: return parse_paren(p, out);
    case Delimiter::Bracket: return parse_bracket(p, out);
    case Delimiter::Brace: {
      ExprBlock e;
      parse_block(p, e.block);
      out = make(std::move(e));
      return true;
    }
    case Delimiter::None: return parse_invisible_group(p, out);
  }
  return p.fail_expected("expression");
}

bool parse_match(Parser& p, Expr& out) {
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

bool parse_let(Parser& p, Expr& out, bool allow_struct) {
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

// `unsafe { }`, `const { }`, `try { }`, `async { }`, `async move { }`; none
// when `w` begins no such block.
std::optional<bool> parse_keyword_block(Parser& p, std::string_view w, Expr& out) {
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
    e.try_token = p.token()->span;
    p.advance();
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
  return std::nullopt;
}

// `return`, `yield`, `break` and `continue`, with their label and operand.
bool parse_jump(Parser& p, std::string_view w, Expr& out, bool allow_struct) {
  if (w == "return") {
    ExprReturn e;
    p.eat_keyword("return", &e.return_token);
    if (!parse_optional_operand(p, e.expr, Prec::Any, allow_struct)) return false;
    out = make(std::move(e));
  } else if (w == "yield") {
    ExprYield e;
    p.eat_keyword("yield", &e.yield_token);
    if (!parse_optional_operand(p, e.expr, Prec::Any, allow_struct)) return false;
    out = make(std::move(e));
  } else if (w == "break") {
    ExprBreak e;
    p.eat_keyword("break", &e.break_token);
    parse_label_opt(p, e.label);
    if (!parse_optional_operand(p, e.expr, Prec::Any, allow_struct)) return false;
    out = make(std::move(e));
  } else {
    ExprContinue e;
    p.eat_keyword("continue", &e.continue_token);
    parse_label_opt(p, e.label);
    out = make(std::move(e));
  }
  return true;
}

// The forms an identifier (a keyword, mostly) begins; none when `w` begins
// none of them, and the expression is a path.
std::optional<bool> parse_word_expr(Parser& p, std::string_view w, Expr& out, bool allow_struct) {
  if (w == "true" || w == "false") return parse_lit_expr(p, out);
  if (w == "_") {
    out = make(ExprInfer{p.token()->span});
    p.advance();
    return true;
  }
  if (w == "if") return parse_if(p, out);
  if (w == "loop" || w == "while" || w == "for") {
    if (w == "for" && p.ahead(1).is_punct('<')) return parse_closure(p, out, allow_struct);
    return parse_labeled(p, std::nullopt, out);
  }
  if (w == "match") return parse_match(p, out);
  if (std::optional<bool> block = parse_keyword_block(p, w, out)) return block;
  if ((w == "move" || w == "async" || w == "static" || w == "const") && closure_after(p, 1)) {
    return parse_closure(p, out, allow_struct);
  }
  if (w == "return" || w == "yield" || w == "break" || w == "continue") return parse_jump(p, w, out, allow_struct);
  if (w == "let") return parse_let(p, out, allow_struct);
  return std::nullopt;
}

}  // namespace

bool expr_parse::parse_primary(Parser& p, Expr& out, bool allow_struct) {
  const Token* t = p.token();
  if (!t) return p.fail_expected("expression");
  switch (t->kind) {
    case TokenKind::Literal: return parse_lit_expr(p, out);
    case TokenKind::Group: return parse_group_expr(p, *t, out);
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
    case TokenKind::Ident:
      if (t->raw) return parse_path_expr(p, out, allow_struct);
      if (std::optional<bool> done = parse_word_expr(p, t->text, out, allow_struct)) return *done;
      if (peek_path_start(p)) return parse_path_expr(p, out, allow_struct);
      break;
  }
  return p.fail_expected("expression");
}

}  // namespace tavelin::syntax
