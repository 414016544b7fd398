// The generator of the FromAttributes derive: converts a list of attributes
// into the receiver.
#pragma once

#include "codegen/extract_attribute.h"
#include "codegen/forward_attrs.h"
#include "codegen/outer_from_impl.h"
#include "codegen/trait_impl.h"
#include "syntax/path.h"
#include "syntax/token.h"
#include "util/path_list.h"

namespace tavelin::options {
class FromAttributesOptions;
}

namespace tavelin::codegen {

class FromAttributesImpl : public ExtractAttribute<FromAttributesImpl>, public OuterFromImpl<FromAttributesImpl> {
 public:
  TraitImpl base_;
  const util::PathList* attr_names_ = nullptr;
  ForwardAttrs forward_attrs_;

  // Borrows from `options`, which must outlive it.
  static FromAttributesImpl from(const options::FromAttributesOptions& options);

  const util::PathList& attr_names() const { return *attr_names_; }
  const ForwardAttrs& forward_attrs() const { return forward_attrs_; }
  syntax::TokenStream param_name() const;
  // The parameter already is the list: `for __attr in __di`.
  syntax::TokenStream attrs_accessor() const { return param_name(); }
  quote::Piece core_loop() const { return base_.core_loop(); }
  quote::Piece local_declarations() const { return base_.local_declarations(); }

  syntax::Path trait_path() const;
  syntax::Path trait_bound() const;
  const TraitImpl& base() const { return base_; }

  void print(syntax::TokenStream& out) const;
};

void print(const options::FromAttributesOptions& options, syntax::TokenStream& out);

}  // namespace tavelin::codegen
