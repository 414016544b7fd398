/*
 * Prints the `FromDeriveInput` impl, which builds a receiver from a whole derive input. A newtype
 * delegates to its inner type; otherwise the common body is filled with an optional shape check,
 * the attribute extractor and initializers for the receiver fields taken straight from the input.
 * The generator only points into the options for the attribute names, the forwarding settings and
 * the shape rules, so printing must happen while they are alive.
 */
#include "codegen/from_derive_input_impl.h"

#include "codegen/paths.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

FromDeriveInputImpl FromDeriveInputImpl::from(const options::FdiOptions& options) {
  FromDeriveInputImpl r;
  r.base_ = TraitImpl::from(options.base.container);
  r.attr_names_ = &options.base.attr_names;
  r.from_ident = options.base.from_ident;
  r.ident = slot(options.base.ident);
  r.vis = slot(options.vis);
  r.data = slot(options.data);
  r.generics = slot(options.generics);
  r.forward_attrs_ = as_forward_attrs(options.base);
  // Null means that no shape rules were given, and print() then leaves the check out.
  r.supports = options.supports ? &*options.supports : nullptr;
  return r;
}

void print(const options::FdiOptions& options, syntax::TokenStream& out) { FromDeriveInputImpl::from(options).print(out); }

syntax::TokenStream FromDeriveInputImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident("__di"));
  return out;
}

syntax::Path FromDeriveInputImpl::trait_path() const { return fixed_path("::tavelin::FromDeriveInput"); }
syntax::Path FromDeriveInputImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void FromDeriveInputImpl::print(syntax::TokenStream& out) const {
  std::optional<syntax::TokenStream> post_transform = base_.post_transform_call();
  // The inner type sees the whole input here, so the shape check, the receiver fields and the
  // attribute forwarding of this generator are not printed for a newtype.
  if (base_.data.is_struct() && base_.data.struct_fields().is_newtype()) {
    static const quote::Template delegate(R"(
      fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(#ident(::tavelin::FromDeriveInput::from_derive_input(__di)?)) #post_transform
      }
    )");
    wrap(delegate.tokens({{"ident", *base_.ident}, {"post_transform", post_transform}}), out);
    return;
  }
  refuse_tuple_fields(base_, "Multi-field tuples are not supported");

  syntax::TokenStream supports_check;
  if (supports) {
    // The validator's tokens come first because the call after them uses `__validate_body`. Its
    // result goes through `__errors`, so this text needs that local in scope and does not itself
    // return on a wrong shape.
    static const quote::Template validate("#validator __errors.handle(__validate_body(&__di.data));");
    validate.print(supports_check, {{"validator", *supports}});
  }
  static const quote::Template ident_init("::tavelin::export::Clone::clone(&__di.ident)");
  static const quote::Template generics_init("::tavelin::FromGenerics::from_generics(&__di.generics)?");
  static const quote::Template vis_init("::tavelin::export::Clone::clone(&__di.vis)");
  static const quote::Template data_init("::tavelin::ast::Data::try_from(&__di.data)?");
  // These become entries of one struct literal, which Rust evaluates in written order. The
  // generics and data values end in `?` and return at once: if a receiver asks for both and both
  // conversions fail, the generics error is the one returned.
  syntax::TokenStream inits;
  print_receiver_init(inits, ident, ident_init.tokens());
  print_receiver_init(inits, generics, generics_init.tokens());
  print_receiver_init(inits, vis, vis_init.tokens());
  if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);
  print_receiver_init(inits, data, data_init.tokens());

  static const quote::Template input_type("&::tavelin::export::syn::DeriveInput");
  syntax::TokenStream param = param_name();
  syntax::TokenStream literal_type;
  base_.ident->print(literal_type);
  // `param` is copied rather than moved because two arguments of this call read it; the streams
  // used once are moved.
  wrap(common_body(base_, CommonBody{"from_derive_input", param, input_type.tokens(), extractor(),
                                     std::move(supports_check), default_declaration(base_, from_ident, param),
                                     std::move(literal_type), std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
