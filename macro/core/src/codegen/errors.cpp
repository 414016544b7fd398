/*
 * Prints the accumulator that generated code pushes errors into and the check that ends the
 * gathering: its `?` returns early, so code printed after it runs only when no error was recorded.
 */
#include "codegen/errors.h"

#include "quote/quote.h"

namespace tavelin::codegen {

void ErrorDeclaration::print(syntax::TokenStream& out) const {
  static constinit const quote::StaticTemplate t("let mut __errors = ::tavelin::Error::accumulator();");
  t.print(out);
}

void ErrorCheck::print(syntax::TokenStream& out) const {
  if (!location_) {
    static constinit const quote::StaticTemplate t("__errors.finish()?;");
    t.print(out);
    return;
  }
  static constinit const quote::StaticTemplate t("__errors.finish().map_err(|e| e.at(#location))?;");
  t.print(out, {{"location", *location_}});
}

}  // namespace tavelin::codegen
