// What the six generator records share: the trait they implement, the bound
// given to type parameters, and the impl header printed around their body.
//
// A record derives from `OuterFromImpl<Record>` and defines `trait_path()`
// and `base()`; it may define `trait_bound()`, whose default is the trait
// itself.
#pragma once

#include "codegen/trait_impl.h"
#include "quote/quote.h"
#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::codegen {

// `#[automatically_derived] #[allow(clippy::...)] impl
// ... #trait_path for #ident ... { #body }`, with `bound` added to every type
// parameter that the base's fields read from options use, or with the
// container's own `bound` predicates instead. The body prints straight into
// `out`.
void print_impl(const TraitImpl& base, const syntax::Path& trait_path, const syntax::Path& bound,
                const quote::Value& body, syntax::TokenStream& out);

template <class Record>
class OuterFromImpl {
 public:
  syntax::Path trait_bound() const { return self().trait_path(); }

  void wrap(const quote::Value& body, syntax::TokenStream& out) const {
    print_impl(self().base(), self().trait_path(), self().trait_bound(), body, out);
  }

 private:
  const Record& self() const { return static_cast<const Record&>(*this); }
};

}  // namespace tavelin::codegen
