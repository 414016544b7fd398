// The names of expression kinds.
#include "syntax/expr.h"

namespace tavelin::syntax {

const char* expr_kind_name(Expr::Kind kind) {
  static constexpr const char* kNames[] = {
#define TAVELIN_EXPR_KIND(kind, name) name,
#include "syntax/kinds.def"
  };
  // The table and the enum both expand `syntax/kinds.def`, so entry i is the name of the
  // enumerator with value i.
  return kNames[static_cast<size_t>(kind)];
}

const char* Expr::kind_name() const { return expr_kind_name(kind()); }

}  // namespace tavelin::syntax
