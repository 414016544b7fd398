// A `map` or `and_then` option as it was read: the word and the user's
// function (codegen/postfix_transform.h prints the call).
#pragma once

#include <utility>

#include "syntax/ident.h"
#include "syntax/path.h"

namespace tavelin::options {

struct PostfixTransform {
  // The option word `map` or `and_then` as written, with its span.
  syntax::Ident transformer;
  // The user's function.
  syntax::Path function;

  PostfixTransform(syntax::Ident transformer, syntax::Path function)
      : transformer(std::move(transformer)), function(std::move(function)) {}
};

}  // namespace tavelin::options
