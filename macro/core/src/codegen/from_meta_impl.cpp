/*
 * Prints the `FromMeta` impl, choosing the generated functions by the receiver's shape. An enum
 * gets a list, a string and a word reader, each matching variants in its own way; a struct gets a
 * single function that depends on its style. The named-struct reader is put together from the
 * pieces of the shared base, which communicate through generated locals, so their order in the
 * template matters. The chosen body is printed inside the common impl wrapper.
 */
#include "codegen/from_meta_impl.h"

#include <vector>

#include "codegen/paths.h"
#include "error/panic.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

namespace {

void print_enum(const TraitImpl& base, syntax::TokenStream& body) {
  const std::vector<Variant>& variants = base.data.variants();

  syntax::TokenStream unknown_variant;
  // With no variants there is nothing to offer, so the error without alternatives is used.
  if (variants.empty()) {
    static constinit const quote::StaticTemplate plain("unknown_field(__other)");
    plain.print(unknown_variant);
  } else {
    // Skipped variants are offered too.
    static constinit const quote::StaticTemplate with_alts("unknown_field_with_alts(__other, &[#(#names),*])");
    // The names are printed as string literals: variants named `one` and `two` give `&["one",
    // "two"]`.
    with_alts.print(unknown_variant,
                    {{"names", quote::each(variants, [](const Variant& v) { return quote::str(v.as_name()); })}});
  }
  // Exactly one item is accepted: none gives too_few_items(1), two or more give too_many_items(1).
  // The length match also keeps the index `__outer[0]` in bounds. The variant arms must precede
  // `__other`, which matches any name.
  static constinit const quote::StaticTemplate from_list(R"(
    fn from_list(__outer: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
      match __outer.len() {
        0 => ::tavelin::export::Err(::tavelin::Error::too_few_items(1)),
        1 => {
          if let ::tavelin::export::NestedMeta::Meta(ref __nested) = __outer[0] {
            match ::tavelin::util::path_to_string(__nested.path()).as_str() {
              #(#variant_arms)*
              __other => ::tavelin::export::Err(::tavelin::Error::#unknown_variant.with_span(__nested))
            }
          } else {
            ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal"))
          }
        }
        _ => ::tavelin::export::Err(::tavelin::Error::too_many_items(1)),
      }
    }
  )");
  // Here each variant prints itself as its list arm; the string reader below asks the same
  // variants for their unit arm instead.
  from_list.print(body, {{"variant_arms", variants}, {"unknown_variant", unknown_variant}});

  static constinit const quote::StaticTemplate from_string(R"(
    fn from_string(lit: &str) -> ::tavelin::Result<Self> {
      match lit {
        #(#string_arms)*
        __other => ::tavelin::export::Err(::tavelin::Error::unknown_value(__other))
      }
    }
  )");
  from_string.print(body,
                    {{"string_arms", quote::each(variants, [](const Variant& v) { return v.as_unit_match_arm(); })}});

  syntax::TokenStream word_body;
  const Variant* word = nullptr;
  // The first variant marked as the word is taken, and later marks are ignored.
  for (const Variant& v : variants) {
    if (v.word) {
      word = &v;
      break;
    }
  }
  if (word) {
    // For a type `Mode` with the marked variant `Fast` this prints `Ok(Mode::Fast)`, with `Ok`
    // spelled by its full path.
    static constinit const quote::StaticTemplate ok("::tavelin::export::Ok(#ty_ident::#variant)");
    ok.print(word_body, {{"ty_ident", *word->ty_ident}, {"variant", *word->variant_ident}});
  } else {
    // The function is printed even without a marked variant, so a bare word then gives an
    // unsupported-format error from this impl.
    static constinit const quote::StaticTemplate refused(
        "::tavelin::export::Err(::tavelin::Error::unsupported_format(\"word\"))");
    refused.print(word_body);
  }
  static constinit const quote::StaticTemplate from_word("fn from_word() -> ::tavelin::Result<Self> { #word_body }");
  from_word.print(body, {{"word_body", word_body}});
}

void print_struct(const TraitImpl& base, syntax::TokenStream& body) {
  const ast::Fields<Field>& fields = base.data.struct_fields();
  switch (fields.style.value()) {
    case ast::Style::Unit: {
      // A unit struct holds no data, so the bare word is enough to build it.
      static constinit const quote::StaticTemplate t(
          "fn from_word() -> ::tavelin::Result<Self> { ::tavelin::export::Ok(#ident) }");
      t.print(body, {{"ident", *base.ident}});
      return;
    }
    case ast::Style::Struct: {
      static constinit const quote::StaticTemplate t(R"(
        fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
          #local_declarations
          #declare_errors
          #core_loop
          #require_fields
          #check_errors
          #fallback_decl
          ::tavelin::export::Ok(Self { #inits }) #post_transform
        }
      )");
      // The locals and `__errors` must exist before the loop fills them. Presence can only be
      // judged once the loop has seen all items, and the error check comes after that so missing
      // fields are reported along with bad items. The literal is built last, when the fields are
      // known to have been checked.
      t.print(body, {{"local_declarations", base.local_declarations()},
                     {"declare_errors", base.declare_errors()},
                     {"core_loop", base.core_loop()},
                     {"require_fields", base.require_fields()},
                     {"check_errors", base.check_errors()},
                     {"fallback_decl", base.fallback_decl()},
                     {"inits", base.initializers()},
                     {"post_transform", base.post_transform_call()}});
      return;
    }
    case ast::Style::Tuple: {
      // A tuple struct without fields has length 0 and panics here too; only a single field goes
      // on.
      if (fields.len() != 1) panic("Multi-field tuples are not supported");
      // The name of a tuple struct is also its constructor function, so `.map(#ident)` wraps the
      // inner value. An inner error is given the item's span on the way out.
      static constinit const quote::StaticTemplate t(R"(
        fn from_meta(__item: &::tavelin::export::syn::Meta) -> ::tavelin::Result<Self> {
          ::tavelin::FromMeta::from_meta(__item).map_err(|e| e.with_span(&__item)).map(#ident)
        }
      )");
      t.print(body, {{"ident", *base.ident}});
      return;
    }
  }
}

}  // namespace

FromMetaImpl FromMetaImpl::from(const options::FromMetaOptions& options) {
  // The first, empty braces initialize the OuterFromImpl base class and the second value fills
  // base_.
  return FromMetaImpl{{}, TraitImpl::from(options.base)};
}

void print(const options::FromMetaOptions& options, syntax::TokenStream& out) {
  FromMetaImpl::from(options).print(out);
}

syntax::Path FromMetaImpl::trait_path() const { return fixed_path("::tavelin::FromMeta"); }

void FromMetaImpl::print(syntax::TokenStream& out) const {
  wrap(quote::Piece([this](syntax::TokenStream& body) {
         if (base_.data.is_enum()) {
           print_enum(base_, body);
         } else {
           print_struct(base_, body);
         }
       }),
       out);
}

}  // namespace tavelin::codegen
