/*
 * Writes the call in source order, keeping the parenthesis group open while the function path
 * prints so that the path lands inside it.
 */
#include "codegen/postfix_transform.h"

namespace tavelin::codegen {

template <>
void PostfixTransform::print(syntax::TokenStream& out) const {
  out.push_punct('.', syntax::Spacing::Alone, syntax::Span::call_site());
  value_->transformer.print(out);
  size_t group = out.open_group(syntax::Delimiter::Parenthesis, syntax::Span::call_site());
  value_->function.print(out);
  out.close_group(group);
}

}  // namespace tavelin::codegen
