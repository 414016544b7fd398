/*
 * Prints the `FromField` impl, which builds a receiver from one field of the user's type. Printing
 * refuses tuple receivers, collects initializers for the values copied from the field, and passes
 * them with the attribute extractor and the default declaration to the common body. The parameter
 * name `__field` is also written out in the initializer templates, so the two must change
 * together.
 */
#include "codegen/from_field_impl.h"

#include "codegen/paths.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

FromFieldImpl FromFieldImpl::from(const options::FromFieldOptions& options) {
  FromFieldImpl r;
  r.ident = slot(options.base.ident);
  r.vis = slot(options.vis);
  r.ty = slot(options.ty);
  r.base_ = TraitImpl::from(options.base.container);
  r.attr_names_ = &options.base.attr_names;
  r.forward_attrs_ = as_forward_attrs(options.base);
  r.from_ident = options.base.from_ident;
  return r;
}

void print(const options::FromFieldOptions& options, syntax::TokenStream& out) { FromFieldImpl::from(options).print(out); }

syntax::TokenStream FromFieldImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident("__field"));
  return out;
}

syntax::Path FromFieldImpl::trait_path() const { return fixed_path("::tavelin::FromField"); }
syntax::Path FromFieldImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void FromFieldImpl::print(syntax::TokenStream& out) const {
  // There is no newtype shortcut as in the derive-input generator, so no delegating body is ever
  // printed here.
  refuse_tuple_fields(base_, "Tuple structs are not supported");
  // The generated function only borrows the field, hence the clones. In syn a field's ident is an
  // `Option`, so a receiver reading a tuple field gets `None` here.
  static const quote::Template ident_init("::tavelin::export::Clone::clone(&__field.ident)");
  static const quote::Template ty_init("::tavelin::export::Clone::clone(&__field.ty)");
  static const quote::Template vis_init("::tavelin::export::Clone::clone(&__field.vis)");
  syntax::TokenStream inits;
  print_receiver_init(inits, ident, ident_init.tokens());
  print_receiver_init(inits, ty, ty_init.tokens());
  print_receiver_init(inits, vis, vis_init.tokens());
  if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);

  static const quote::Template input_type("&::tavelin::export::syn::Field");
  static const quote::Template self_type("Self");
  syntax::TokenStream param = param_name();
  // A field has no shape check, so that position stays empty. The struct literal is written with
  // `Self` instead of the receiver's name.
  wrap(common_body(base_, CommonBody{"from_field", param, input_type.tokens(), extractor(), {},
                                     default_declaration(base_, from_ident, param), self_type.tokens(),
                                     std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
