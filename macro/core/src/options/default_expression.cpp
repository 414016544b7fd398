/*
 * Converts a written `default` option into a DefaultExpression, choosing by the item's form and
 * handing the value form on to the path conversion.
 */
#include "options/default_expression.h"

#include "from_meta/impls.h"

namespace tavelin::from_meta {

using options::DefaultExpression;

Result<DefaultExpression> FromMeta<DefaultExpression>::from_meta(const syntax::Meta& item) {
  switch (item.kind()) {
    case syntax::Meta::Kind::Path: return DefaultExpression::trait(item.as_path()->span());
    case syntax::Meta::Kind::List: return Error::unsupported_format("list").with_span(item);
    case syntax::Meta::Kind::NameValue: return from_expr(item.name_value()->value);
  }
  // The three enumerators all return above; this answers a kind value outside them, with the same
  // error as a list.
  return Error::unsupported_format("list").with_span(item);
}

Result<DefaultExpression> FromMeta<DefaultExpression>::from_expr(const syntax::Expr& expr) {
  // The path conversion's errors are spanned at their own nodes already.
  Result<syntax::Path> path = FromMeta<syntax::Path>::from_expr(expr);
  if (!path.ok()) return path.take_error();
  return DefaultExpression::explicit_path(std::move(path).value());
}

}  // namespace tavelin::from_meta
