// The seven derives as the engine runs them, below the C entry and the bridge.
#pragma once

#include <optional>
#include <string_view>

#include "options/derives.h"
#include "syntax/token.h"

namespace tavelin::derive {

using options::Kind;

std::string_view name(Kind kind);
std::optional<Kind> kind_from_name(std::string_view name);

// Runs one derive on its input: the generated impl or compile-error tokens.
// Throws `Panic` for the declarations the system refuses and for internal faults.
syntax::TokenStream expand(Kind kind, const syntax::TokenStream& input);

}  // namespace tavelin::derive
