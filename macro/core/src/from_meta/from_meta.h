// Conversion of one attribute argument (a bare word, a list of nested items or
// `name = value`) into a value of a target type.
//
// `FromMeta<T>` is specialized per target type and derives from
// `FromMetaDefaults<T>`, declaring only the operations it overrides. The
// defaults call the operations through the specialization, so an override of
// `from_string` is what the default `from_value` reaches for a string literal:
// every default body is instantiated per target type with its overrides in
// place.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "ast/nested_meta.h"
#include "error/error.h"
#include "error/result.h"
#include "syntax/attr.h"
#include "syntax/expr.h"
#include "syntax/literal.h"

namespace tavelin::from_meta {

using error::Error;
using error::Result;

// The specialization for a target type; there is no general one.
template <class T>
struct FromMeta;

// The result with `node`'s span attached to its error, unless that error
// already has one: the innermost node's span wins.
template <class T, class Node>
Result<T> with_span(Result<T> result, const Node& node) {
  if (result.ok()) return result;
  return Result<T>(result.take_error().with_span(node));
}

template <class T, class Impl = FromMeta<T>>
struct FromMetaDefaults {
  // By form: a bare path is `from_word`, a list is split into nested items
  // for `from_list`, a name-value gives its expression to `from_expr`.
  static Result<T> from_meta(const syntax::Meta& item) {
    switch (item.kind()) {
      case syntax::Meta::Kind::Path: return with_span(Impl::from_word(), item);
      case syntax::Meta::Kind::List: {
        auto items = ast::NestedMeta::parse_meta_list(item.list()->tokens, item.list()->delimiter.close);
        // The parser's error keeps its own span, not the item's.
        if (!items.ok()) return Error::from_syntax_error(std::move(items).error());
        return with_span(Impl::from_list(std::span<const ast::NestedMeta>(items.value())), item);
      }
      case syntax::Meta::Kind::NameValue: return with_span(Impl::from_expr(item.name_value()->value), item);
    }
    return with_span(Impl::from_word(), item);
  }

  static Result<T> from_word() { return Error::unsupported_format("word"); }
  static Result<T> from_list(std::span<const ast::NestedMeta>) { return Error::unsupported_format("list"); }

  // An invisible group is looked through, a literal goes to `from_value`;
  // anything else, a parenthesised expression included, is refused.
  static Result<T> from_expr(const syntax::Expr& expr) {
    if (const auto* group = expr.as<syntax::ExprGroup>()) return with_span(Impl::from_expr(*group->expr), expr);
    if (const auto* lit = expr.as<syntax::ExprLit>()) return with_span(Impl::from_value(lit->lit), expr);
    return Error::unexpected_expr_type(expr);
  }

  static Result<T> from_value(const syntax::Lit& lit) {
    switch (lit.kind()) {
      case syntax::LitKind::Str: return with_span(Impl::from_string(lit.value()), lit);
      case syntax::LitKind::Char: return with_span(Impl::from_char(lit.char_value()), lit);
      case syntax::LitKind::Bool: return with_span(Impl::from_bool(lit.bool_value()), lit);
      default: return Error::unexpected_lit_type(lit);
    }
  }

  static Result<T> from_char(char32_t) { return Error::unexpected_type("char"); }
  static Result<T> from_string(std::string_view) { return Error::unexpected_type("string"); }
  static Result<T> from_bool(bool) { return Error::unexpected_type("bool"); }

  // The value of an argument that was not given: none, so it is required.
  static std::optional<T> from_none() { return std::nullopt; }
};

// `FromMeta<T>::from_meta(item)`.
template <class T>
Result<T> from_meta(const syntax::Meta& item) {
  return FromMeta<T>::from_meta(item);
}

}  // namespace tavelin::from_meta
