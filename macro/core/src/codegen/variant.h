// The generator view of one variant of a FromMeta enum and its two match
// arms: by a bare name (in `from_list` for unit variants, and in
// `from_string`) and by a list or a whole meta item (in `from_list`).
#pragma once

#include <string>

#include "ast/data.h"
#include "codegen/field.h"
#include "syntax/ident.h"
#include "syntax/token.h"

namespace tavelin::options {
class InputVariant;
}

namespace tavelin::codegen {

class UnitMatchArm;
class DataMatchArm;

class Variant {
 public:
  const syntax::Ident* variant_ident = nullptr;
  std::string name_in_attr;
  ast::Fields<Field> data;
  bool skip = false;
  bool word = false;
  bool allow_unknown_fields = false;
  // The enum's identifier.
  const syntax::Ident* ty_ident = nullptr;

  // Skipped variants too.
  const std::string& as_name() const { return name_in_attr; }
  UnitMatchArm as_unit_match_arm() const;
  DataMatchArm as_data_match_arm() const;

  // The variant's arm in `from_list`: the unit arm for a unit variant, the
  // data arm for any other.
  void print(syntax::TokenStream& out) const;
};

// Borrows from `variant`, which must outlive it.
Variant as_codegen_variant(const options::InputVariant& variant, const syntax::Ident& enum_ident);

// `"name" => ...,` for a variant named by a bare path in `from_list` or by a
// string in `from_string`: a unit value, a newtype's fallback, or the
// refusal of a literal. Nothing for a skipped variant.
class UnitMatchArm {
 public:
  explicit UnitMatchArm(const Variant& variant) : variant_(&variant) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Variant* variant_;
};

// `"name" => { ... }` in `from_list`: a struct variant reads the list after
// its name like a struct, a newtype hands the whole item to its field's type.
// Nothing for a skipped variant.
class DataMatchArm {
 public:
  explicit DataMatchArm(const Variant& variant) : variant_(&variant) {}
  void print(syntax::TokenStream& out) const;

 private:
  const Variant* variant_;
};

}  // namespace tavelin::codegen
