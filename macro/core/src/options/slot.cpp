/*
 * Builds the error for a repeated option, spanned at the repeat.
 */
#include "options/slot.h"

namespace tavelin::options::detail {

error::Error duplicate_option(const syntax::Meta& item) {
  return error::Error::duplicate_field_path(item.path()).with_span(item);
}

}  // namespace tavelin::options::detail
