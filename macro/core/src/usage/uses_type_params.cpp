#include "usage/uses_type_params.h"

#include <string>

#include "error/panic.h"
#include "syntax/print.h"

namespace tavelin::usage {

using namespace syntax;

namespace {

TypeParamRefSet boxed(const Box<Type>& ty, const Options& options, const TypeParamSet& declared) {
  return ty.has_value() ? uses_type_params(*ty, options, declared) : TypeParamRefSet();
}

TypeParamRefSet unite(TypeParamRefSet a, const TypeParamRefSet& b) {
  union_in_place(a, b);
  return a;
}

}  // namespace

TypeParamRefSet uses_type_params(const Ident& node, const Options&, const TypeParamSet& declared) {
  TypeParamRefSet out;
  auto it = declared.find(node);
  if (it != declared.end()) out.insert(&*it);
  return out;
}

TypeParamRefSet uses_type_params(const Type& node, const Options& options, const TypeParamSet& declared) {
  switch (node.kind()) {
    case Type::Kind::Array: return boxed(node.as<TypeArray>()->elem, options, declared);
    case Type::Kind::BareFn: {
      const auto& f = *node.as<TypeBareFn>();
      return unite(uses_type_params(f.inputs, options, declared), uses_type_params(f.output, options, declared));
    }
    case Type::Kind::Group: return boxed(node.as<TypeGroup>()->elem, options, declared);
    case Type::Kind::ImplTrait: return uses_type_params(node.as<TypeImplTrait>()->bounds, options, declared);
    case Type::Kind::Infer:
    case Type::Kind::Macro:
    case Type::Kind::Never:
    case Type::Kind::Verbatim: return {};
    case Type::Kind::Paren: return boxed(node.as<TypeParen>()->elem, options, declared);
    case Type::Kind::Path: return uses_type_params(*node.as<TypePath>(), options, declared);
    case Type::Kind::Ptr: return boxed(node.as<TypePtr>()->elem, options, declared);
    case Type::Kind::Reference: return boxed(node.as<TypeReference>()->elem, options, declared);
    case Type::Kind::Slice: return boxed(node.as<TypeSlice>()->elem, options, declared);
    case Type::Kind::TraitObject: return uses_type_params(node.as<TypeTraitObject>()->bounds, options, declared);
    case Type::Kind::Tuple: return uses_type_params(node.as<TypeTuple>()->elems, options, declared);
  }
  return {};
}

TypeParamRefSet uses_type_params(const TypePath& node, const Options& options, const TypeParamSet& declared) {
  TypeParamRefSet out = uses_type_params(node.path, options, declared);
  if (options.include_type_path_qself()) union_in_place(out, uses_type_params(node.qself, options, declared));
  return out;
}

TypeParamRefSet uses_type_params(const QSelf& node, const Options& options, const TypeParamSet& declared) {
  return boxed(node.ty, options, declared);
}

TypeParamRefSet uses_type_params(const Path& node, const Options& options, const TypeParamSet& declared) {
  TypeParamRefSet out;
  if (node.segments.empty()) return out;
  // Only a first segment can name a parameter, and not after a leading `::`.
  if (!node.leading_colon) out = uses_type_params(node.segments.front().ident, options, declared);
  for (const PathSegment& segment : node.segments) {
    union_in_place(out, uses_type_params(segment.arguments, options, declared));
  }
  return out;
}

TypeParamRefSet uses_type_params(const PathArguments& node, const Options& options, const TypeParamSet& declared) {
  if (const auto* angle = node.angle_bracketed()) return uses_type_params(angle->args, options, declared);
  if (const auto* paren = node.parenthesized()) {
    return unite(uses_type_params(paren->inputs, options, declared),
                 uses_type_params(paren->output, options, declared));
  }
  return {};
}

TypeParamRefSet uses_type_params(const GenericArgument& node, const Options& options, const TypeParamSet& declared) {
  switch (node.kind()) {
    case GenericArgument::Kind::Type: return uses_type_params(*node.type(), options, declared);
    case GenericArgument::Kind::AssocType: return boxed(node.assoc_type()->ty, options, declared);
    case GenericArgument::Kind::Constraint: return uses_type_params(node.constraint()->bounds, options, declared);
    case GenericArgument::Kind::Lifetime:
    case GenericArgument::Kind::Const:
    case GenericArgument::Kind::AssocConst: return {};
  }
  return {};
}

TypeParamRefSet uses_type_params(const ReturnType& node, const Options& options, const TypeParamSet& declared) {
  if (node.is_default()) return {};
  return boxed(node.ty, options, declared);
}

TypeParamRefSet uses_type_params(const BareFnArg& node, const Options& options, const TypeParamSet& declared) {
  return uses_type_params(node.ty, options, declared);
}

TypeParamRefSet uses_type_params(const TypeParamBound& node, const Options& options, const TypeParamSet& declared) {
  switch (node.kind()) {
    case TypeParamBound::Kind::Trait: return uses_type_params(*node.trait(), options, declared);
    case TypeParamBound::Kind::Lifetime: return {};
    case TypeParamBound::Kind::Verbatim: break;
  }
  panic("Unknown syntax::TypeParamBound: Verbatim(" + compact(*node.verbatim()) + ")");
}

TypeParamRefSet uses_type_params(const TraitBound& node, const Options& options, const TypeParamSet& declared) {
  return uses_type_params(node.path, options, declared);
}

TypeParamRefSet uses_type_params(const Field& node, const Options& options, const TypeParamSet& declared) {
  return uses_type_params(node.ty, options, declared);
}

}  // namespace tavelin::usage
