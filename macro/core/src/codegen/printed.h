// A value read by the options, printed by codegen: `Printed<T>` borrows the
// value, and its `print` is defined where codegen prints that kind of value.
#pragma once

#include "syntax/token.h"

namespace tavelin::codegen {

template <class T>
class Printed {
 public:
  // Borrows `value`, which must outlive it.
  explicit Printed(const T& value) : value_(&value) {}
  void print(syntax::TokenStream& out) const;

 private:
  const T* value_;
};

}  // namespace tavelin::codegen
