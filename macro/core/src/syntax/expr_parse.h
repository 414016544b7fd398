// What the expression parser's sources share: binding strength, building a
// node, and the readers more than one form uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "syntax/expr.h"
#include "syntax/parse.h"

namespace tavelin::syntax::expr_parse {

// Binding strength, loosest first.
enum class Prec { Any, Assign, Range, Or, And, Compare, BitOr, BitXor, BitAnd, Shift, Arith, Term, Cast };

template <class Node>
Expr make(Node&& node) {
  return Expr(std::forward<Node>(node));
}

// Operators binding at least as tightly as `min`, after a unary operand.
bool parse_prec(Parser& p, Expr& out, Prec min, bool allow_struct);
bool parse_unary(Parser& p, Expr& out, bool allow_struct);
// A literal, a path, a group, or a form that a keyword begins.
bool parse_primary(Parser& p, Expr& out, bool allow_struct);
bool parse_lit_expr(Parser& p, Expr& out);
// An expression in an invisible group, kept as a group expression.
bool parse_invisible_group(Parser& p, Expr& out);
// The operand that may follow `break`, `return`, `yield` or `..`: nothing
// when no expression starts here (or only a block where structs are not
// allowed), else operators binding at least as tightly as `min`.
bool parse_optional_operand(Parser& p, std::optional<Box<Expr>>& out, Prec min, bool allow_struct);
bool parse_block(Parser& p, Block& out);
// Elements separated by commas, to the end of a group.
bool parse_comma_list(Parser& inner, Punctuated<Expr>& out);
// A tuple index as written: decimal digits without leading zeros.
std::optional<uint32_t> tuple_index(std::string_view text);

}  // namespace tavelin::syntax::expr_parse
