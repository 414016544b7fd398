// Expressions: every kind Rust has, with its precedence and associativity, so
// that the parser knows where an expression ends and what its outermost kind
// is.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/types.h"

namespace tavelin::syntax {

// An expression: its kind, the tokens it was parsed from (attributes
// included), printed back as they are, and only what the engine reads of it:
// the inner expression of a group or parentheses, the literal of a literal,
// the path of a path. The parser checks the whole grammar, with its
// precedence and associativity, but keeps no tree of the rest.
struct Expr {
  enum class Kind {
#define TAVELIN_EXPR_KIND(kind, name) kind,
#include "syntax/kinds.def"
  };

  TAVELIN_NODE_SPECIAL_MEMBERS(Expr);
  // A literal expression, printed as the literal.
  static Expr from_lit(Lit lit);

  Kind kind() const { return kind_; }
  // The kind in snake case: "array", "method_call", "for_loop", ...
  const char* kind_name() const;
  // The expression inside an invisible group or parentheses.
  const Expr* inner() const {
    const Box<Expr>* e = part_.get_if<Box<Expr>>();
    return e ? e->get() : nullptr;
  }
  const Lit* lit() const { return part_.get_if<Lit>(); }
  const Path* path() const { return part_.get_if<Path>(); }
  const TokenStream& tokens() const { return tokens_; }

  SpanRange span() const { return stream_span(tokens_); }
  void print(TokenStream& out) const { out.append(tokens_); }

  // For the parser.
  void set(Kind kind) {
    kind_ = kind;
    part_ = Nothing{};
    comparison_ = false;
  }
  void set_inner(Kind kind, Expr inner);
  void set_lit(Lit lit);
  void set_path(Path path);
  void set_tokens(TokenStream tokens) { tokens_ = std::move(tokens); }
  // A comparison (`a < b`) written without attributes, which no other may
  // follow unparenthesised.
  bool comparison() const { return comparison_; }
  void set_comparison(bool c) { comparison_ = c; }

 private:
  TokenStream tokens_;
  OneOf<Nothing, Box<Expr>, Lit, Path> part_;
  Kind kind_ = Kind::Array;
  bool comparison_ = false;
};

// The snake-case name of a kind.
const char* expr_kind_name(Expr::Kind kind);

// The structure of a parse, for tests: told of every node as it is completed,
// with how many of the nodes completed before it are its operands, when
// `ParseState::expr_trace` points to one. The test keeps what it is told, so
// that the parser compiles no recording of its own.
class ExprTrace {
 public:
  // A node with its label: an operator, a kind's name, an index or a name.
  virtual void node(std::string_view label, int operands) = 0;
  // A leaf without operands, labelled by the tokens it was read from.
  virtual void leaf(Cursor tokens) = 0;

 protected:
  ~ExprTrace() = default;
};

// A whole expression, as in a meta value or a discriminant.
bool parse_expr(Parser& p, Expr& out);
// A const generic argument: a block, a literal (maybe negated) or a path.
bool parse_const_arg(Parser& p, Expr& out);
bool peek_const_arg_start(const Parser& p);
// Can the current token begin an expression?
bool peek_expr_start(const Parser& p);
// A literal token, or `true` / `false`.
bool parse_lit(Parser& p, std::optional<Lit>& out);
bool peek_lit(const Parser& p);

}  // namespace tavelin::syntax

#include "syntax/attr.h"
