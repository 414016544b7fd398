/*
 * Routes an attribute item to the operation of a target type that fits its form: first by item,
 * then by expression, then by literal kind. Each step calls the next through the table, so a
 * type's override at any level takes over from there, and `out` is passed along untouched. Errors
 * gain a span on the way back out, the innermost node first.
 */
#include "from_meta/from_meta.h"

#include <utility>

namespace tavelin::from_meta::detail {

Result<void> meta_by_form(const syntax::Meta& item, const Conversions& impl, void* out) {
  switch (item.kind()) {
    case syntax::Meta::Kind::Path: return with_span(impl.from_word(out), item);
    case syntax::Meta::Kind::List: {
      auto items = ast::NestedMeta::parse_meta_list(item.list()->tokens, item.list()->delimiter.close);
      // The parser's error keeps its own span, not the item's.
      if (!items.ok()) return Error::from_syntax_error(std::move(items).error());
      // The nested items live only in this block, so `from_list` must not keep the span it is
      // given.
      return with_span(impl.from_list(std::span<const ast::NestedMeta>(items.value()), out), item);
    }
    case syntax::Meta::Kind::NameValue: return with_span(impl.from_expr(item.name_value()->value, out), item);
  }
  return with_span(impl.from_word(out), item);
}

// These carry no span of their own; the dispatch that called them attaches it.
Result<void> refuse_word(void*) { return Error::unsupported_format("word"); }
Result<void> refuse_list(std::span<const ast::NestedMeta>, void*) { return Error::unsupported_format("list"); }
Result<void> refuse_char(char32_t, void*) { return Error::unexpected_type("char"); }
Result<void> refuse_string(std::string_view, void*) { return Error::unexpected_type("string"); }
Result<void> refuse_bool(bool, void*) { return Error::unexpected_type("bool"); }

Result<void> expr_by_form(const syntax::Expr& expr, const Conversions& impl, void* out) {
  // Goes back through the table, not straight into this function, so an overriding type also sees
  // the inner expression.
  if (expr.kind() == syntax::Expr::Kind::Group) return with_span(impl.from_expr(*expr.inner(), out), expr);
  if (const syntax::Lit* lit = expr.lit()) return with_span(impl.from_value(*lit, out), expr);
  return Error::unexpected_expr_type(expr);
}

Result<void> value_by_kind(const syntax::Lit& lit, const Conversions& impl, void* out) {
  switch (lit.kind()) {
    case syntax::LitKind::Str: return with_span(impl.from_string(lit.value(), out), lit);
    case syntax::LitKind::Char: return with_span(impl.from_char(lit.char_value(), out), lit);
    case syntax::LitKind::Bool: return with_span(impl.from_bool(lit.bool_value(), out), lit);
    default: return Error::unexpected_lit_type(lit);
  }
}

}  // namespace tavelin::from_meta::detail
