/*
 * Prints the Rust code that reads nested meta items into one local per field. The pieces are lazy:
 * they hold on to the field list and produce tokens only when a template prints them. The
 * generated parts lean on each other through the field locals and `__errors`, so they belong in
 * the order declarations, loop, presence checks, initializers. Inside the loop, an item with an
 * unknown name is gathered for a flattened field, reported as an error, or dropped.
 */
#include "codegen/fields_gen.h"

#include "error/panic.h"
#include "quote/quote.h"

namespace tavelin::codegen {

namespace {

// The names offered for an unknown field, comma-separated as a list literal
// holds them (the commas as a template's separator prints them), rather than
// a vector of the name tokens.
syntax::TokenStream names_of(const ast::Fields<Field>& fields) {
  // The comma goes in front of a name, and only when one is already there. With three fields where
  // the middle one has no name, the result is `a, c`, without a doubled or trailing comma.
  syntax::TokenStream names;
  for (const Field& f : fields) {
    const syntax::Token* name = f.as_name();
    if (!name) continue;
    if (!names.empty()) names.push_punct(',', syntax::Spacing::Alone, syntax::Span::call_site());
    names.push(*name);
  }
  return names;
}

}  // namespace

void print_require_fields(const ast::Fields<Field>& fields, syntax::TokenStream& out) {
  for (const Field& f : fields) {
    if (f.flatten) {
      f.as_flatten_initializer(names_of(fields)).print(out);
      // A second flattened field gets no initializer here, but its presence check is still printed
      // below.
      break;
    }
  }
  for (const Field& f : fields) f.as_presence_check().print(out);
}

quote::Piece FieldsGen::declarations() const {
  // The panic comes when the piece is requested, not later when it is printed.
  if (!fields_->is_struct()) panic("FieldsGen doesn't support tuples yet");
  return quote::Piece([fields = fields_](syntax::TokenStream& out) {
    for (const Field& f : *fields) f.as_declaration().print(out);
  });
}

quote::Piece FieldsGen::core_loop() const {
  // The closure copies the generator, so the piece may outlive this object, though not the fields
  // it points to.
  return quote::Piece([gen = *this](syntax::TokenStream& out) { gen.print_core_loop(out); });
}

void FieldsGen::print_core_loop(syntax::TokenStream& out) const {
  bool flattened = false;
  for (const Field& f : *fields_) flattened = flattened || f.flatten;

  syntax::TokenStream names;
  // The names are collected only when the error arm will print them; in the other two cases the
  // stream stays empty and unread.
  if (!flattened && !allow_unknown_fields_) names = names_of(*fields_);
  // This piece and the nested `error` refer to locals of this call, so they have to be printed
  // before the function returns, as the last statement does.
  quote::Piece unknown([&](syntax::TokenStream& o) {
    // Flattening wins over allow_unknown_fields_: with both set, unknown items are still gathered.
    // With only allow_unknown_fields_ set nothing is printed, and the arm becomes an empty block
    // that drops the item.
    if (flattened) {
      // The whole item, value or list included, goes to the flattened field,
      // whose own conversion decides what it accepts.
      static constinit const quote::StaticTemplate gather(
          "__flatten.push(::tavelin::ast::NestedMeta::Meta(::tavelin::export::Clone::clone(__inner)));");
      gather.print(o);
    } else if (!allow_unknown_fields_) {
      quote::Piece error([&](syntax::TokenStream& e) {
        if (names.empty()) {
          static constinit const quote::StaticTemplate plain("unknown_field(__other)");
          plain.print(e);
        } else {
          static constinit const quote::StaticTemplate with_alts("unknown_field_with_alts(__other, &[#names])");
          with_alts.print(e, {{"names", names}});
        }
      });
      static constinit const quote::StaticTemplate push("__errors.push(::tavelin::Error::#error.with_span(__inner));");
      push.print(o, {{"error", error}});
    }
  });

  quote::Piece arms([fields = fields_](syntax::TokenStream& o) {
    for (const Field& f : *fields) f.as_match().print(o);
  });

  // `__other` matches any name, so it has to stay below the field arms. Errors are pushed rather
  // than returned, so one pass over the items can report several of them.
  static constinit const quote::StaticTemplate t(R"(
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
  t.print(out, {{"arms", arms}, {"unknown", unknown}});
}

quote::Piece FieldsGen::require_fields() const {
  if (!fields_->is_struct()) panic("FieldsGen doesn't support tuples for requirement checks");
  return quote::Piece([fields = fields_](syntax::TokenStream& out) { print_require_fields(*fields, out); });
}

quote::Piece FieldsGen::initializers() const {
  return quote::Piece([fields = fields_](syntax::TokenStream& out) {
    static constinit const quote::StaticTemplate t("#(#inits),*");
    t.print(out, {{"inits", quote::each(fields->fields, [](const Field& f) { return f.as_initializer(); })}});
  });
}

}  // namespace tavelin::codegen
