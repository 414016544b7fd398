#include "codegen/errors.h"

#include "quote/quote.h"

namespace tavelin::codegen {

void ErrorDeclaration::print(syntax::TokenStream& out) const {
  static const quote::Template t("let mut __errors = ::tavelin::Error::accumulator();");
  t.print(out);
}

void ErrorCheck::print(syntax::TokenStream& out) const {
  if (!location_) {
    static const quote::Template t("__errors.finish()?;");
    t.print(out);
    return;
  }
  static const quote::Template t("__errors.finish().map_err(|e| e.at(#location))?;");
  t.print(out, {{"location", *location_}});
}

}  // namespace tavelin::codegen
