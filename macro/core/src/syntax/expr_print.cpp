// Printing expressions, and the names of their kinds.
#include "syntax/expr.h"

#include <string>

namespace tavelin::syntax {

namespace {

void print_label(TokenStream& out, const std::optional<Label>& label) {
  if (label) label->print(out);
}

// Prints one kind of expression, its attributes aside.
struct ExprPrinter {
  TokenStream& out;
  void optional(const std::optional<Box<Expr>>& e) {
    if (e) (*e)->print(out);
  }
  void operator()(const ExprArray& e) {
    // `g` marks the group just opened. Whatever is pushed before `close_group(g)` becomes its
    // content, so the elements have to be printed between the two calls.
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
      // Each character is a token of its own. All but the last are joint, so that they read as one
      // operator, and the last keeps its recorded spacing. `<<=` prints as joint, joint, then the
      // spacing of `op_tokens[2]`; the array needs an entry for every character.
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
    // The optional tokens come out in the order in which the parser accepts them: bound lifetimes,
    // `const`, `static`, `async`, `move`. The two bars are separate tokens even when there are no
    // parameters.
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
    // Handles `t.0.1` where the two indices form one literal. Here `e` holds index 1 and its base
    // holds index 0, so the output is `t`, a dot and the single literal `0.1`. The base field is
    // bypassed, not printed through `Expr::print`, so this is done only when it has no attributes
    // to lose.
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
      // An `else` branch without a recorded token still gets its keyword, with a default span.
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
    // The arms are held as plain tokens and copied as they are, without passing through this
    // printer.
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
    // The second dot is joint only when `=` follows it, so that `..=` reads as one operator; in
    // `a..b` it keeps its own spacing. `limits[2]` is read only for a closed range.
    out.push_punct('.', e.closed ? Spacing::Joint : e.limits[1].spacing, e.limits[1].span);
    if (e.closed) print_punct(out, '=', e.limits[2]);
    optional(e.end);
  }
  void operator()(const ExprRawAddr& e) {
    print_punct(out, '&', e.and_token);
    print_keyword(out, "raw", e.raw_token);
    // One of the two words is printed in every case, as `&raw const x` needs its `const`, unlike a
    // plain reference, where a missing `mut` prints nothing.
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
    // `..` and the base expression are separate options, so `S { a, .. }` prints without a base.
    // No comma is added here, so the one before `..` has to come from printing the fields.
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
    // Parentheses alone do not make a tuple: a single element needs its trailing comma, as in
    // `(a,)`, which has to come from `print_punctuated`.
    print_punctuated(out, e.elems, ',');
    out.close_group(g);
  }
  void operator()(const ExprUnary& e) {
    // Indexed by the value of `e.op`, so the order must match that enum: value 0 prints `*`, 1
    // prints `!` and 2 prints `-`.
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
};

}  // namespace

const char* expr_kind_name(Expr::Kind kind) {
  static constexpr const char* kNames[] = {
#define TAVELIN_EXPR_KIND(kind, name) name,
#include "syntax/kinds.def"
  };
  // Stops the build when `kinds.def` and the alternatives of `Expr::value` differ in number, as
  // when a kind is added to only one of them. It compares counts, not order.
  static_assert(std::size(kNames) == decltype(Expr::value)::size);
  return kNames[static_cast<size_t>(kind)];
}

const char* Expr::kind_name() const { return expr_kind_name(kind()); }

void Block::print(TokenStream& out) const {
  size_t g = open_delim(out, brace);
  // The statements are stored as tokens and copied unchanged; only the braces are made anew.
  out.append(stmts);
  out.close_group(g);
}

void Label::print(TokenStream& out) const {
  name.print(out);
  print_punct(out, ':', colon);
}

void Member::print(TokenStream& out) const {
  if (auto* n = named()) n->print(out);
  // The index is printed in plain decimal without a suffix, as in the `0` of `t.0`.
  if (auto* i = unnamed()) out.push_literal(std::to_string(i->index), i->span);
}

void ClosureParam::print(TokenStream& out) const {
  print_attributes(out, attrs);
  pat.print(out);
  if (ty) {
    // The type decides whether a colon is printed. If there is a type but no recorded colon, a
    // default one is used, since the pattern and the type cannot stand side by side.
    print_punct(out, ':', colon.value_or(Tok{}));
    ty->print(out);
  }
}

void FieldValue::print(TokenStream& out) const {
  print_attributes(out, attrs);
  member.print(out);
  // Without a colon the field is shorthand, and only its name is printed: `S { x }` and not `S {
  // x: x }`. The value in `expr` is then left out.
  if (colon) {
    print_punct(out, ':', *colon);
    expr.print(out);
  }
}

void Expr::print(TokenStream& out) const {
  // Attributes are printed here because `ExprPrinter` prints none for the expression it visits.
  // Nested expressions come back through this function, so theirs appear in front of each of them.
  print_attributes(out, attrs);
  value.visit(ExprPrinter{out});
}

}  // namespace tavelin::syntax
