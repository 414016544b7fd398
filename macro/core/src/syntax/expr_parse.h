// What the expression parser's sources share: binding strength, the readers
// more than one form uses, and the trace a test may ask for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/expr.h"
#include "syntax/parse.h"

namespace tavelin::syntax::expr_parse {

// Binding strength, loosest first.
enum class Prec { Any, Assign, Range, Or, And, Compare, BitOr, BitXor, BitAnd, Shift, Arith, Term, Cast };

// Operators binding at least as tightly as `min`, after a unary operand.
bool parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct);
bool parse_unary(Parser& p, Expr& out, bool allow_struct);
// A literal, a path, a group, or a form that a keyword begins.
bool parse_primary(Parser& p, Expr& out, bool allow_struct);
// A whole expression inside another, whose tokens nobody reads.
bool parse_operand(Parser& p, Expr& out, bool allow_struct = true);
bool parse_lit_expr(Parser& p, Expr& out);
// An expression in an invisible group, kept as a group expression.
bool parse_invisible_group(Parser& p, Expr& out);
// The operand that may follow `break`, `return`, `yield` or `..`: nothing
// when no expression starts here (or only a block where structs are not
// allowed), else operators binding at least as tightly as `min`. Counts it
// in `operands` when there is one.
bool parse_optional_operand(Parser& p, Prec min, bool allow_struct, int& operands);
bool parse_block(Parser& p);
// Elements separated by commas, to the end of a group; counts them in `count`.
bool parse_comma_list(Parser& inner, int& count);
// A tuple index as written: decimal digits without leading zeros.
std::optional<uint32_t> tuple_index(std::string_view text);

// Does a test trace the parse? Labels that cost a string are made only then.
inline bool tracing(const Parser& p) { return p.state()->expr_trace != nullptr; }
// Reports a completed node whose `operands` nodes were completed last, when
// a test traces the parse.
inline void trace(const Parser& p, std::string_view label, int operands) {
  if (ExprTrace* t = p.state()->expr_trace) t->node(label, operands);
}
// Reports the tokens since `start` as one leaf.
inline void trace_leaf(const Parser& p, Cursor start) {
  if (ExprTrace* t = p.state()->expr_trace) t->leaf(Cursor(start.begin(), p.cursor().begin()));
}

}  // namespace tavelin::syntax::expr_parse
