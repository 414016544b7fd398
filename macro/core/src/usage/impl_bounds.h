// The type parameters a generated impl bounds, for generators that need no
// set of their own: the sets stay inside this folder's sources.
#pragma once

#include <span>
#include <vector>

namespace tavelin::syntax {
class Generics;
class Ident;
class Type;
}  // namespace tavelin::syntax

namespace tavelin::usage {

// The type parameters of `generics` (by identifier text) that any of `types`
// mentions, as an impl's bounds count them (a qualified self does not), in
// declaration order.
std::vector<syntax::Ident> impl_bound_params(const syntax::Generics& generics,
                                             std::span<const syntax::Type* const> types);

}  // namespace tavelin::usage
