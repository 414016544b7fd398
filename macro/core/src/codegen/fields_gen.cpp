#include "codegen/fields_gen.h"

#include <vector>

#include "error/panic.h"
#include "quote/quote.h"

namespace tavelin::codegen {

namespace {

std::vector<const std::string*> names_of(const ast::Fields<Field>& fields) {
  std::vector<const std::string*> names;
  for (const Field& f : fields) {
    if (const std::string* name = f.as_name()) names.push_back(name);
  }
  return names;
}

}  // namespace

void print_require_fields(const ast::Fields<Field>& fields, syntax::TokenStream& out) {
  for (const Field& f : fields) {
    if (f.flatten) {
      f.as_flatten_initializer(names_of(fields)).print(out);
      break;
    }
  }
  for (const Field& f : fields) f.as_presence_check().print(out);
}

syntax::TokenStream FieldsGen::declarations() const {
  if (!fields_->is_struct()) panic("FieldsGen doesn't support tuples yet");
  syntax::TokenStream out;
  for (const Field& f : *fields_) f.as_declaration().print(out);
  return out;
}

syntax::TokenStream FieldsGen::core_loop() const {
  bool flattened = false;
  for (const Field& f : *fields_) flattened = flattened || f.flatten;

  syntax::TokenStream unknown;
  if (flattened) {
    // The whole item, value or list included, goes to the flattened field,
    // whose own conversion decides what it accepts.
    static const quote::Template gather(
        "__flatten.push(::tavelin::ast::NestedMeta::Meta(::tavelin::export::Clone::clone(__inner)));");
    gather.print(unknown);
  } else if (!allow_unknown_fields_) {
    std::vector<const std::string*> names = names_of(*fields_);
    syntax::TokenStream error;
    if (names.empty()) {
      static const quote::Template plain("unknown_field(__other)");
      plain.print(error);
    } else {
      static const quote::Template with_alts("unknown_field_with_alts(__other, &[#(#names),*])");
      with_alts.print(error, {{"names", names}});
    }
    static const quote::Template push("__errors.push(::tavelin::Error::#error.with_span(__inner));");
    push.print(unknown, {{"error", error}});
  }

  syntax::TokenStream arms;
  for (const Field& f : *fields_) f.as_match().print(arms);

  static const quote::Template t(R"(
    for __item in __items {
      match *__item {
        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
          let __name = ::tavelin::util::path_to_string(__inner.path());
          match __name.as_str() {
            #arms
            __other => { #unknown }
          }
        }
        ::tavelin::export::NestedMeta::Lit(ref __inner) => {
          __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
        }
      }
    }
  )");
  syntax::TokenStream out;
  t.print(out, {{"arms", arms}, {"unknown", unknown}});
  return out;
}

syntax::TokenStream FieldsGen::require_fields() const {
  if (!fields_->is_struct()) panic("FieldsGen doesn't support tuples for requirement checks");
  syntax::TokenStream out;
  print_require_fields(*fields_, out);
  return out;
}

syntax::TokenStream FieldsGen::initializers() const {
  static const quote::Template t("#(#inits),*");
  syntax::TokenStream out;
  t.print(out, {{"inits", quote::each(fields_->fields, [](const Field& f) { return f.as_initializer(); })}});
  return out;
}

}  // namespace tavelin::codegen
