/*
 * Assembles the generated function by nesting printed pieces in templates: the extractor text goes
 * into the common body, between the declaration of `__errors` and its check. The generated loop
 * pushes failures into `__errors` and carries on, so one run can report several. That fixes the
 * order: the accumulator comes before the extractor, and the check before the struct literal that
 * reads the locals.
 */
#include "codegen/extract_attribute.h"

#include "error/panic.h"
#include "quote/quote.h"

namespace tavelin::codegen {

syntax::TokenStream attrs_of(const syntax::TokenStream& param) {
  static constinit const quote::StaticTemplate t("&#param.attrs");
  return t.tokens({{"param", param}});
}

void print_extractor(const util::PathList& attr_names, const ForwardAttrs& forward,
                     const quote::Value& local_declarations, const quote::Value& accessor,
                     const quote::Value& core_loop, syntax::TokenStream& out) {
  local_declarations.print(out);
  if (auto declaration = forward.as_declaration()) declaration->print(out);
  std::optional<ValuePopulator> populator = forward.as_value_populator();
  // With no names to read and nothing to forward, the loop would have no work, so it is left out;
  // the populator does not depend on it and is still printed.
  if (attr_names.empty() && !forward.will_forward_any()) {
    if (populator) populator->print(out);
    return;
  }
  quote::Piece read_arm([&](syntax::TokenStream& o) {
    // Without names the pattern before `=>` would be empty, which is not valid Rust. Names `a` and
    // `b` give one arm, `"a" | "b" => { ... }`.
    if (attr_names.empty()) return;
    static constinit const quote::StaticTemplate read(R"(
      #(#names)|* => {
        match ::tavelin::util::parse_attribute_to_meta_list(__attr) {
          ::tavelin::export::Ok(__data) => {
            match ::tavelin::export::NestedMeta::parse_args(&__data) {
              ::tavelin::export::Ok(ref __items) => {
                #core_loop
              }
              ::tavelin::export::Err(__err) => {
                __errors.push(::tavelin::export::Into::into(__err));
              }
            }
          }
          ::tavelin::export::Err(__err) => {
            __errors.push(__err);
          }
        }
      }
    )");
    read.print(o, {{"names", attr_names.to_strings()}, {"core_loop", core_loop}});
  });
  // Rust takes the first arm that matches, so an attribute named in the read arm is not forwarded
  // as well. The populator follows the loop because it needs everything the loop gathered.
  static constinit const quote::StaticTemplate loop(R"(
    for __attr in #accessor {
      match ::tavelin::util::path_to_string(__attr.path()).as_str() {
        #read_arm
        #match_arms
      }
    }
    #populator
  )");
  loop.print(out, {{"accessor", accessor},
                   {"read_arm", read_arm},
                   {"match_arms", forward.as_match_arms()},
                   {"populator", populator}});
}

quote::Piece common_body(const TraitImpl& base, CommonBody body) {
  // The body is moved into the closure because printing happens later, after the parameter is
  // gone.
  return quote::Piece([&base, b = std::move(body)](syntax::TokenStream& out) {
    // Presence checks add missing fields to `__errors`, so they precede the check; past it, the
    // initializers can unwrap fields without defaults. `#default` comes before the literal, whose
    // initializers may read `__default`. The transform follows `Ok(...)` and so acts on the whole
    // result.
    static constinit const quote::StaticTemplate t(R"(
      fn #method(#param: #input_type) -> ::tavelin::Result<Self> {
        #declare_errors
        #extractor
        #supports
        #require_fields
        #check_errors
        #default
        ::tavelin::export::Ok(#literal_type { #receiver_inits #inits }) #post_transform
      }
    )");
    t.print(out, {{"method", quote::ident(b.method)},
                  {"param", b.param},
                  {"input_type", b.input_type},
                  {"declare_errors", base.declare_errors()},
                  {"extractor", b.extractor},
                  {"supports", b.supports},
                  {"require_fields", base.require_fields()},
                  {"check_errors", base.check_errors()},
                  {"default", b.default_decl},
                  {"literal_type", b.literal_type},
                  {"receiver_inits", b.receiver_inits},
                  {"inits", base.initializers()},
                  {"post_transform", base.post_transform_call()}});
  });
}

syntax::TokenStream default_declaration(const TraitImpl& base, bool from_ident, const syntax::TokenStream& param) {
  // `from_ident` wins over the container's own default, which is then not printed. The identifier
  // is cloned, leaving the input intact for later reads.
  if (!from_ident) return base.fallback_decl();
  static constinit const quote::StaticTemplate t(
      "let __default: Self = ::tavelin::export::From::from(::tavelin::export::Clone::clone(&#param.ident));");
  return t.tokens({{"param", param}});
}

// The trailing comma lets several of these, and then the ordinary initializers, follow one another
// in the struct literal without further separators.
void print_receiver_init(syntax::TokenStream& out, const syntax::Ident* field, const syntax::TokenStream& value) {
  if (!field) return;
  static constinit const quote::StaticTemplate t("#field: #value,");
  t.print(out, {{"field", *field}, {"value", value}});
}

}  // namespace tavelin::codegen
