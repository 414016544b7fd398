/*
 * Prints the `FromAttributes` impl for a receiver whose input is a bare attribute list. The
 * options become a generator that borrows them, and printing then takes one of two ways: a newtype
 * hands the whole list to its inner type, while other accepted shapes get the common body with the
 * attribute extractor. Both bodies end up in the same wrapper.
 */
#include "codegen/from_attributes_impl.h"

#include "codegen/paths.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

FromAttributesImpl FromAttributesImpl::from(const options::FromAttributesOptions& options) {
  FromAttributesImpl r;
  r.base_ = TraitImpl::from(options.base.container);
  r.attr_names_ = &options.base.attr_names;
  r.forward_attrs_ = as_forward_attrs(options.base);
  return r;
}

void print(const options::FromAttributesOptions& options, syntax::TokenStream& out) {
  FromAttributesImpl::from(options).print(out);
}

syntax::TokenStream FromAttributesImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident("__di"));
  return out;
}

syntax::Path FromAttributesImpl::trait_path() const { return fixed_path("::tavelin::FromAttributes"); }
syntax::Path FromAttributesImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void FromAttributesImpl::print(syntax::TokenStream& out) const {
  // This case has to return before the tuple refusal below, since a newtype is a tuple too.
  if (base_.data.is_struct() && base_.data.struct_fields().is_newtype()) {
    static const quote::Template delegate(R"(
      fn from_attributes(__di: &[::tavelin::export::syn::Attribute]) -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(#ident(::tavelin::FromAttributes::from_attributes(__di)?)) #post_transform
      }
    )");
    // The inner `?` returns a failure at once, and the value is put back into `Ok`, so the post
    // transform follows a successfully built receiver.
    wrap(delegate.tokens({{"ident", *base_.ident}, {"post_transform", base_.post_transform_call()}}), out);
    return;
  }
  refuse_tuple_fields(base_, "Multi-field tuples are not supported");

  syntax::TokenStream receiver_inits;
  if (auto attrs = forward_attrs_.as_initializer()) attrs->print(receiver_inits);
  static const quote::Template input_type("&[::tavelin::export::syn::Attribute]");
  syntax::TokenStream literal_type;
  base_.ident->print(literal_type);
  // The empty braces leave out the extra check that the derive-input generator puts in this
  // position. The order of the values matters, as they are matched to the members by position.
  wrap(common_body(base_, CommonBody{"from_attributes", param_name(), input_type.tokens(), extractor(), {},
                                     base_.fallback_decl(), std::move(literal_type), std::move(receiver_inits)}),
       out);
}

}  // namespace tavelin::codegen
