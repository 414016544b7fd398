// The generator of the FromTypeParam derive: converts one type parameter of the
// input into the receiver.
#pragma once

#include "codegen/extract_attribute.h"
#include "codegen/forward_attrs.h"
#include "codegen/outer_from_impl.h"
#include "codegen/trait_impl.h"
#include "syntax/ident.h"
#include "syntax/path.h"
#include "syntax/token.h"
#include "util/path_list.h"

namespace tavelin::options {
class FromTypeParamOptions;
}  // namespace tavelin::options

namespace tavelin::codegen {

class FromTypeParamImpl : public ExtractAttribute<FromTypeParamImpl>, public OuterFromImpl<FromTypeParamImpl> {
 public:
  TraitImpl base_;
  // The receiver fields filled from the input, when the receiver has them.
  const syntax::Ident* ident = nullptr;
  const syntax::Ident* bounds = nullptr;
  const syntax::Ident* default_ = nullptr;
  const util::PathList* attr_names_ = nullptr;
  ForwardAttrs forward_attrs_;
  bool from_ident = false;

  // Borrows from `options`, which must outlive it.
  static FromTypeParamImpl from(const options::FromTypeParamOptions& options);

  const util::PathList& attr_names() const { return *attr_names_; }
  const ForwardAttrs& forward_attrs() const { return forward_attrs_; }
  syntax::TokenStream param_name() const;
  quote::Piece core_loop() const { return base_.core_loop(); }
  quote::Piece local_declarations() const { return base_.local_declarations(); }

  syntax::Path trait_path() const;
  syntax::Path trait_bound() const;
  const TraitImpl& base() const { return base_; }

  void print(syntax::TokenStream& out) const;
};

void print(const options::FromTypeParamOptions& options, syntax::TokenStream& out);

}  // namespace tavelin::codegen
