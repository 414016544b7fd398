/*
 * Builds the context shared by the generator records and makes the code pieces that depend on the
 * container. `from` converts the body and default to generator form and keeps pointers to the
 * identifier, generics and bound; the piece methods print from that state. `used_type_params`
 * selects the parameters that `compute_impl_bounds` then bounds, while `add_where_predicates`
 * serves containers that state their own predicates. Enums are allowed in the context, but the
 * item loop and initializers exist only for structs.
 */
#include "codegen/trait_impl.h"

#include "error/panic.h"
#include "options/core.h"
#include "usage/uses_type_params.h"

namespace tavelin::codegen {

std::optional<DefaultExpression> as_codegen_default(const options::Core& core) {
  if (!core.default_) return std::nullopt;
  const options::DefaultExpression& d = *core.default_;
  if (d.is_inherit()) panic("DefaultExpression::Inherit is not valid at container level");
  if (const auto* e = d.as_explicit()) return DefaultExpression::explicit_path(e->path);
  // With the other two forms ruled out above, the trait form is the one left, so `as_trait()` is
  // dereferenced without a test.
  return DefaultExpression::trait(d.as_trait()->span);
}

// The pointer leads into `field` itself, so it holds only while that optional lives and keeps its
// value.
const syntax::Ident* slot(const std::optional<syntax::Ident>& field) { return field ? &*field : nullptr; }

TraitImpl TraitImpl::from(const options::Core& core) {
  TraitImpl t;
  t.ident = &core.ident;
  t.generics = &core.generics;
  // Straight from the records: mapping a borrowed view would instantiate
  // every intermediate body type's special members for this one call.
  if (core.data.is_struct()) {
    t.data = ast::Data<Variant, Field>::Struct(as_codegen_fields(core.data.struct_fields()));
  } else {
    std::vector<Variant> variants;
    variants.reserve(core.data.variants().size());
    // Each variant keeps a pointer to the enum's identifier for printing `Enum::Variant`, so
    // `core.ident` itself is passed and not a local copy.
    for (const options::InputVariant& v : core.data.variants()) variants.push_back(as_codegen_variant(v, core.ident));
    t.data = ast::Data<Variant, Field>::Enum(std::move(variants));
  }
  t.default_ = as_codegen_default(core);
  if (core.post_transform) t.post_transform.emplace(*core.post_transform);
  t.allow_unknown_fields = core.allow_unknown_fields.value_or(false);
  // A list that is given but empty still makes the pointer non-null, and `print_impl` then adds no
  // bounds at all instead of inferring them.
  if (core.bound) t.bound = &*core.bound;
  return t;
}

std::vector<syntax::Ident> TraitImpl::used_type_params() const {
  // The receiver's type parameters (not its lifetimes or const parameters),
  // by identifier text; then, in declaration order, those the read fields'
  // types mention. Only looked up, never united: a receiver has a handful of
  // parameters. The sets hash and compare an identifier by its text, so a
  // parameter's own identifier finds its member.
  usage::TypeParamSet declared;
  for (const syntax::GenericParam& param : generics->params) {
    if (const syntax::TypeParam* type = param.type()) declared.insert(type->ident);
  }
  const auto& params = generics->params;
  // One flag for each generic parameter, lifetimes and const parameters included, so that an index
  // means the same here and in `params`.
  std::vector<bool> used(params.size());
  const usage::Options options(usage::Purpose::ImplBounds);
  auto scan = [&](const ast::Fields<Field>& fields) {
    for (const Field& f : fields) {
      // A skipped field is not read from options, so its type puts no demand on the parameters.
      if (f.skip) continue;
      const usage::TypeParamRefSet mentioned = usage::uses_type_params(*f.ty, options, declared);
      for (size_t i = 0; i < params.size(); ++i) {
        const syntax::TypeParam* type = params[i].type();
        // The `||` keeps what earlier fields found. For `<'a, T, U>` with one read field that
        // mentions only `U`, the flags end as false, false, true and the result is `U`.
        used[i] = used[i] || (type && mentioned.contains(&type->ident));
      }
    }
  };
  if (data.is_struct()) {
    scan(data.struct_fields());
  } else {
    for (const Variant& v : data.variants()) {
      if (!v.skip) scan(v.data);
    }
  }
  std::vector<syntax::Ident> out;
  for (size_t i = 0; i < params.size(); ++i) {
    // `type()` is not null here, because a flag is set only for a type parameter.
    if (used[i]) out.push_back(params[i].type()->ident);
  }
  return out;
}

quote::Piece TraitImpl::local_declarations() const {
  return quote::Piece([this](syntax::TokenStream& out) {
    if (data.is_enum()) return;
    for (const Field& f : data.struct_fields()) f.as_declaration().print(out);
  });
}

quote::Piece TraitImpl::require_fields() const {
  return quote::Piece([this](syntax::TokenStream& out) {
    if (data.is_enum()) return;
    print_require_fields(data.struct_fields(), out);
  });
}

FieldsGen TraitImpl::make_field_ctx() const {
  if (data.is_enum()) panic("Core loop on enums isn't supported");
  return FieldsGen(data.struct_fields(), allow_unknown_fields);
}

// An enum panics as soon as this is called, not when the piece prints; the enum tests in the two
// pieces above run at printing.
quote::Piece TraitImpl::core_loop() const { return make_field_ctx().core_loop(); }

quote::Piece TraitImpl::initializers() const { return make_field_ctx().initializers(); }

syntax::TokenStream TraitImpl::fallback_decl() const {
  syntax::TokenStream out;
  if (default_) default_->as_declaration().print(out);
  return out;
}

std::optional<syntax::TokenStream> TraitImpl::post_transform_call() const {
  if (!post_transform) return std::nullopt;
  syntax::TokenStream out;
  post_transform->print(out);
  return out;
}

syntax::Generics compute_impl_bounds(const syntax::Path& bound, syntax::Generics generics,
                                     const std::vector<syntax::Ident>& applies_to) {
  if (generics.params.empty()) return generics;
  syntax::TypeParamBound added = syntax::TypeParamBound::from_path(bound);
  // A receiver has a handful of type parameters: a search beats a set.
  auto applies = [&](const syntax::Ident& ident) {
    for (const syntax::Ident& a : applies_to) {
      // Compared by text, so spans do not matter.
      if (a.text() == ident.text()) return true;
    }
    return false;
  };
  // With parameters `T` and `U` and only `U` in `applies_to`, `T` stays as declared and `U` gains
  // the bound after those it already has.
  for (syntax::GenericParam& param : generics.params) {
    syntax::TypeParam* type = param.type();
    if (type && applies(type->ident)) type->add_bound(added);
  }
  return generics;
}

// Works on its own copy of the generics, so the container's declaration that `TraitImpl` points to
// stays unchanged.
syntax::Generics add_where_predicates(syntax::Generics generics,
                                      const std::vector<syntax::WherePredicate>& predicates) {
  // Returning here avoids creating an empty where clause for an empty list.
  if (predicates.empty()) return generics;
  if (!generics.where_clause) generics.where_clause.emplace();
  for (const syntax::WherePredicate& predicate : predicates) generics.where_clause->predicates.push(predicate);
  return generics;
}

}  // namespace tavelin::codegen
