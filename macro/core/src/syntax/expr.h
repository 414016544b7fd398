// Expressions: every kind Rust has, with its precedence and associativity, so
// that the parser knows where an expression ends and what its outermost kind
// is. The statements of a block and the arms of a `match` are kept as tokens;
// so are patterns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "syntax/types.h"

namespace tavelin::syntax {

struct Attribute;

// `{ ... }`, the statements kept as tokens.
struct Block {
  Delim brace;
  TokenStream stmts;

  void print(TokenStream& out) const;
};

// `'a:` before a loop or block.
struct Label {
  Lifetime name;
  Tok colon;

  void print(TokenStream& out) const;
};

// A pattern, kept as its tokens.
struct Pat {
  TokenStream tokens;

  void print(TokenStream& out) const { out.append(tokens); }
};

// A field name (`a`) or tuple index (`0`) after `.` or in a struct expression.
struct Member {
  struct Index {
    uint32_t index = 0;
    Span span;
    // Written in one float literal with the index before it (`x.0.1`).
    bool joined = false;
  };
  OneOf<Ident, Index> value;

  const Ident* named() const { return value.get_if<Ident>(); }
  const Index* unnamed() const { return value.get_if<Index>(); }
  void print(TokenStream& out) const;
};

enum class BinOp {
  Add,
  Sub,
  Mul,
  Div,
  Rem,
  And,
  Or,
  BitXor,
  BitAnd,
  BitOr,
  Shl,
  Shr,
  Eq,
  Lt,
  Le,
  Ne,
  Ge,
  Gt,
  AddAssign,
  SubAssign,
  MulAssign,
  DivAssign,
  RemAssign,
  BitXorAssign,
  BitAndAssign,
  BitOrAssign,
  ShlAssign,
  ShrAssign,
};
// `+`, `<<=`, ...
const char* binop_text(BinOp op);

enum class UnOp { Deref, Not, Neg };

// `[a, b]`
struct ExprArray {
  Delim bracket;
  Punctuated<Expr> elems;
};
// `a = b`
struct ExprAssign {
  Box<Expr> left;
  Tok eq;
  Box<Expr> right;
};
// `async { }`, `async move { }`
struct ExprAsync {
  Span async_token;
  std::optional<Span> move_token;
  Block block;
};
// `fut.await`
struct ExprAwait {
  Box<Expr> base;
  Tok dot;
  Span await_token;
};
// `a + b`, `a += b`
struct ExprBinary {
  Box<Expr> left;
  BinOp op = BinOp::Add;
  std::array<Tok, 3> op_tokens;  // one per character of `binop_text(op)`
  Box<Expr> right;
};
// `{ }`, `'a: { }`
struct ExprBlock {
  std::optional<Label> label;
  Block block;
};
// `break 'a value`
struct ExprBreak {
  Span break_token;
  std::optional<Lifetime> label;
  std::optional<Box<Expr>> expr;
};
// `f(a, b)`
struct ExprCall {
  Box<Expr> func;
  Delim paren;
  Punctuated<Expr> args;
};
// `x as T`
struct ExprCast {
  Box<Expr> expr;
  Span as_token;
  Box<Type> ty;
};
struct ClosureParam;
// `move |a, b: T| -> R { body }`
struct ExprClosure {
  std::optional<BoundLifetimes> lifetimes;
  std::optional<Span> const_token;
  std::optional<Span> static_token;
  std::optional<Span> async_token;
  std::optional<Span> move_token;
  Tok or1;
  Punctuated<ClosureParam> inputs;
  Tok or2;
  ReturnType output;
  Box<Expr> body;
};
// `const { }`
struct ExprConst {
  Span const_token;
  Block block;
};
// `continue 'a`
struct ExprContinue {
  Span continue_token;
  std::optional<Lifetime> label;
};
// `a.b`, `a.0`
struct ExprField {
  Box<Expr> base;
  Tok dot;
  Member member;
};
// `for pat in expr { }`
struct ExprForLoop {
  std::optional<Label> label;
  Span for_token;
  Pat pat;
  Span in_token;
  Box<Expr> expr;
  Block body;
};
// An expression in an invisible group, as a macro leaves a substituted `$e:expr`.
struct ExprGroup {
  Delim group;
  Box<Expr> expr;
};
// `if cond { } else if .. { } else { }`
struct ExprIf {
  Span if_token;
  Box<Expr> cond;
  Block then_branch;
  std::optional<Span> else_token;
  std::optional<Box<Expr>> else_branch;  // a block or another `if`
};
// `a[i]`
struct ExprIndex {
  Box<Expr> expr;
  Delim bracket;
  Box<Expr> index;
};
// `_`
struct ExprInfer {
  Span underscore;
};
// `let pat = expr`, in a condition.
struct ExprLet {
  Span let_token;
  Pat pat;
  Tok eq;
  Box<Expr> expr;
};
// `1`, `"x"`, `true`
struct ExprLit {
  Lit lit;
};
// `loop { }`
struct ExprLoop {
  std::optional<Label> label;
  Span loop_token;
  Block body;
};
// `m!(...)`
struct ExprMacro {
  Macro mac;
};
// `match x { arms }`, the arms kept as tokens.
struct ExprMatch {
  Span match_token;
  Box<Expr> expr;
  Delim brace;
  TokenStream arms;
};
// `a.f::<T>(b)`
struct ExprMethodCall {
  Box<Expr> receiver;
  Tok dot;
  Ident method;
  std::optional<AngleBracketedArgs> turbofish;
  Delim paren;
  Punctuated<Expr> args;
};
// `(a)`
struct ExprParen {
  Delim paren;
  Box<Expr> expr;
};
// `a::b`, `Vec::<T>::new`, `<T as Trait>::f`
struct ExprPath {
  std::optional<QSelf> qself;
  Path path;
};
// `a..b`, `..`, `a..=b`
struct ExprRange {
  std::optional<Box<Expr>> start;
  bool closed = false;        // `..=`
  std::array<Tok, 3> limits;  // `..` uses the first two
  std::optional<Box<Expr>> end;
};
// `&a`, `&mut a`
struct ExprReference {
  Tok and_token;
  std::optional<Span> mut_token;
  Box<Expr> expr;
};
// `&raw const place`, `&raw mut place`
struct ExprRawAddr {
  Tok and_token;
  Span raw_token;
  Span mutability;  // the `const` or `mut` keyword
  bool mut = false;
  Box<Expr> expr;
};
// `[a; n]`
struct ExprRepeat {
  Delim bracket;
  Box<Expr> expr;
  Tok semi;
  Box<Expr> len;
};
// `return value`
struct ExprReturn {
  Span return_token;
  std::optional<Box<Expr>> expr;
};
struct FieldValue;
// `S { a, b: c, ..rest }`
struct ExprStruct {
  std::optional<QSelf> qself;
  Path path;
  Delim brace;
  Punctuated<FieldValue> fields;
  std::optional<Op<2>> dot2;
  std::optional<Box<Expr>> rest;
};
// `a?`
struct ExprTry {
  Box<Expr> expr;
  Tok question;
};
// `try { }`
struct ExprTryBlock {
  Span try_token;
  Block block;
};
// `()`, `(a,)`, `(a, b)`
struct ExprTuple {
  Delim paren;
  Punctuated<Expr> elems;
};
// `-a`, `!a`, `*a`
struct ExprUnary {
  UnOp op = UnOp::Neg;
  Tok op_token;
  Box<Expr> expr;
};
// `unsafe { }`
struct ExprUnsafe {
  Span unsafe_token;
  Block block;
};
// Tokens in expression position that no other kind describes.
struct ExprVerbatim {
  TokenStream tokens;
};
// `while cond { }`
struct ExprWhile {
  std::optional<Label> label;
  Span while_token;
  Box<Expr> cond;
  Block body;
};
// `yield value`
struct ExprYield {
  Span yield_token;
  std::optional<Box<Expr>> expr;
};

struct Expr {
  enum class Kind {
#define TAVELIN_EXPR_KIND(kind, name) kind,
#include "syntax/kinds.def"
  };

