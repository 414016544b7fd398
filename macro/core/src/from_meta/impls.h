// The target types whose conversions the engine reads its own options with:
// the unit value, booleans, text, paths, where clauses and predicates, case
// rules and optional values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "from_meta/from_meta.h"
#include "syntax/generics.h"
#include "syntax/path.h"
#include "text/case_rule.h"

namespace tavelin::from_meta {

// The unit value `()`.
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

// Only the bare word.
template <>
struct FromMeta<Unit> : FromMetaDefaults<Unit> {
  static Result<Unit> from_word() { return Unit{}; }
};

// The word is true; a boolean literal, or a string that is exactly "true" or
// "false", gives its value.
template <>
struct FromMeta<bool> : FromMetaDefaults<bool> {
  static Result<bool> from_word() { return true; }
  static Result<bool> from_bool(bool value) { return value; }
  static Result<bool> from_string(std::string_view value);
};

template <>
struct FromMeta<std::string> : FromMetaDefaults<std::string> {
  static Result<std::string> from_string(std::string_view value) { return std::string(value); }
};

// A path expression, or a string literal holding a path. Each error is
// spanned at its own node already, so nothing further is attached.
template <>
struct FromMeta<syntax::Path> : FromMetaDefaults<syntax::Path> {
  static Result<syntax::Path> from_value(const syntax::Lit& lit);
  static Result<syntax::Path> from_expr(const syntax::Expr& expr);
};

// A string literal holding `where` and predicates.
template <>
struct FromMeta<syntax::WhereClause> : FromMetaDefaults<syntax::WhereClause> {
  static Result<syntax::WhereClause> from_value(const syntax::Lit& lit);
};

// A string literal holding predicates, read as the where clause "where {}" at
// the literal's span.
template <>
struct FromMeta<std::vector<syntax::WherePredicate>> : FromMetaDefaults<std::vector<syntax::WherePredicate>> {
  static Result<std::vector<syntax::WherePredicate>> from_value(const syntax::Lit& lit);
};

// The name of a rule, exactly as written.
template <>
struct FromMeta<util::CaseRule> : FromMetaDefaults<util::CaseRule> {
  static Result<util::CaseRule> from_string(std::string_view value);
};

// The inner conversion, its value present and its error unchanged.
template <class T>
struct FromMeta<std::optional<T>> : FromMetaDefaults<std::optional<T>> {
  static Result<std::optional<T>> from_meta(const syntax::Meta& item) {
    Result<T> inner = FromMeta<T>::from_meta(item);
    if (!inner.ok()) return inner.take_error();
    return std::optional<T>(std::move(inner).value());
  }
};

}  // namespace tavelin::from_meta
