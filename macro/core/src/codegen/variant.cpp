/*
 * Converts an enum variant from the options to generator form and prints the match arms that read
 * it. The unit arm handles a variant given by name alone, the data arm one given with a nested
 * meta item; `Variant::print` chooses between them by the variant's shape. Arms match on the name
 * used in attributes and evaluate to the built variant or an error. A skipped variant prints no
 * arm, so its name is left to whatever else the surrounding match holds.
 */
#include "codegen/variant.h"

#include "codegen/errors.h"
#include "codegen/fields_gen.h"
#include "error/panic.h"
#include "options/input_field.h"
#include "quote/quote.h"

namespace tavelin::codegen {

Variant as_codegen_variant(const options::InputVariant& variant, const syntax::Ident& enum_ident) {
  Variant v;
  v.variant_ident = &variant.ident;
  // A name set in the options wins; without one, a variant `Circle` is matched as "Circle".
  v.name_in_attr = variant.attr_name ? *variant.attr_name : variant.ident.text();
  v.data = as_codegen_fields(variant.data);
  v.skip = variant.skip.value_or(false);
  // The first `*` opens the optional and the second reads the flag inside, so an absent `word` and
  // one set to false both give false.
  v.word = variant.word && **variant.word;
  v.allow_unknown_fields = variant.allow_unknown_fields.value_or(false);
  v.ty_ident = &enum_ident;
  return v;
}

UnitMatchArm Variant::as_unit_match_arm() const { return UnitMatchArm(*this); }
DataMatchArm Variant::as_data_match_arm() const { return DataMatchArm(*this); }

void Variant::print(syntax::TokenStream& out) const {
  if (data.is_unit()) {
    as_unit_match_arm().print(out);
  } else {
    as_data_match_arm().print(out);
  }
}

void UnitMatchArm::print(syntax::TokenStream& out) const {
  const Variant& v = *variant_;
  if (v.skip) return;
  quote::Str name = quote::str(v.name_in_attr);
  if (v.data.is_unit()) {
    static constinit const quote::StaticTemplate unit("#name => ::tavelin::export::Ok(#ty_ident::#variant),");
    unit.print(out, {{"name", name}, {"ty_ident", *v.ty_ident}, {"variant", *v.variant_ident}});
    return;
  }
  // The name alone suffices for a newtype variant only if the inner type's `from_none()` supplies
  // a value; otherwise the generated arm reports an unsupported literal.
  if (v.data.is_newtype()) {
    // Guards the `front()` below, which is undefined on an empty list.
    if (v.data.fields.empty()) panic("Newtype should have exactly one field");
    static constinit const quote::StaticTemplate newtype(R"(
      #name => {
        match <#field_type as ::tavelin::FromMeta>::from_none() {
          ::tavelin::export::Some(__value) => ::tavelin::export::Ok(#ty_ident::#variant(__value)),
          ::tavelin::export::None => ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal")),
        }
      }
    )");
    newtype.print(out, {{"name", name},
                        {"field_type", *v.data.fields.front().ty},
                        {"ty_ident", *v.ty_ident},
                        {"variant", *v.variant_ident}});
    return;
  }
  // The remaining shapes need data, so giving just the name is an error in the generated code.
  static constinit const quote::StaticTemplate other(
      "#name => ::tavelin::export::Err(::tavelin::Error::unsupported_format(\"literal\")),");
  other.print(out, {{"name", name}});
}

void DataMatchArm::print(syntax::TokenStream& out) const {
  const Variant& v = *variant_;
  if (v.skip) return;
  quote::Str name = quote::str(v.name_in_attr);
  if (v.data.is_struct()) {
    FieldsGen fields(v.data, v.allow_unknown_fields);
    // The order matters: the error declaration precedes the loop and presence checks, and the
    // error check precedes the literal that uses the declared fields. The second `__items` borrows
    // the first, which stays alive although its name is shadowed.
    static constinit const quote::StaticTemplate named(R"(
      #name => {
        if let ::tavelin::export::syn::Meta::List(ref __data) = *__nested {
          let __items = ::tavelin::export::NestedMeta::parse_args(__data)?;
          let __items = &__items;
          #declare_errors
          #declarations
          #core_loop
          #require_fields
          #check_errors
          ::tavelin::export::Ok(#ty_ident::#variant { #initializers })
        } else {
          ::tavelin::export::Err(::tavelin::Error::unsupported_format("non-list"))
        }
      }
    )");
    named.print(out, {{"name", name},
                      {"declare_errors", ErrorDeclaration()},
                      {"declarations", fields.declarations()},
                      {"core_loop", fields.core_loop()},
                      {"require_fields", fields.require_fields()},
                      {"check_errors", ErrorCheck::with_location(v.name_in_attr)},
                      {"ty_ident", *v.ty_ident},
                      {"variant", *v.variant_ident},
                      {"initializers", fields.initializers()}});
    return;
  }
  if (v.data.is_newtype()) {
    // The constructor's field decides which `FromMeta` is used, so the inner type is not spelled
    // out. An error from it is given the variant's name as its location.
    static constinit const quote::StaticTemplate newtype(R"(
      #name => {
        ::tavelin::export::Ok(#ty_ident::#variant(
          ::tavelin::FromMeta::from_meta(__nested).map_err(|e| e.at(#name))?
        ))
      }
    )");
    newtype.print(out, {{"name", name}, {"ty_ident", *v.ty_ident}, {"variant", *v.variant_ident}});
    return;
  }
  // A skipped tuple variant returned at the top, so only one that should be read stops the derive
  // here.
  panic("Match arms aren't supported for tuple variants yet");
}

}  // namespace tavelin::codegen
