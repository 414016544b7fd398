// The generator of the FromMeta derive: an `impl ::tavelin::FromMeta` whose
// body overrides the operations that fit the receiver's shape.
#pragma once

#include "codegen/outer_from_impl.h"
#include "codegen/trait_impl.h"
#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::options {
class FromMetaOptions;
}

namespace tavelin::codegen {

class FromMetaImpl : public OuterFromImpl<FromMetaImpl> {
 public:
  TraitImpl base_;

  // Borrows from `options`, which must outlive it.
  static FromMetaImpl from(const options::FromMetaOptions& options);

  syntax::Path trait_path() const;
  const TraitImpl& base() const { return base_; }

  // An enum reads one item naming its variant (from a list, a string or a
  // word); a unit struct reads a word, a named struct a list, a newtype
  // whatever its field's type reads.
  void print(syntax::TokenStream& out) const;
};

// The whole impl for the record.
void print(const options::FromMetaOptions& options, syntax::TokenStream& out);

}  // namespace tavelin::codegen
