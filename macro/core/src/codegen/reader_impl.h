// The generator of the five attribute-reading derives (FromAttributes,
// FromDeriveInput, FromField, FromTypeParam, FromVariant), printed from the
// derive's row: converts the derive's input into the receiver.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "codegen/extract_attribute.h"
#include "codegen/forward_attrs.h"
#include "codegen/outer_from_impl.h"
#include "codegen/trait_impl.h"
#include "options/derives.h"
#include "syntax/ident.h"
#include "syntax/path.h"
#include "syntax/token.h"
#include "util/path_list.h"

namespace tavelin::options {
class OuterFrom;
class ReaderOptions;
}  // namespace tavelin::options

namespace tavelin::codegen {

class ReaderTemplates;

class ReaderImpl : public ExtractAttribute<ReaderImpl>, public OuterFromImpl<ReaderImpl> {
 public:
  const options::ReaderRow* row = nullptr;
  // The row's templates, parsed once per derive.
  const ReaderTemplates* templates = nullptr;
  TraitImpl base_;
  const util::PathList* attr_names_ = nullptr;
  bool from_ident = false;
  // The receiver's identifier of each of the row's reserved fields, or null.
  std::vector<const syntax::Ident*> reserved;
  ForwardAttrs forward_attrs_;
  // The shapes of `supports(...)` as printed, when given.
  std::optional<syntax::TokenStream> supports;

  // Borrows from `options`, which must outlive it.
  static ReaderImpl from(const options::ReaderOptions& options);

  const util::PathList& attr_names() const { return *attr_names_; }
  const ForwardAttrs& forward_attrs() const { return forward_attrs_; }
  syntax::TokenStream param_name() const;
  syntax::TokenStream attrs_accessor() const;
  quote::Piece core_loop() const { return base_.core_loop(); }
  quote::Piece local_declarations() const { return base_.local_declarations(); }

  syntax::Path trait_path() const;
  syntax::Path trait_bound() const;
  const TraitImpl& base() const { return base_; }

  void print(syntax::TokenStream& out) const;
};

void print(const options::ReaderOptions& options, syntax::TokenStream& out);

}  // namespace tavelin::codegen
