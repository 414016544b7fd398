#include "codegen/field.h"

#include "ast/data.h"

#include "codegen/paths.h"
#include "options/input_field.h"
#include "quote/quote.h"

namespace tavelin::codegen {

std::optional<DefaultExpression> as_codegen_default(const options::InputField& field) {
  if (!field.default_) return std::nullopt;
  const options::DefaultExpression& d = *field.default_;
  if (d.is_inherit()) return DefaultExpression::inherit(field.ident);
  if (const auto* e = d.as_explicit()) return DefaultExpression::explicit_path(e->path);
  return DefaultExpression::trait(d.as_trait()->span);
}

syntax::Ident local_for(const syntax::Ident& field) {
  syntax::Ident local = field;
  local.set_span(syntax::Span::mixed_at(field.token_span()));
  return local;
}

ast::Fields<Field> as_codegen_fields(const ast::Fields<options::InputField>& fields) {
  std::vector<Field> views;
  views.reserve(fields.len());
  for (const options::InputField& f : fields) views.push_back(as_codegen_field(f));
  ast::Fields<Field> out(fields.style, std::move(views));
  out.span = fields.span;
  return out;
}

Field as_codegen_field(const options::InputField& field) {
  Field f;
  f.ident = &field.ident;
  f.local = local_for(field.ident);
  f.name_in_attr = field.attr_name ? *field.attr_name : field.ident.text();
  f.name_literal = syntax::Token::literal(syntax::string_literal_source(f.name_in_attr));
  f.ty = &field.ty;
  f.default_expression = as_codegen_default(field);
  if (field.with) {
    f.with = &*field.with;
  } else {
    f.conversion_span = first_span(field.ty);
  }
  f.skip = field.skip && **field.skip;
  if (field.post_transform) f.post_transform.emplace(*field.post_transform);
  f.multiple = field.multiple.value_or(false);
  f.flatten = bool(field.flatten);
  return f;
}

void Field::print_with(syntax::TokenStream& out) const {
  if (with) {
    with->print(out);
    return;
  }
  // Every token at the type's span, as written by the user's own hand would be.
  static const syntax::TokenStream conversion = fixed_path_tokens("::tavelin::FromMeta::from_meta");
  for (syntax::Token t : conversion.tokens()) {
    t.span = conversion_span;
    out.push(t);
  }
}

syntax::Span Field::with_span() const { return with ? first_span(*with) : conversion_span; }

const syntax::Token* Field::as_name() const { return skip || flatten ? nullptr : &name_literal; }

MatchArm Field::as_match() const { return MatchArm(*this); }
CheckMissing Field::as_presence_check() const { return CheckMissing(*this); }
FlattenInitializer Field::as_flatten_initializer(syntax::TokenStream parent_field_names) const {
  return FlattenInitializer(*this, std::move(parent_field_names));
}

namespace field {

void Declaration::print(syntax::TokenStream& out) const {
  const Field& f = *field_;
  // Printed in place of its hole. A skipped field's slot is only read, by its
  // initializer.
  struct Binding {
    const Field& f;
    void print(syntax::TokenStream& o) const {
      if (!f.skip) o.push_ident("mut");
      f.local.print(o);
    }
  } binding{f};
  if (f.multiple) {
    static constinit const quote::StaticTemplate collection(
        "let #binding: #ty = ::tavelin::export::Default::default();");
    collection.print(out, {{"binding", binding}, {"ty", *f.ty}});
  } else {
    static constinit const quote::StaticTemplate pair(
        "let #binding: (bool, ::tavelin::export::Option<#ty>) = (false, ::tavelin::export::None);");
    pair.print(out, {{"binding", binding}, {"ty", *f.ty}});
  }
  if (f.flatten) {
    static constinit const quote::StaticTemplate gathered(
        "let mut __flatten: ::tavelin::export::Vec<::tavelin::ast::NestedMeta> = ::tavelin::export::Vec::new();");
    gathered.print(out);
  }
}

void Initializer::print(syntax::TokenStream& out) const {
  const Field& f = *field_;
  const auto& def = f.default_expression;
  if (f.multiple) {
    if (!def) {
      // Shorthand: `many: many` is a lint when the field comes from a macro.
      // Field names take no hygiene, so the local's name is the field's.
      static constinit const quote::StaticTemplate bare("#local");
      bare.print(out, {{"local", f.local}});
      return;
    }
    static constinit const quote::StaticTemplate or_default(
        "#ident: if #local.is_empty() { #default } else { #local }");
    or_default.print_at(out, def->span(), {{"ident", *f.ident}, {"local", f.local}, {"default", *def}});
    return;
  }
  if (!def) {
    static constinit const quote::StaticTemplate checked(
        "#ident: #local.1.expect(\"Uninitialized fields without defaults were already checked\")");
    checked.print(out, {{"ident", *f.ident}, {"local", f.local}});
    return;
  }
  static constinit const quote::StaticTemplate or_default(
      "#ident: if let ::tavelin::export::Some(__val) = #local.1 { __val } else { #default }");
  or_default.print_at(out, def->span(), {{"ident", *f.ident}, {"local", f.local}, {"default", *def}});
}

}  // namespace field

namespace {

// The parts of a field's match arm, printed in place of their holes rather
// than into streams of their own that are then copied.

// Where an error of the field's item is reported: its name, or for a
// multiple field its name and the index of the item.
struct ArmLocation {
  const Field& f;
  syntax::Span at;
  void print(syntax::TokenStream& out) const {
    if (!f.multiple) return out.push(f.name_literal);
    static constinit const quote::StaticTemplate indexed("&::tavelin::export::format!(\"{}[{}]\", #name, __len)");
    indexed.print_at(out, at, {{"name", f.name_literal}});
  }
};

// The conversion called on `__inner`. The call's parentheses keep the plain
// span, so that a type error in it is the same diagnostic as the one the
// missing-field fallback raises there (the compiler then shows it once);
// `__inner` inside resolves at the call site like every name of ours.
struct ArmCall {
  const Field& f;
  syntax::Span at;
  void print(syntax::TokenStream& out) const {
    f.print_with(out);
    size_t group = out.open_group(syntax::Delimiter::Parenthesis, at);
    static const syntax::TokenText inner("__inner");  // interned once, not at every field
    out.push_ident(inner, syntax::Span::located_at(at));
    out.close_group(group);
  }
};

// The tokens of the conversion sit at the conversion path, so that a type
// error in it points at the field's type or at the user's function.
struct ArmExtract {
  const Field& f;
  syntax::Span at;
  void print(syntax::TokenStream& out) const {
    static constinit const quote::StaticTemplate extract(
        "#call #post_transform .map_err(|e| e.with_span(&__inner).at(#location))");
    extract.print_at(
        out, at, {{"call", ArmCall{f, at}}, {"post_transform", f.post_transform}, {"location", ArmLocation{f, at}}});
  }
};

}  // namespace

void MatchArm::print(syntax::TokenStream& out) const {
  const Field& f = *field_;
  if (f.skip || f.flatten) return;
  ArmExtract extracted{f, f.with_span()};
  if (f.multiple) {
    static constinit const quote::StaticTemplate collect(R"(
      #name => {
        let __len = #ident.len();
        if let ::tavelin::export::Some(__val) = __errors.handle(#extract) {
          #ident.push(__val)
        }
      }
    )");
    collect.print(out, {{"name", f.name_literal}, {"ident", f.local}, {"extract", extracted}});
    return;
  }
  static constinit const quote::StaticTemplate once(R"(
    #name => {
      if #ident.0 {
        __errors.push(::tavelin::Error::duplicate_field(#name).with_span(&__inner));
      } else {
        #ident = (true, __errors.handle(#extract));
      }
    }
  )");
  once.print(out, {{"name", f.name_literal}, {"ident", f.local}, {"extract", extracted}});
}

