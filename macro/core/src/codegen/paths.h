// Paths the generators write themselves, such as `::tavelin::FromMeta`.
#pragma once

#include <string_view>

#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::codegen {

// `source` parsed as a type path, every token at `span`. Panics when it does
// not parse: the sources are the generators' own.
syntax::Path fixed_path(std::string_view source, syntax::Span span = syntax::Span::call_site());
// The tokens that `fixed_path(source)` prints, at the call site.
syntax::TokenStream fixed_path_tokens(std::string_view source);

// The span of the first token a node prints (the call site when it prints
// nothing): where tokens written on its behalf are placed.
template <class Node>
syntax::Span first_span(const Node& node) {
  return syntax::span_of(node).first;
}

}  // namespace tavelin::codegen
