// What the five attribute-reading generators share: the stretch of the
// generated function that walks the input's attributes (the field locals, the
// loop that hands each attribute named by `attributes(...)` to the item loop
// and forwards others into "attrs", and the value of "attrs"), and the
// function body around it.
//
// A record derives from `ExtractAttribute<Record>` and defines
// `attr_names()`, `forward_attrs()`, `param_name()`, `core_loop()` and
// `local_declarations()`; it may define `attrs_accessor()`, whose default is
// `&#param.attrs`.
#pragma once

#include <optional>

#include "codegen/forward_attrs.h"
#include "codegen/trait_impl.h"
#include "quote/quote.h"
#include "syntax/token.h"
#include "util/path_list.h"

namespace tavelin::codegen {

// `&#param.attrs`
syntax::TokenStream attrs_of(const syntax::TokenStream& param);

// The extractor from the record's parts, printed into `out`.
void print_extractor(const util::PathList& attr_names, const ForwardAttrs& forward,
                     const quote::Value& local_declarations, const quote::Value& accessor,
                     const quote::Value& core_loop, syntax::TokenStream& out);

template <class Record>
class ExtractAttribute {
 public:
  syntax::TokenStream attrs_accessor() const { return attrs_of(self().param_name()); }

  // Borrows the record, which must outlive the piece.
  quote::Piece extractor() const {
    return quote::Piece([&r = self()](syntax::TokenStream& out) {
      const util::PathList& names = r.attr_names();
      const ForwardAttrs& forward = r.forward_attrs();
      // The item loop is printed only where it runs: an enum has none.
      bool looping = !names.empty() || forward.will_forward_any();
      syntax::TokenStream none;
      print_extractor(names, forward, r.local_declarations(), looping ? r.attrs_accessor() : none,
                      quote::Piece([&](syntax::TokenStream& o) {
                        if (!names.empty()) r.core_loop().print(o);
                      }),
                      out);
    });
  }

 private:
  const Record& self() const { return static_cast<const Record&>(*this); }
};

// The points at which the function bodies of the five derives differ.
struct CommonBody {
  const char* method;
  syntax::TokenStream param;
  syntax::TokenStream input_type;
  quote::Piece extractor;
  syntax::TokenStream supports;
  syntax::TokenStream default_decl;
  syntax::TokenStream literal_type;
  syntax::TokenStream receiver_inits;
};

// `fn #method(#param: #input_type) -> ::tavelin::Result<Self> { ... }` with the
// base's error declaration, presence checks, error check, initializers and
// transform.
// Borrows `base`, which must outlive the piece.
quote::Piece common_body(const TraitImpl& base, CommonBody body);

// `let __default: Self = ::tavelin::export::From::from(#param.ident.clone());`
// when the receiver has `from_ident`, else the container default.
syntax::TokenStream default_declaration(const TraitImpl& base, bool from_ident, const syntax::TokenStream& param);

// `#field: <tokens of init>,` for a reserved receiver field that exists;
// nothing for one that does not.
void print_receiver_init(syntax::TokenStream& out, const syntax::Ident* field, const syntax::TokenStream& value);

}  // namespace tavelin::codegen
