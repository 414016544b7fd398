#include "derive/derive.h"

#include <array>

#include "error/error.h"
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

syntax::TokenStream expand(Kind kind, const syntax::TokenStream& input) {
  syntax::TokenStream out;
  if (kind == Kind::FromMetaItem) {
    // The input is not even parsed: the answer is the same for any tokens.
    return error::Error::custom("tavelin::FromMetaItem has been replaced by tavelin::FromMeta").write_errors();
  }
  // Input that is not one declaration gets the parser's errors, and no driver runs.
  auto declaration = syntax::parse_declaration(input);
  if (!declaration) return declaration.error().to_compile_errors();
  syntax::push_compile_error(out, syntax::SpanRange::call_site(),
                             "tavelin::" + std::string(name(kind)) + " is not available yet");
  return out;
}

}  // namespace tavelin::derive
