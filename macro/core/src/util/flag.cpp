#include "util/flag.h"

#include "from_meta/impls.h"

namespace tavelin::from_meta {

Result<util::Flag> FromMeta<util::Flag>::from_meta(const syntax::Meta& item) {
  if (const syntax::Path* path = item.as_path()) return util::Flag::present(path->span());
  // The unit value takes nothing but the word, so this is always an error.
  return FromMeta<Unit>::from_meta(item).take_error();
}

}  // namespace tavelin::from_meta
