// Syntax helpers that the test suites, tavelin-expand and the fuzz harnesses
// call and the derives do not: reading rendered errors back, and parsing
// string literals into forms the options never read from strings. They are
// built into those only, not into the engine users compile. Declaration's and
// Generics' `print`, `Path::from_ident` and `Type::from_path` are defined here
// as well, for the same reason.
#pragma once

#include <optional>

#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/parse.h"
#include "syntax/path.h"
#include "syntax/syntax_error.h"

namespace tavelin::syntax {

// Reads back what push_compile_error writes: at `c`, an invocation of that
// shape whose spans lie as it puts them. On a match its message, with `c`
// moved past it; otherwise nothing, with `c` unmoved.
std::optional<SyntaxError::Message> read_compile_error(Cursor& c);

// A path written as a string literal: `"a::b"`, `"Vec::<T>::new"`.
ParseResult<Path> parse_path_str(const LitStr& lit);
// An expression written as a string literal.
ParseResult<Expr> parse_expr_str(const LitStr& lit);
// A where clause written as a string literal: `"where T: Clone, U: Copy"`.
ParseResult<WhereClause> parse_where_clause_str(const LitStr& lit);

}  // namespace tavelin::syntax
