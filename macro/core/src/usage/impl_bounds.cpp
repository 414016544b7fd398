/*
 * Lists the declared type parameters that the given types mention, by gathering the declarations
 * into a set, uniting the matches of each type and walking the declarations again.
 */
#include "usage/impl_bounds.h"

#include "syntax/generics.h"
#include "syntax/types.h"
#include "usage/uses_type_params.h"

namespace tavelin::usage {

std::vector<syntax::Ident> impl_bound_params(const syntax::Generics& generics,
                                             std::span<const syntax::Type* const> types) {
  // `used` holds pointers into this set, so it must outlive `used`.
  TypeParamSet declared;
  for (const syntax::GenericParam& param : generics.params) {
    if (const syntax::TypeParam* type = param.type()) declared.insert(type->ident);
  }
  const Options options(Purpose::ImplBounds);
  TypeParamRefSet used(declared.size());
  for (const syntax::Type* type : types) union_in_place(used, uses_type_params(*type, options, declared));
  std::vector<syntax::Ident> out;
  // Hash sets have no order, so this walk restores it.
  for (const syntax::GenericParam& param : generics.params) {
    const syntax::TypeParam* type = param.type();
    if (type && used.contains(&type->ident)) out.push_back(type->ident);
  }
  return out;
}

}  // namespace tavelin::usage
