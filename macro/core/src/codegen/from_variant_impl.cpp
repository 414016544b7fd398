/*
 * Generates the `::tavelin::FromVariant` impl for a receiver. `from` fills a record with pointers
 * into the options, which therefore have to live until printing ends. `print` then builds what is
 * particular to variants (the shape check, the initializers of the reserved fields, the parameter
 * and its type), passes it to `common_body` together with the shared base, and lets `wrap` put the
 * impl header around the result.
 */
#include "codegen/from_variant_impl.h"

#include "codegen/paths.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

FromVariantImpl FromVariantImpl::from(const options::FromVariantOptions& options) {
  FromVariantImpl r;
  r.base_ = TraitImpl::from(options.base.container);
  r.ident = slot(options.base.ident);
  r.discriminant = slot(options.discriminant);
  r.fields = slot(options.fields);
  r.attr_names_ = &options.base.attr_names;
  r.forward_attrs_ = as_forward_attrs(options.base);
  r.from_ident = options.base.from_ident;
  // Null when no `supports(...)` was given, and `print` then leaves the shape check empty.
  r.supports = options.supports ? &*options.supports : nullptr;
  return r;
}

void print(const options::FromVariantOptions& options, syntax::TokenStream& out) {
  FromVariantImpl::from(options).print(out);
}

syntax::TokenStream FromVariantImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident("__variant"));
  return out;
}

syntax::Path FromVariantImpl::trait_path() const { return fixed_path("::tavelin::FromVariant"); }
// Hides the default of `OuterFromImpl`, which would bound type parameters by `FromVariant` itself.
syntax::Path FromVariantImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void FromVariantImpl::print(syntax::TokenStream& out) const {
  refuse_tuple_fields(base_, "Tuple structs are not supported");
  syntax::TokenStream supports_check;
  if (supports) {
    static const quote::Template check("__errors.handle(#shape_set.check(&__variant.fields));");
    check.print(supports_check, {{"shape_set", *supports}});
  }
  static const quote::Template ident_init("::tavelin::export::Clone::clone(&__variant.ident)");
  static const quote::Template discriminant_init(
      "__variant.discriminant.as_ref().map(|(_, expr)| ::tavelin::export::Clone::clone(expr))");
  // The `?` leaves the generated function at once when the fields do not convert, whereas an error
  // of the shape check goes through `__errors.handle`.
  static const quote::Template fields_init("::tavelin::ast::Fields::try_from(&__variant.fields)?");
  syntax::TokenStream inits;
  print_receiver_init(inits, ident, ident_init.tokens());
  print_receiver_init(inits, discriminant, discriminant_init.tokens());
  if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);
  print_receiver_init(inits, fields, fields_init.tokens());

  static const quote::Template input_type("&::tavelin::export::syn::Variant");
  static const quote::Template self_type("Self");
  syntax::TokenStream param = param_name();
  wrap(common_body(base_, CommonBody{"from_variant", param, input_type.tokens(), extractor(),
                                     std::move(supports_check), default_declaration(base_, from_ident, param),
                                     self_type.tokens(), std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
