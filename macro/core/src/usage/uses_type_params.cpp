/*
 * Walks a syntax node and gathers the declared type parameters it mentions. Each public overload
 * hands its node to one template, which starts an empty set and lets a collector recurse, choosing
 * an overload by the type of each part, until it reaches identifiers to look up among the declared
 * ones. The results point into the declared set and not into the node, so the caller must keep
 * that set alive while using them, but may drop the syntax tree.
 */
#include "usage/uses_type_params.h"

#include <string>

#include "error/panic.h"
#include "syntax/chars.h"
#include "syntax/print.h"

namespace tavelin::usage {

using namespace syntax;

namespace {

// Every query adds to one set: a node's parts are not each given a set of
// their own that is then merged into the node's and dropped. The recursive
// forms stay out of line, so that each query is not compiled with a copy of
// them.
struct Collector {
  // All three are references, so a collector must not outlive the query that made it.
  const Options& options;
  const TypeParamSet& declared;
  TypeParamRefSet& out;

  void add(const Ident& node) {
    auto it = declared.find(node);
    // Inserts the address of the declared set's own element, not of `node`. Repeated mentions
    // collapse into one entry.
    if (it != declared.end()) out.insert(&*it);
  }

  void add(const Box<Type>& ty) {
    // An empty box mentions nothing.
    if (ty.has_value()) add(*ty);
  }

  template <class T>
  void add(const Punctuated<T, Tok>& list) {
    // Only the items are visited, not the separators.
    for (const T& item : list) add(item);
  }

  [[gnu::noinline]] void add(const Type& node) {
    switch (node.kind()) {
      // The length expression is not walked, so `[T; size_of::<U>()]` reports `T` but not `U`.
      case Type::Kind::Array: return add(node.as<TypeArray>()->elem);
      // Only the parameter types and the return type are walked. Binder lifetimes, the ABI and a
      // trailing variadic add nothing.
      case Type::Kind::BareFn: {
        const auto& f = *node.as<TypeBareFn>();
        add(f.inputs);
        return add(f.output);
      }
      case Type::Kind::Group: return add(node.as<TypeGroup>()->elem);
      case Type::Kind::ImplTrait: return add(node.as<TypeImplTrait>()->bounds);
      // Macro arguments and verbatim tokens are not searched, so `m!(T)` reports nothing even when
      // `T` is declared.
      case Type::Kind::Infer:
      case Type::Kind::Macro:
      case Type::Kind::Never:
      case Type::Kind::Verbatim: return;
      case Type::Kind::Paren: return add(node.as<TypeParen>()->elem);
      case Type::Kind::Path: return add(*node.as<TypePath>());
      case Type::Kind::Ptr: return add(node.as<TypePtr>()->elem);
      case Type::Kind::Reference: return add(node.as<TypeReference>()->elem);
      case Type::Kind::Slice: return add(node.as<TypeSlice>()->elem);
      case Type::Kind::TraitObject: return add(node.as<TypeTraitObject>()->bounds);
      case Type::Kind::Tuple: return add(node.as<TypeTuple>()->elems);
    }
  }

  void add(const TypePath& node) {
    add(node.path);
    // For `<T as Trait>::X`, `T` is added here only under `FullUsage`. The path itself has been
    // walked above for either purpose.
    if (options.include_type_path_qself() && node.qself) add(*node.qself);
  }

  void add(const QSelf& node) { add(node.ty); }

  [[gnu::noinline]] void add(const Path& node) {
    // Calling `front()` below needs at least one segment.
    if (node.segments.empty()) return;
    // Only a first segment can name a parameter, and not after a leading `::`.
    if (!node.leading_colon) add(node.segments.front().ident);
    // Arguments count on every segment: `a::B<T>` reports `T` through its second segment, while
    // `a::T` reports nothing for `T`.
    for (const PathSegment& segment : node.segments) add(segment.arguments);
  }

  // A segment without arguments matches neither form and adds nothing. For `Fn(A) -> B`, both the
  // inputs and the output are walked.
  [[gnu::noinline]] void add(const PathArguments& node) {
    if (const auto* angle = node.angle_bracketed()) return add(angle->args);
    if (const auto* paren = node.parenthesized()) {
      add(paren->inputs);
      add(paren->output);
    }
  }

  [[gnu::noinline]] void add(const GenericArgument& node) {
    switch (node.kind()) {
      case GenericArgument::Kind::Type: return add(*node.type());
      // In `Iterator<Item = T>` only `T` is looked up. The name `Item` is not, even if a parameter
      // is called that.
      case GenericArgument::Kind::AssocType: return add(node.assoc_type()->ty);
      case GenericArgument::Kind::Constraint: return add(node.constraint()->bounds);
      case GenericArgument::Kind::Lifetime:
      case GenericArgument::Kind::Const:
      // Const arguments are expressions and are not walked, just as array lengths are not.
      case GenericArgument::Kind::AssocConst: return;
    }
  }

  void add(const ReturnType& node) {
    // With no written return type there is no `ty` to walk.
    if (!node.is_default()) add(node.ty);
  }

  void add(const BareFnArg& node) { add(node.ty); }

  [[gnu::noinline]] void add(const TypeParamBound& node) {
    switch (node.kind()) {
      case TypeParamBound::Kind::Trait: return add(*node.trait());
      case TypeParamBound::Kind::Lifetime: return;
      case TypeParamBound::Kind::Verbatim: break;
    }
    // Unlike a verbatim type, which is passed over, a verbatim bound stops the query with its
    // tokens in the message.
    panic(concat({"Unknown syntax::TypeParamBound: Verbatim(", compact(*node.verbatim()), ")"}));
  }

  void add(const TraitBound& node) { add(node.path); }

  // The field's name and attributes are not searched.
  void add(const Field& node) { add(node.ty); }
};

template <class Node>
TypeParamRefSet collect(const Node& node, const Options& options, const TypeParamSet& declared) {
  TypeParamRefSet out;
  // The collector is a temporary that writes straight into `out`, so the set is complete once
  // `add` returns.
  Collector{options, declared, out}.add(node);
  return out;
}

}  // namespace

// A lone identifier gives a set of at most one member.
TypeParamRefSet uses_type_params(const Ident& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const Type& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const TypePath& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const QSelf& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const Path& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const PathArguments& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const GenericArgument& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const ReturnType& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const BareFnArg& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const TypeParamBound& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const TraitBound& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}
TypeParamRefSet uses_type_params(const Field& node, const Options& options, const TypeParamSet& declared) {
  return collect(node, options, declared);
}

}  // namespace tavelin::usage
