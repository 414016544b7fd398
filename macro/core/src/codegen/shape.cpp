/*
 * Prints the Rust code that checks shapes for `supports(...)`: an expression building the set of
 * accepted shapes, and a function testing a whole declaration. `BodyValidator` embeds two sets
 * printed by `ShapeSet`, one for structs and one for enum variants. Nothing is checked while
 * printing; the input is tested when the generated code runs.
 */
#include "codegen/shape.h"

#include <cstddef>
#include <span>

#include "quote/quote.h"

namespace tavelin::codegen {

template <>
void ShapeSet::print(syntax::TokenStream& out) const {
  const options::DataShape& shape = *value_;
  static constinit const quote::StaticTemplate kNamed("::tavelin::util::Shape::Named");
  static constinit const quote::StaticTemplate kTuple("::tavelin::util::Shape::Tuple");
  static constinit const quote::StaticTemplate kNewtype("::tavelin::util::Shape::Newtype");
  static constinit const quote::StaticTemplate kUnit("::tavelin::util::Shape::Unit");
  static constinit const quote::StaticTemplate kSet(
      "::tavelin::util::ShapeSet::new(::tavelin::export::vec![#(#shapes),*])");
  // At most four, in place: no vector of template pointers for this alone.
  const quote::StaticTemplate* chosen[4];
  size_t n = 0;
  // `any` selects all four whatever the other flags say. With only `named` and `unit` set, `n`
  // ends at 2 and the list is Named, Unit; with no flag set the list is an empty `vec![]`.
  if (shape.any || shape.named) chosen[n++] = &kNamed;
  if (shape.any || shape.tuple) chosen[n++] = &kTuple;
  if (shape.any || shape.newtype) chosen[n++] = &kNewtype;
  if (shape.any || shape.unit) chosen[n++] = &kUnit;
  // Covers just the `n` entries written above, since the rest of `chosen` is uninitialized.
  const std::span<const quote::StaticTemplate* const> shapes(chosen, n);
  kSet.print(out, {{"shapes", shapes}});
}

template <>
void BodyValidator::print(syntax::TokenStream& out) const {
  const options::DeriveInputShapeSet& set = *value_;
  // Has the same name and signature as the checking version, so the calling code need not know
  // which was printed. It accepts unions too, which the other version refuses.
  static constinit const quote::StaticTemplate kAny(R"(
    #[allow(unused_variables)]
    fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
      ::tavelin::export::Ok(())
    }
  )");
  // An empty set means that the whole kind is refused: with only struct shapes accepted, an enum
  // gets an error naming "enum" and the struct shapes expected instead. Variants are checked
  // through an accumulator, so one bad variant does not hide the errors of those after it. A
  // struct has a single body, so its check is returned directly.
  static constinit const quote::StaticTemplate kCheck(R"(
    #[allow(unused_variables)]
    fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
      {
        let struct_check = #struct_values;
        let enum_check = #enum_values;
        match *__body {
          ::tavelin::export::syn::Data::Enum(ref data) => {
            if enum_check.is_empty() {
              return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected(
                "enum", &::tavelin::export::format!("struct with {}", struct_check)));
            }
            let mut variant_errors = ::tavelin::Error::accumulator();
            for variant in &data.variants {
              variant_errors.handle(enum_check.check(variant));
            }
            variant_errors.finish()
          }
          ::tavelin::export::syn::Data::Struct(ref struct_data) => {
            if struct_check.is_empty() {
              return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected(
                "struct", &::tavelin::export::format!("enum with {}", enum_check)));
            }
            struct_check.check(struct_data)
          }
          ::tavelin::export::syn::Data::Union(ref __union) => ::tavelin::export::Err(
            ::tavelin::Error::custom("Unions are not supported").with_span(&__union.union_token)),
        }
      }
    }
  )");
  if (set.any) {
    kAny.print(out);
  } else {
    kCheck.print(out, {{"struct_values", ShapeSet(set.struct_values)}, {"enum_values", ShapeSet(set.enum_values)}});
  }
}

}  // namespace tavelin::codegen
