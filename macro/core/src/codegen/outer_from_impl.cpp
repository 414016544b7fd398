#include "codegen/outer_from_impl.h"

#include "quote/quote.h"

namespace tavelin::codegen {

void print_impl(const TraitImpl& base, const syntax::Path& trait_path, const syntax::Path& bound,
                const quote::Value& body, syntax::TokenStream& out) {
  // A `bound` the user wrote replaces the inferred bounds, so that it can also
  // drop one that a field read through `with` does not need.
  syntax::Generics generics = base.bound ? add_where_predicates(*base.generics, *base.bound)
                                         : compute_impl_bounds(bound, *base.generics, base.used_type_params());
  syntax::SplitGenerics split = generics.split_for_impl();
  // The conversions pass `&__inner` where `__inner` would do, at the span of
  // the field's type: without the second allow, clippy would point at the
  // user's field.
  static constinit const quote::StaticTemplate t(R"(
    #[automatically_derived]
    #[allow(clippy::manual_unwrap_or_default)]
    #[allow(clippy::needless_borrows_for_generic_args)]
    impl #impl_generics #trait_path for #ident #ty_generics #where_clause {
      #body
    }
  )");
  t.print(out, {{"impl_generics", split.impl_generics},
                {"trait_path", trait_path},
                {"ident", *base.ident},
                {"ty_generics", split.ty_generics},
                {"where_clause", split.where_clause},
                {"body", body}});
}

}  // namespace tavelin::codegen
