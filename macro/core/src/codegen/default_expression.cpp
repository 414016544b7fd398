#include "codegen/default_expression.h"

#include "codegen/paths.h"
#include "quote/quote.h"
#include "syntax/one_of.h"

namespace tavelin::codegen {

namespace {
using syntax::Overloaded;
}  // namespace

DefaultDeclaration DefaultExpression::as_declaration() const { return DefaultDeclaration(*this); }

void DefaultExpression::print(syntax::TokenStream& out) const {
  value_.visit(Overloaded{
      [&](const Inherit& d) {
        static constinit const quote::StaticTemplate t("__default.#ident");
        t.print(out, {{"ident", *d.ident}});
      },
      [&](const Explicit& d) {
        d.path->print(out);
        out.push_group(syntax::Delimiter::Parenthesis, {}, first_span(*d.path));
      },
      [&](const Trait& d) {
        static constinit const quote::StaticTemplate t("::tavelin::export::Default::default()");
        t.print_at(out, d.span.first);
      },
  });
}

syntax::Span DefaultExpression::span() const {
  syntax::Span span;
  value_.visit(Overloaded{
      [&](const Inherit&) { span = syntax::Span::call_site(); },
      [&](const Explicit& d) { span = first_span(*d.path); },
      [&](const Trait& d) { span = d.span.first; },
  });
  return span;
}

void DefaultDeclaration::print(syntax::TokenStream& out) const {
  static constinit const quote::StaticTemplate t("let __default: Self = #default;");
  t.print(out, {{"default", *expression_}});
}

}  // namespace tavelin::codegen
