/*
 * Each printer fills a fixed template of Rust code or pushes tokens straight into `out`, with the
 * kind set at construction choosing the expression. `DefaultDeclaration` prints the same
 * expression as the value of `__default`, the local that inherited defaults read.
 */
#include "codegen/default_expression.h"

#include "codegen/paths.h"
#include "quote/quote.h"

namespace tavelin::codegen {

DefaultDeclaration DefaultExpression::as_declaration() const { return DefaultDeclaration(*this); }

void DefaultExpression::print(syntax::TokenStream& out) const {
  switch (kind_) {
    case Kind::Inherit: {
      static constinit const quote::StaticTemplate t("__default.#ident");
      t.print(out, {{"ident", *inherit_.ident}});
      return;
    }
    case Kind::Explicit:
      explicit_.path->print(out);
      // The empty argument list takes the path's first span, the one `span()` also reports, so the
      // whole call sits at the user's path.
      out.push_group(syntax::Delimiter::Parenthesis, {}, first_span(*explicit_.path));
      return;
    case Kind::Trait: {
      static constinit const quote::StaticTemplate t("::tavelin::export::Default::default()");
      t.print_at(out, trait_.span.first);
      return;
    }
  }
}

syntax::Span DefaultExpression::span() const {
  switch (kind_) {
    case Kind::Inherit: return syntax::Span::call_site();
    case Kind::Explicit: return first_span(*explicit_.path);
    case Kind::Trait: return trait_.span.first;
  }
  // Reached only if `kind_` holds none of the three enumerators, as each case above returns.
  return syntax::Span::call_site();
}

void DefaultDeclaration::print(syntax::TokenStream& out) const {
  static constinit const quote::StaticTemplate t("let __default: Self = #default;");
  t.print(out, {{"default", *expression_}});
}

}  // namespace tavelin::codegen