void FlattenInitializer::print(syntax::TokenStream& out) const {
  syntax::TokenStream alts;
  if (!parent_field_names.empty()) {
    static constinit const quote::StaticTemplate siblings(
        ".map_err(|e| e.add_sibling_alts_for_unknown_field(&[#names]))");
    siblings.print(alts, {{"names", parent_field_names}});
  }
  static constinit const quote::StaticTemplate t(
      "#ident = (true, __errors.handle(::tavelin::FromMeta::from_list(&__flatten) #alts));");
  t.print(out, {{"ident", field->local}, {"alts", alts}});
}

void CheckMissing::print(syntax::TokenStream& out) const {
  const Field& f = *field_;
  if (f.multiple || f.default_expression) return;
  // Printed in place of its hole.
  struct Fallback {
    const syntax::Type& ty;
    void print(syntax::TokenStream& o) const {
      static constinit const quote::StaticTemplate from_none("<#ty as ::tavelin::FromMeta>::from_none()");
      from_none.print_at(o, first_span(ty), {{"ty", ty}});
    }
  } fallback{*f.ty};
  static constinit const quote::StaticTemplate t(R"(
    if !#ident.0 {
      match #fallback {
        ::tavelin::export::Some(__type_fallback) => {
          #ident.1 = ::tavelin::export::Some(__type_fallback);
        }
        ::tavelin::export::None => {
          __errors.push(::tavelin::Error::missing_field(#name))
        }
      }
    }
  )");
  t.print(out, {{"ident", f.local}, {"fallback", fallback}, {"name", f.name_literal}});
}

}  // namespace tavelin::codegen