  std::vector<Attribute> attrs;
  // Alternatives in the order of `Kind`.
  OneOf<ExprArray, ExprAssign, ExprAsync, ExprAwait, ExprBinary, ExprBlock, ExprBreak, ExprCall, ExprCast, ExprClosure,
        ExprConst, ExprContinue, ExprField, ExprForLoop, ExprGroup, ExprIf, ExprIndex, ExprInfer, ExprLet, ExprLit,
        ExprLoop, ExprMacro, ExprMatch, ExprMethodCall, ExprParen, ExprPath, ExprRange, ExprRawAddr, ExprReference,
        ExprRepeat, ExprReturn, ExprStruct, ExprTry, ExprTryBlock, ExprTuple, ExprUnary, ExprUnsafe, ExprVerbatim,
        ExprWhile, ExprYield>
      value;
  TAVELIN_NODE_SPECIAL_MEMBERS(Expr);
  // An expression of the node's kind, without attributes.
  template <class Node>
  requires(decltype(value)::template index_of<std::remove_cvref_t<Node>> <
           decltype(value)::size) explicit Expr(Node&& node)
      : value(std::forward<Node>(node)) {}

  Kind kind() const { return static_cast<Kind>(value.index()); }
  // The kind in snake case: "array", "method_call", "for_loop", ...
  const char* kind_name() const;
  template <class T>
  const T* as() const {
    return value.get_if<T>();
  }
  template <class T>
  T* as() {
    return value.get_if<T>();
  }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// The snake-case name of a kind.
const char* expr_kind_name(Expr::Kind kind);

// `a`, `a: T`, `(a, b): (A, B)`
struct ClosureParam {
  std::vector<Attribute> attrs;
  Pat pat;
  std::optional<Tok> colon;
  std::optional<Type> ty;

  void print(TokenStream& out) const;
};

// `a: b`, or the shorthand `a`.
struct FieldValue {
  std::vector<Attribute> attrs;
  Member member;
  std::optional<Tok> colon;  // absent for the shorthand, whose `expr` is the path `a`
  Expr expr;

  void print(TokenStream& out) const;
};

// A whole expression, as in a meta value or a discriminant.
bool parse_expr(Parser& p, Expr& out);
// An expression where `S { }` would be a block, as in `if` conditions.
bool parse_expr_no_struct(Parser& p, Expr& out);
// A const generic argument: a block, a literal (maybe negated) or a path.
bool parse_const_arg(Parser& p, Expr& out);
bool peek_const_arg_start(const Parser& p);
// Can the current token begin an expression?
bool peek_expr_start(const Parser& p);
// An expression written as a string literal.
ParseResult<Expr> parse_expr_str(const LitStr& lit);
// A literal token, or `true` / `false`.
bool parse_lit(Parser& p, std::optional<Lit>& out);
bool peek_lit(const Parser& p);

}  // namespace tavelin::syntax

#include "syntax/attr.h"
