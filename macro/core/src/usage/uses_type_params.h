// Which of the declared type parameters a syntax node mentions. Purely
// syntactic: identifiers are read in the positions below, never resolved.
#pragma once

#include <optional>
#include <vector>

#include "syntax/generics.h"
#include "syntax/item.h"
#include "syntax/types.h"
#include "usage/type_param_set.h"

namespace tavelin::usage {

enum class Purpose {
  // Bounding a generated impl: a qualified self (`<T as Trait>::X`) does not
  // count.
  ImplBounds,
  FullUsage,
};

struct Options {
  Purpose purpose = Purpose::ImplBounds;

  Options() = default;
  Options(Purpose p) : purpose(p) {}  // NOLINT: options are made from a purpose
  bool include_type_path_qself() const { return purpose == Purpose::FullUsage; }
};

// The members of `declared` that the node mentions.
TypeParamRefSet uses_type_params(const syntax::Ident& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::Type& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::TypePath& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::QSelf& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::Path& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::PathArguments& node, const Options& options,
                                 const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::GenericArgument& node, const Options& options,
                                 const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::ReturnType& node, const Options& options, const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::BareFnArg& node, const Options& options, const TypeParamSet& declared);
// Panics for a bound the parser kept as raw tokens.
TypeParamRefSet uses_type_params(const syntax::TypeParamBound& node, const Options& options,
                                 const TypeParamSet& declared);
TypeParamRefSet uses_type_params(const syntax::TraitBound& node, const Options& options, const TypeParamSet& declared);
// A field mentions what its type mentions.
TypeParamRefSet uses_type_params(const syntax::Field& node, const Options& options, const TypeParamSet& declared);

template <class T>
TypeParamRefSet uses_type_params(const std::optional<T>& node, const Options& options, const TypeParamSet& declared) {
  return node ? uses_type_params(*node, options, declared) : TypeParamRefSet();
}

template <class T, class P>
TypeParamRefSet uses_type_params(const syntax::Punctuated<T, P>& list, const Options& options,
                                 const TypeParamSet& declared) {
  TypeParamRefSet out;
  for (const T& item : list) union_in_place(out, uses_type_params(item, options, declared));
  return out;
}

// The union over a sequence of nodes, one set grown from room for every
// declared parameter.
template <class R>
requires requires(const R& nodes) { std::begin(nodes) != std::end(nodes); }
TypeParamRefSet collect_type_params(const R& nodes, const Options& options, const TypeParamSet& declared) {
  TypeParamRefSet out(declared.size());
  for (const auto& node : nodes) union_in_place(out, uses_type_params(node, options, declared));
  return out;
}

// The same union with the identifiers copied out.
template <class R>
requires requires(const R& nodes) { std::begin(nodes) != std::end(nodes); }
TypeParamSet collect_type_params_cloned(const R& nodes, const Options& options, const TypeParamSet& declared) {
  TypeParamSet out;
  for (const syntax::Ident* ident : collect_type_params(nodes, options, declared)) out.insert(*ident);
  return out;
}

}  // namespace tavelin::usage
