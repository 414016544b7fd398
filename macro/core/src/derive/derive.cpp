#include "derive/derive.h"

#include <array>

#include "error/error.h"
#include "codegen/from_attributes_impl.h"
#include "codegen/from_derive_input_impl.h"
#include "codegen/from_field_impl.h"
#include "codegen/from_meta_impl.h"
#include "codegen/from_type_param_impl.h"
#include "codegen/from_variant_impl.h"
#include "error/panic.h"
#include "options/records.h"
#include "syntax/item.h"
#include "syntax/syntax_error.h"

namespace tavelin::derive {

namespace {
constexpr std::array<std::string_view, 7> kNames = {
    "FromMeta", "FromMetaItem", "FromAttributes", "FromDeriveInput",
    "FromField", "FromTypeParam", "FromVariant",
};
}  // namespace

std::string_view name(Kind kind) { return kNames[static_cast<size_t>(kind)]; }

std::optional<Kind> kind_from_name(std::string_view n) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == n) return static_cast<Kind>(i);
  }
  return std::nullopt;
}

namespace {

// A driver: the impl printed from the options record, or the compile errors
// of everything wrong with the declaration.
template <class Options>
syntax::TokenStream drive(const syntax::Declaration& di) {
  error::Result<Options> options = Options::new_(di);
  if (!options.ok()) return options.take_error().write_errors();
  syntax::TokenStream out;
  codegen::print(options.value(), out);
  return out;
}

}  // namespace

syntax::TokenStream expand(Kind kind, const syntax::TokenStream& input) {
  if (kind == Kind::FromMetaItem) {
    // The input is not even parsed: the answer is the same for any tokens.
    return error::Error::custom("tavelin::FromMetaItem has been replaced by tavelin::FromMeta").write_errors();
  }
  // Input that is not one declaration gets the parser's errors, and no driver runs.
  auto declaration = syntax::parse_declaration(input);
  if (!declaration) return declaration.error().to_compile_errors();
  const syntax::Declaration& di = declaration.value();
  switch (kind) {
    case Kind::FromMeta: return drive<options::FromMetaOptions>(di);
    case Kind::FromAttributes: return drive<options::FromAttributesOptions>(di);
    case Kind::FromDeriveInput: return drive<options::FdiOptions>(di);
    case Kind::FromField: return drive<options::FromFieldOptions>(di);
    case Kind::FromTypeParam: return drive<options::FromTypeParamOptions>(di);
    case Kind::FromVariant: return drive<options::FromVariantOptions>(di);
    case Kind::FromMetaItem: break;
  }
  panic("internal error: entered unreachable code");
}

}  // namespace tavelin::derive
