/*
 * Prints the `FromTypeParam` impl, which builds a receiver from one generic type parameter. Like
 * the field generator it refuses tuple receivers, gathers initializers for the values taken from
 * the parameter, and hands them to the common body together with the attribute extractor. The
 * templates spell out `__type_param`, which must match the name that param_name() gives the
 * function's argument.
 */
#include "codegen/from_type_param_impl.h"

#include "codegen/paths.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

FromTypeParamImpl FromTypeParamImpl::from(const options::FromTypeParamOptions& options) {
  FromTypeParamImpl r;
  r.base_ = TraitImpl::from(options.base.container);
  r.ident = slot(options.base.ident);
  r.bounds = slot(options.bounds);
  r.default_ = slot(options.default_);
  r.attr_names_ = &options.base.attr_names;
  r.forward_attrs_ = as_forward_attrs(options.base);
  r.from_ident = options.base.from_ident;
  return r;
}

void print(const options::FromTypeParamOptions& options, syntax::TokenStream& out) {
  FromTypeParamImpl::from(options).print(out);
}

syntax::TokenStream FromTypeParamImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident("__type_param"));
  return out;
}

syntax::Path FromTypeParamImpl::trait_path() const { return fixed_path("::tavelin::FromTypeParam"); }
syntax::Path FromTypeParamImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void FromTypeParamImpl::print(syntax::TokenStream& out) const {
  // The refusal runs before any token is printed, and no newtype delegation is offered.
  refuse_tuple_fields(base_, "Tuple structs are not supported");
  static const quote::Template ident_init("::tavelin::export::Clone::clone(&__type_param.ident)");
  // syn keeps bounds as a punctuated list. Iterating over a clone yields the bounds without their
  // `+`, so `T: Clone + Send` becomes a vector of two elements.
  static const quote::Template bounds_init(R"(
    ::tavelin::export::Iterator::collect::<::tavelin::export::Vec<_>>(
      ::tavelin::export::IntoIterator::into_iter(::tavelin::export::Clone::clone(&__type_param.bounds)))
  )");
  // The syntax tree keeps the `=` with the default type.
  static const quote::Template default_init(
      "__type_param.default.as_ref().map(|(_, ty)| ::tavelin::export::Clone::clone(ty))");
  syntax::TokenStream inits;
  print_receiver_init(inits, ident, ident_init.tokens());
  print_receiver_init(inits, bounds, bounds_init.tokens());
  // `T = u32` gives `Some` of the type `u32`, and a parameter without a default gives `None`.
  print_receiver_init(inits, default_, default_init.tokens());
  // The attrs entry brings its own trailing comma and is left out when the receiver has no such
  // field.
  if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);

  static const quote::Template input_type("&::tavelin::export::syn::TypeParam");
  static const quote::Template self_type("Self");
  syntax::TokenStream param = param_name();
  // `param` names the function's argument and is also given to the default declaration, so it is
  // copied here, while the finished initializers are moved.
  wrap(common_body(base_, CommonBody{"from_type_param", param, input_type.tokens(), extractor(), {},
                                     default_declaration(base_, from_ident, param), self_type.tokens(),
                                     std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
