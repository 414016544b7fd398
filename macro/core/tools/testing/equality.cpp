// Comparing and copying errors and nested meta items: the tests do, the
// derives only move them, so macro/build.rs does not compile these.
#include "ast/nested_meta.h"
#include "error/error.h"

namespace tavelin::error {

bool operator==(const ErrorKind::Multiple& a, const ErrorKind::Multiple& b) { return a.errors == b.errors; }

Error::Error(const Error&) = default;
Error& Error::operator=(const Error&) = default;

}  // namespace tavelin::error

namespace tavelin::ast {

bool operator==(const NestedMeta& a, const NestedMeta& b) {
  if (a.value_.index() != b.value_.index()) return false;
  syntax::TokenStream x, y;
  a.print(x);
  b.print(y);
  return x == y;
}

}  // namespace tavelin::ast
