/*
 * Prints the parts of the generated code that carry forwarded attributes to the receiver's attrs
 * field. They share two generated locals: the declaration creates `__fwd_attrs` and the field's
 * own local, the match arms push onto the first, the populator turns it into the second, and the
 * initializer unwraps that. The generated code needs them in this order. Without an attrs field
 * the optional parts are absent, while the match arms still print a catch-all.
 */
#include "codegen/forward_attrs.h"

#include <string>
#include <vector>

#include "codegen/field.h"
#include "codegen/paths.h"
#include "error/panic.h"
#include "options/core.h"
#include "options/forward_attrs.h"
#include "quote/quote.h"

namespace tavelin::codegen {

ForwardAttrs as_forward_attrs(const options::OuterFrom& outer) {
  ForwardAttrs f;
  f.field = outer.attrs ? &*outer.attrs : nullptr;
  f.filter = outer.forward_attrs ? &*outer.forward_attrs : nullptr;
  return f;
}

bool ForwardAttrs::will_forward_any() const {
  // A missing filter and an empty one count the same. With a field but no filter, the declaration
  // and populator are still printed, so the field receives an empty list.
  if (!filter || filter->is_empty()) return false;
  return field != nullptr;
}

std::optional<attrs_field::Declaration> ForwardAttrs::as_declaration() const {
  if (!field) return std::nullopt;
  return attrs_field::Declaration(*field);
}

std::optional<ValuePopulator> ForwardAttrs::as_value_populator() const {
  if (!field) return std::nullopt;
  return ValuePopulator(*field);
}

std::optional<attrs_field::Initializer> ForwardAttrs::as_initializer() const {
  if (!field) return std::nullopt;
  return attrs_field::Initializer(*field);
}

// The result points back to this object, which must stay alive until the arms are printed.
MatchArms ForwardAttrs::as_match_arms() const { return MatchArms(*this); }

namespace attrs_field {

void Declaration::print(syntax::TokenStream& out) const {
  // The element type is left as `_` because a `with` function may produce something other than the
  // attribute list.
  static constinit const quote::StaticTemplate t(R"(
    let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
    let mut #attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
  )");
  t.print(out, {{"attrs", local_for(field_->ident)}});
}

void Initializer::print(syntax::TokenStream& out) const {
  // The left name is the receiver's field, the right one the generated local. The `expect` relies
  // on the generated code having returned on gathered errors before the struct literal is built.
  static constinit const quote::StaticTemplate t("#attrs: #local.expect(\"Errors were already checked\"),");
  t.print(out, {{"attrs", field_->ident}, {"local", local_for(field_->ident)}});
}

}  // namespace attrs_field

void ValuePopulator::print(syntax::TokenStream& out) const {
  if (!field_->with) {
    static constinit const quote::StaticTemplate t("#attrs = ::tavelin::export::Some(__fwd_attrs);");
    t.print(out, {{"attrs", local_for(field_->ident)}});
    return;
  }
  // The call sits at the user's function, where a type mismatch shows.
  static constinit const quote::StaticTemplate handled("__errors.handle(#with(__fwd_attrs))");
  // The call is printed into its own stream so that only its tokens take the span of the user's
  // path, not the assignment around it.
  syntax::TokenStream call;
  handled.print_at(call, first_span(*field_->with), {{"with", *field_->with}});
  static constinit const quote::StaticTemplate t("#attrs = #call;");
  t.print(out, {{"attrs", local_for(field_->ident)}, {"call", call}});
}

void MatchArms::print(syntax::TokenStream& out) const {
  if (!forward_->will_forward_any()) {
    static constinit const quote::StaticTemplate skip("_ => {}");
    skip.print(out);
    return;
  }
  // will_forward_any() is true only with a filter, so this guards the dereference below should
  // that condition change.
  if (!forward_->filter) panic("Can only forward attributes if filter is defined");
  const util::PathList* only = forward_->filter->only();
  // A null list from a non-empty filter means that every attribute reaching this arm is kept.
  if (!only) {
    static constinit const quote::StaticTemplate all("_ => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr))");
    all.print(out);
    return;
  }
  // The names share one arm, joined by `|`, and the closing `_ => {}` drops the other attributes
  // and keeps the match exhaustive.
  static constinit const quote::StaticTemplate named(
      "#(#names)|* => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr)), _ => {}");
  named.print(out, {{"names", only->to_strings()}});
}

}  // namespace tavelin::codegen
