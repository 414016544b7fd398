// Expressions that begin with a literal, a path, a group or a keyword.
#include "syntax/expr_parse.h"

namespace tavelin::syntax {

using namespace expr_parse;

namespace {

// A pattern: skips tokens up to (not including) the first top-level token
// for which `stop` holds; operators count as one token. Fails when that is
// none.
template <class Stop>
bool parse_pat_until(Parser& p, Stop stop) {
  // Kept to tell an empty pattern from a read one: if the loop moves nothing, because the input is
  // at its end or `stop` holds at once, the cursor still equals `start`.
  Cursor start = p.cursor();
  while (!p.eof() && !stop(p)) {
    // Skipping a whole operator keeps `stop` from ever seeing its middle. In `let 0..=5 = x` the
    // `..=` is passed in one step, so its `=` is not mistaken for the one that ends the pattern.
    size_t n = p.op_length();
    p.advance(n ? n : 1);
  }
  if (p.cursor() == start) return p.fail_expected("pattern");
  return true;
}

// Takes `kw` when it comes next; a missing one is not an error, nor one of
// the tokens an error would say were expected.
void skip_keyword(Parser& p, std::string_view kw) {
  if (p.peek_keyword(kw)) p.advance();
}

void parse_label_opt(Parser& p) {
  if (!peek_lifetime(p)) return;
  Lifetime lt;
  parse_lifetime(p, lt);
}

// A form with no operands the engine could read.
bool complete(Parser& p, Expr& out, Expr::Kind kind, int operands = 0) {
  // `set` also clears the inner part and the comparison flag. Callers come here only after their
  // operands are parsed, because the trace counts `operands` back from the nodes completed last.
  out.set(kind);
  trace(p, expr_kind_name(kind), operands);
  return true;
}

bool parse_closure(Parser& p, Expr& out, bool allow_struct) {
  if (p.peek_keyword("for")) {
    BoundLifetimes bl;
    if (!parse_bound_lifetimes(p, bl)) return false;
  }
  // The modifiers are taken in this one order. `move async |x|` gets past the lookahead in
  // `closure_after`, which accepts them in any order, but fails here at the `|`.
  skip_keyword(p, "const");
  skip_keyword(p, "static");
  skip_keyword(p, "async");
  skip_keyword(p, "move");
  // Takes a single `|`. For `||` the second one ends the loop below before its first round, which
  // gives a closure without parameters.
  if (!p.expect_punct('|')) return false;
  while (!p.peek_punct('|')) {
    std::vector<Attribute> attrs;
    if (!parse_outer_attributes(p, attrs)) return false;
    auto stop = [](const Parser& q) {
      // The length test keeps `::` from ending a pattern, so `|a::B: T|` stops only at the lone
      // `:`. A `|` always ends the parameter, so alternatives have to stand inside parentheses,
      // which are one token here.
      return q.peek_punct('|') || q.peek_punct(',') || (q.peek_punct(':') && q.op_length() == 1);
    };
    if (!parse_pat_until(p, stop)) return false;
    if (p.peek_punct(':')) {
      p.eat_punct(':');
      Type ty;
      if (!parse_type(p, ty)) return false;
    }
    if (p.peek_punct('|')) break;
    // After the comma the loop condition looks for `|` again, so a trailing comma as in `|a, b,|`
    // is accepted.
    if (!p.eat_punct(',')) {
      p.expected("`|`");
      return p.fail();
    }
  }
  if (!p.expect_punct('|')) return false;
  ReturnType output;
  if (!parse_return_type(p, output)) return false;
  Expr body;
  if (!output.is_default()) {
    // With a return type the body must be a block.
    if (!parse_block(p)) return false;
    // Reports the block as a node of its own, so that the closure has exactly one operand
    // whichever way its body was read.
    complete(p, body, Expr::Kind::Block);
  } else if (!parse_prec(p, body, Prec::Any, allow_struct)) {
    return false;
  }
  return complete(p, out, Expr::Kind::Closure, 1);
}

bool parse_if(Parser& p, Expr& out) {
  // An `else if` calls this function again directly, so a long chain nests as deep as it has
  // links. The guard turns too deep a chain into a failed parse.
  DepthGuard depth(p);
  if (!depth.ok()) return false;
  p.eat_keyword("if");
  Expr cond;
  // Struct literals are off in the condition: in `if x { }` the brace must open the branch and not
  // the fields of a struct `x`.
  if (!parse_operand(p, cond, false)) return false;
  if (!parse_block(p)) return false;
  // Only the condition and the `else` branch count as operands, not the first block. For `if a { }
  // else if b { }` the inner `if` is reported with 1 and then the outer one with 2.
  int operands = 1;
  if (p.peek_keyword("else")) {
    p.advance();
    Expr branch;
    if (p.peek_keyword("if")) {
      if (!parse_if(p, branch)) return false;
    } else {
      // Looks for the brace before `parse_block` so that the error can name both things that may
      // follow `else`.
      if (!p.peek_group(Delimiter::Brace)) {
        p.expected("`if`");
        return p.fail_expected("`{`");
      }
      parse_block(p);
      complete(p, branch, Expr::Kind::Block);
    }
    ++operands;
  }
  return complete(p, out, Expr::Kind::If, operands);
}

// Reads what follows an optional label, which the caller has already taken and which leaves no
// mark on the result. A bare block gets here only after a label, since `parse_word_expr` calls
// this for `loop`, `while` and `for` alone.
bool parse_labeled(Parser& p, Expr& out) {
  if (p.eat_keyword("loop")) {
    if (!parse_block(p)) return false;
    return complete(p, out, Expr::Kind::Loop);
  }
  if (p.eat_keyword("while")) {
    Expr cond;
    if (!parse_operand(p, cond, false)) return false;
    if (!parse_block(p)) return false;
    return complete(p, out, Expr::Kind::While, 1);
  }
  if (p.eat_keyword("for")) {
    // Only a top-level `in` ends the pattern. In `for (i, x) in xs` the parenthesised group is
    // passed as one token.
    if (!parse_pat_until(p, [](const Parser& q) { return q.peek_keyword("in"); })) return false;
    if (!p.expect_keyword("in")) return false;
    Expr iter;
    if (!parse_operand(p, iter, false)) return false;
    if (!parse_block(p)) return false;
    return complete(p, out, Expr::Kind::ForLoop, 1);
  }
  if (p.peek_group(Delimiter::Brace)) {
    parse_block(p);
    return complete(p, out, Expr::Kind::Block);
  }
  return p.fail_expected("`{`");
}

bool parse_struct_rest(Parser& p, Expr& out) {
  // The caller has read the path and seen the brace, so the group is there to be taken. `p` moves
  // past all of it, and `inner` reads its contents.
  auto inner = p.eat_group(Delimiter::Brace);
  int operands = 0;
  while (!inner->eof()) {
    if (inner->peek_op("..")) {
      inner->eat_op("..");
      // `..` may stand alone or before a base expression, but must come last: `finish` rejects
      // even a comma after it.
      if (!inner->eof()) {
        Expr rest;
        if (!parse_operand(*inner, rest)) return false;
        ++operands;
      }
      if (!inner->finish()) return false;
      break;
    }
    std::vector<Attribute> attrs;
    if (!parse_outer_attributes(*inner, attrs)) return false;
    const Token* t = inner->token();
    bool named = true;
    if (t && t->kind == TokenKind::Literal) {
      // A field may be named by its index, as in `S { 0: x }`. An index with a leading zero, such
      // as `01`, is refused.
      if (!tuple_index(t->text)) return inner->fail_expected("identifier");
      named = false;
      inner->advance();
    } else {
      Ident name;
      if (!parse_ident(*inner, name)) return false;
    }
    // Only fields with a value add an operand. `S { a: 1, b, ..c }` is reported with 2, for `1`
    // and `c`; the shorthand `b` adds none. An index has no shorthand and needs its `:`.
    if (inner->peek_op(":")) {
      inner->eat_punct(':');
      Expr value;
      if (!parse_operand(*inner, value)) return false;
      ++operands;
    } else if (!named) {
      // Not `expect_punct`: it would take the first `:` of `::` and succeed.
      inner->expected("`:`");
      return inner->fail();
    }
    if (inner->eof()) break;
    if (!inner->expect_punct(',')) return false;
  }
  return complete(p, out, Expr::Kind::Struct, operands);
}

bool parse_path_expr(Parser& p, Expr& out, bool allow_struct) {
  Cursor start = p.cursor();
  std::optional<QSelf> qself;
  Path path;
  if (!parse_qpath(p, PathStyle::Expr, qself, path)) return false;
  // `a!(b)` is a macro call, while `a != b` leaves the operator to the caller. The end test must
  // come before `get()`, which is dereferenced to see whether a group follows. A path with a
  // qualified self type is never taken for a macro name.
  if (!qself && p.peek_punct('!') && !p.peek_op("!=") && !p.ahead(1).eof() &&
      p.ahead(1).get()->kind == TokenKind::Group) {
    Macro mac;
    if (!parse_macro_rest(p, std::move(path), mac)) return false;
    return complete(p, out, Expr::Kind::Macro);
  }
  // With structs disallowed the brace stays unread, and the path alone is the expression. This is
  // what leaves the block of `if x { }` to `parse_if`.
  if (allow_struct && p.peek_group(Delimiter::Brace)) return parse_struct_rest(p, out);
  out.set_path(std::move(path));
  // The leaf covers everything since `start`, so a leading `<T as U>` is part of the label too.
  trace_leaf(p, start);
  return true;
}

bool parse_paren(Parser& p, Expr& out) {
  auto inner = p.eat_group(Delimiter::Parenthesis);
  // The comma decides the kind: `()` is a tuple with no operands, `(a)` a parenthesised expression
  // that keeps `a` for `inner()`, and `(a,)` a tuple with one.
  if (inner->eof()) return complete(p, out, Expr::Kind::Tuple);
  Expr first;
  if (!parse_expr(*inner, first)) return false;
  if (inner->eof()) {
    out.set_inner(Expr::Kind::Paren, std::move(first));
    trace(p, "paren", 1);
    return true;
  }
  if (!inner->eat_punct(',')) {
    inner->expected("`)`");
    return inner->fail();
  }
  // Starts at 1 for the element already read, and the list reader counts on from there: `(a, b,
  // c)` gives 3.
  int elems = 1;
  if (!parse_comma_list(*inner, elems)) return false;
  return complete(p, out, Expr::Kind::Tuple, elems);
}

bool parse_bracket(Parser& p, Expr& out) {
  auto inner = p.eat_group(Delimiter::Bracket);
  if (inner->eof()) return complete(p, out, Expr::Kind::Array);
  Expr first;
  if (!parse_operand(*inner, first)) return false;
  // The first expression is shared by both forms, so only the token after it tells `[a; n]` from
  // `[a, b]`. Nothing may follow the length, which `finish` checks.
  if (inner->peek_punct(';')) {
    inner->eat_punct(';');
    Expr len;
    if (!parse_operand(*inner, len) || !inner->finish()) return false;
    return complete(p, out, Expr::Kind::Repeat, 2);
  }
  int elems = 1;
  if (!inner->eof()) {
    if (!inner->eat_punct(',')) {
      inner->expected("`;`");
      inner->expected("`]`");
      return inner->fail();
    }
    if (!parse_comma_list(*inner, elems)) return false;
  }
  return complete(p, out, Expr::Kind::Array, elems);
}

bool block_after(const Parser& p, size_t n) { return p.ahead(n).is_group(Delimiter::Brace); }

bool closure_after(const Parser& p, size_t n) {
  // Looks ahead without consuming anything. For `async move |x|` with `n` 1 it steps over `move`
  // and finds `|`; for `async move { }` it finds a brace and answers no.
  Cursor c = p.ahead(n);
  while (c.is_ident("move") || c.is_ident("async") || c.is_ident("static")) c = c.next();
  return c.is_punct('|');
}

// `( )`, `[ ]`, `{ }`, or an expression in an invisible group.
bool parse_group_expr(Parser& p, const Token& t, Expr& out) {
  switch (t.delimiter) {
    case Delimiter::Parenthesis: return parse_paren(p, out);
    case Delimiter::Bracket: return parse_bracket(p, out);
    case Delimiter::Brace: parse_block(p); return complete(p, out, Expr::Kind::Block);
    case Delimiter::None: return parse_invisible_group(p, out);
  }
  return p.fail_expected("expression");
}

bool parse_match(Parser& p, Expr& out) {
  p.eat_keyword("match");
  Expr scrutinee;
  if (!parse_operand(p, scrutinee, false)) return false;
  if (!p.peek_group(Delimiter::Brace)) return p.fail_expected("`{`");
  // The arms are one group token, passed over whole, so neither their patterns nor their bodies
  // are checked or traced here.
  p.advance();
  return complete(p, out, Expr::Kind::Match, 1);
}

bool parse_let(Parser& p, Expr& out, bool allow_struct) {
  p.eat_keyword("let");
  auto stop = [](const Parser& q) { return q.peek_punct('=') && q.op_length() == 1; };
  if (!parse_pat_until(p, stop)) return false;
  if (!p.expect_punct('=')) return false;
  Expr value;
  // Starting at `Compare` stops the value before `&&` and `||`. In `let a = b && c` the value is
  // `b`, and `&& c` is left to the caller, so that conditions can be chained.
  if (!parse_prec(p, value, Prec::Compare, allow_struct)) return false;
  return complete(p, out, Expr::Kind::Let, 1);
}

// `unsafe { }`, `const { }`, `try { }`, `async { }`, `async move { }`; none
// when `w` begins no such block.
std::optional<bool> parse_keyword_block(Parser& p, std::string_view w, Expr& out) {
  Expr::Kind kind;
  if (w == "unsafe" && block_after(p, 1)) {
    kind = Expr::Kind::Unsafe;
  } else if (w == "const" && block_after(p, 1)) {
    kind = Expr::Kind::Const;
  } else if (w == "try" && block_after(p, 1)) {
    kind = Expr::Kind::TryBlock;
  } else if (w == "async" && (block_after(p, 1) || (p.ahead(1).is_ident("move") && block_after(p, 2)))) {
    kind = Expr::Kind::Async;
  } else {
    return std::nullopt;
  }
  p.advance();
  // Only `async` can have a `move` here, since the other keywords were accepted with a brace right
  // after them.
  skip_keyword(p, "move");
  parse_block(p);
  return complete(p, out, kind);
}

// `return`, `yield`, `break` and `continue`, with their label and operand.
bool parse_jump(Parser& p, std::string_view w, Expr& out, bool allow_struct) {
  p.advance();
  if (w == "continue") {
    parse_label_opt(p);
    return complete(p, out, Expr::Kind::Continue);
  }
  Expr::Kind kind = w == "return" ? Expr::Kind::Return : w == "yield" ? Expr::Kind::Yield : Expr::Kind::Break;
  // `break` may have both a label and an operand, `continue` only a label, and `return` and
  // `yield` only an operand.
  if (kind == Expr::Kind::Break) parse_label_opt(p);
  int operands = 0;
  if (!parse_optional_operand(p, Prec::Any, allow_struct, operands)) return false;
  return complete(p, out, kind, operands);
}

// The forms an identifier (a keyword, mostly) begins; none when `w` begins
// none of them, and the expression is a path.
std::optional<bool> parse_word_expr(Parser& p, std::string_view w, Expr& out, bool allow_struct) {
  if (w == "true" || w == "false") return parse_lit_expr(p, out);
  if (w == "_") {
    p.advance();
    return complete(p, out, Expr::Kind::Infer);
  }
  if (w == "if") return parse_if(p, out);
  if (w == "loop" || w == "while" || w == "for") {
    // `for<'a> |x| ...` is a closure with bound lifetimes; any other `for` is a loop.
    if (w == "for" && p.ahead(1).is_punct('<')) return parse_closure(p, out, allow_struct);
    return parse_labeled(p, out);
  }
  if (w == "match") return parse_match(p, out);
  // Tests whether there is an answer, not whether it is true. A block that failed to parse is
  // returned as a failure instead of being tried as another form.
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
      // A lifetime begins an expression only as a label, so the `:` after it is looked for before
      // anything is consumed.
      if (peek_lifetime(p) && after_lifetime(p).is_punct(':')) {
        Lifetime label;
        parse_lifetime(p, label);
        p.eat_punct(':');
        return parse_labeled(p, out);
      }
      break;
    case TokenKind::Ident:
      // A raw identifier such as `r#if` is a name and never a keyword, so it has to skip
      // `parse_word_expr`.
      if (t->raw) return parse_path_expr(p, out, allow_struct);
      // An empty answer means the word begins no special form and that nothing was consumed, so
      // the path test below still sees the same token.
      if (std::optional<bool> done = parse_word_expr(p, t->text, out, allow_struct)) return *done;
      if (peek_path_start(p)) return parse_path_expr(p, out, allow_struct);
      break;
  }
  return p.fail_expected("expression");
}

}  // namespace tavelin::syntax
