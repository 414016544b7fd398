// Conversion of one attribute argument (a bare word, a list of nested items or
// `name = value`) into a value of a target type.
//
// `FromMeta<T>` is specialized per target type and derives from
// `FromMetaDefaults<T>`, declaring only the operations it overrides. The
// defaults call the operations through the specialization, so an override of
// `from_string` is what the default `from_value` reaches for a string literal;
// they reach them through a table of the type's operations, so that the
// dispatch by form is compiled once for every type.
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

namespace detail {

// The operations of one target type with their values written to an
// `std::optional` of it at `out`, so that the dispatch by form, the same for
// every type, is compiled once.
struct Conversions {
  Result<void> (*from_word)(void* out);
  Result<void> (*from_list)(std::span<const ast::NestedMeta> items, void* out);
  Result<void> (*from_expr)(const syntax::Expr& expr, void* out);
  Result<void> (*from_value)(const syntax::Lit& lit, void* out);
  Result<void> (*from_char)(char32_t value, void* out);
  Result<void> (*from_string)(std::string_view value, void* out);
  Result<void> (*from_bool)(bool value, void* out);
};

Result<void> meta_by_form(const syntax::Meta& item, const Conversions& impl, void* out);
// The refusals of a form a type does not override, the same for every type.
Result<void> refuse_word(void* out);
Result<void> refuse_list(std::span<const ast::NestedMeta> items, void* out);
Result<void> refuse_char(char32_t value, void* out);
Result<void> refuse_string(std::string_view value, void* out);
Result<void> refuse_bool(bool value, void* out);
Result<void> expr_by_form(const syntax::Expr& expr, const Conversions& impl, void* out);
Result<void> value_by_kind(const syntax::Lit& lit, const Conversions& impl, void* out);

// Whether two operations are one function: by template identity, which every
// build folds (comparing the addresses is not constant under sanitizers).
template <auto F, auto G>
inline constexpr bool kSame = false;
template <auto F>
inline constexpr bool kSame<F, F> = true;

template <class T>
Result<void> store(Result<T> result, void* out) {
  if (!result.ok()) return result.take_error();
  *static_cast<std::optional<T>*>(out) = std::move(result).value();
  return {};
}

template <class T, class Run>
Result<T> collect(Run run) {
  std::optional<T> value;
  Result<void> done = run(&value);
  if (!done.ok()) return done.take_error();
  return std::move(*value);
}

}  // namespace detail

template <class T, class Impl = FromMeta<T>>
struct FromMetaDefaults {
  // By form: a bare path is `from_word`, a list is split into nested items
  // for `from_list`, a name-value gives its expression to `from_expr`.
  static Result<T> from_meta(const syntax::Meta& item) {
    return detail::collect<T>([&](void* out) { return detail::meta_by_form(item, kConversions, out); });
  }
  static Result<T> from_word() { return Error::unsupported_format("word"); }
  static Result<T> from_list(std::span<const ast::NestedMeta>) { return Error::unsupported_format("list"); }
  // An invisible group is looked through, a literal goes to `from_value`;
  // anything else, a parenthesised expression included, is refused.
  static Result<T> from_expr(const syntax::Expr& expr) {
    return detail::collect<T>([&](void* out) { return detail::expr_by_form(expr, kConversions, out); });
  }
  static Result<T> from_value(const syntax::Lit& lit) {
    return detail::collect<T>([&](void* out) { return detail::value_by_kind(lit, kConversions, out); });
  }
  static Result<T> from_char(char32_t) { return Error::unexpected_type("char"); }
  static Result<T> from_string(std::string_view) { return Error::unexpected_type("string"); }
  static Result<T> from_bool(bool) { return Error::unexpected_type("bool"); }
  // The value of an argument that was not given: none, so it is required.
  static std::optional<T> from_none() { return std::nullopt; }

  // `from_meta`'s value written to the `std::optional<T>` at `out`, which a
  // failure leaves as it was: unless the type overrides `from_meta`, the
  // dispatch itself, with no value passed back and moved into place.
  static Result<void> from_meta_into(const syntax::Meta& item, void* out) {
    if constexpr (detail::kSame<&Impl::from_meta, &FromMetaDefaults::from_meta>) {
      return detail::meta_by_form(item, kConversions, out);
    } else {
      return detail::store(Impl::from_meta(item), out);
    }
  }

 private:
  // An operation the type does not override is the dispatch itself, without
  // a value passed back through each level.
  static Result<void> word_into(void* out) { return detail::store(Impl::from_word(), out); }
  static Result<void> list_into(std::span<const ast::NestedMeta> items, void* out) {
    return detail::store(Impl::from_list(items), out);
  }
  // An operation left to the defaults refuses its form through the shared
  // refusal: nothing is instantiated for it per type.
  template <auto Own, auto Default, auto Converted, auto Refusal>
  static constexpr auto pick() {
    if constexpr (detail::kSame<Own, Default>) {
      return Refusal;
    } else {
      return Converted;
    }
  }
  static Result<void> expr_into(const syntax::Expr& expr, void* out) {
    if constexpr (detail::kSame<&Impl::from_expr, &FromMetaDefaults::from_expr>) {
      return detail::expr_by_form(expr, kConversions, out);
    } else {
      return detail::store(Impl::from_expr(expr), out);
    }
  }
  static Result<void> value_into(const syntax::Lit& lit, void* out) {
    if constexpr (detail::kSame<&Impl::from_value, &FromMetaDefaults::from_value>) {
      return detail::value_by_kind(lit, kConversions, out);
    } else {
      return detail::store(Impl::from_value(lit), out);
    }
  }
  static Result<void> char_into(char32_t value, void* out) { return detail::store(Impl::from_char(value), out); }
  static Result<void> string_into(std::string_view value, void* out) {
    return detail::store(Impl::from_string(value), out);
  }
  static Result<void> bool_into(bool value, void* out) { return detail::store(Impl::from_bool(value), out); }

  static constexpr detail::Conversions kConversions = {
      pick<&Impl::from_word, &FromMetaDefaults::from_word, word_into, detail::refuse_word>(),
      pick<&Impl::from_list, &FromMetaDefaults::from_list, list_into, detail::refuse_list>(),
      expr_into,
      value_into,
      pick<&Impl::from_char, &FromMetaDefaults::from_char, char_into, detail::refuse_char>(),
      pick<&Impl::from_string, &FromMetaDefaults::from_string, string_into, detail::refuse_string>(),
      pick<&Impl::from_bool, &FromMetaDefaults::from_bool, bool_into, detail::refuse_bool>(),
  };
};

// `FromMeta<T>::from_meta(item)`.
template <class T>
Result<T> from_meta(const syntax::Meta& item) {
  return FromMeta<T>::from_meta(item);
}

// `FromMeta<T>::from_meta(item)` into `out`, which a failure leaves as it was.
template <class T>
Result<void> from_meta_into(const syntax::Meta& item, std::optional<T>& out) {
  return FromMeta<T>::from_meta_into(item, &out);
}

}  // namespace tavelin::from_meta
