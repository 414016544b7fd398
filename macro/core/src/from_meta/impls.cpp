/*
 * Converts literals and expressions into the option types that need more than the defaults:
 * booleans, paths, where clauses, predicates and case rules. The syntax types share one helper
 * that parses the whole of a string literal, and the predicate list is built on top of the where
 * clause conversion.
 */
#include "from_meta/impls.h"

#include "syntax/parse.h"

namespace tavelin::from_meta {

namespace {

// The contents of a string literal parsed whole by `parse`; any failure, of
// the lexer or of the parser, is the literal's value as an unknown value.
template <class T, class F>
Result<T> parse_contents(const syntax::Lit& lit, F&& parse) {
  std::optional<syntax::LitStr> str = lit.as_str();
  // A literal of another kind is refused by its type, before any parsing is tried.
  if (!str) return Error::unexpected_lit_type(lit);
  auto parsed = syntax::parse_lit_str<T>(*str, std::forward<F>(parse));
  if (!parsed.ok()) return Error::unknown_lit_str_value(*str);
  return std::move(parsed).value();
}

}  // namespace

Result<bool> FromMeta<bool>::from_string(std::string_view value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return Error::unknown_value(value);
}

Result<syntax::Path> FromMeta<syntax::Path>::from_value(const syntax::Lit& lit) {
  return parse_contents<syntax::Path>(lit, [](syntax::Parser& p, syntax::Path& out) {
    return syntax::parse_path(p, syntax::PathStyle::Type, out);
  });
}

Result<syntax::Path> FromMeta<syntax::Path>::from_expr(const syntax::Expr& expr) {
  // Unwraps nested groups by recursion until a literal, a path or something refused is left.
  if (expr.kind() == syntax::Expr::Kind::Group) return from_expr(*expr.inner());
  if (const syntax::Lit* lit = expr.lit()) return from_value(*lit);
  if (const syntax::Path* path = expr.path()) return *path;
  return Error::unexpected_expr_type(expr);
}

Result<syntax::WhereClause> FromMeta<syntax::WhereClause>::from_value(const syntax::Lit& lit) {
  return parse_contents<syntax::WhereClause>(lit, syntax::parse_where_clause);
}

Result<std::vector<syntax::WherePredicate>> FromMeta<std::vector<syntax::WherePredicate>>::from_value(
    const syntax::Lit& lit) {
  std::optional<syntax::LitStr> str = lit.as_str();
  if (!str) return Error::unexpected_lit_type(lit);
  // "T: Clone" becomes "where T: Clone", so the where clause parser can be reused. The new literal
  // takes the original's span, so an error found while parsing it still points at the user's text.
  syntax::Lit clause = syntax::Lit::new_str("where " + str->value(), lit.token().span);
  Result<syntax::WhereClause> parsed = FromMeta<syntax::WhereClause>::from_value(clause);
  if (!parsed.ok()) return parsed.take_error();
  return std::move(parsed).value().predicates.items();
}

Result<util::CaseRule> FromMeta<util::CaseRule>::from_string(std::string_view value) {
  // No trimming or case folding happens here; the text goes to the lookup as it was written.
  if (auto rule = util::CaseRule::from_name(value)) return *rule;
  return Error::unknown_value(value);
}

}  // namespace tavelin::from_meta
