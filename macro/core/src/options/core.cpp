/*
 * Builds the record of a container's options and members, and the outer record that wraps it with
 * attribute names and forwarding. `start` must come first: it fixes whether the body is a struct
 * or an enum, which the later member calls rely on. Attribute items then go through
 * `parse_nested`, where each class looks in its own option table, and the outer one hands what it
 * does not know to the container. Members are appended in the order they are parsed, and the rules
 * over the whole body run in `validate_body`.
 */
#include "options/core.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "from_meta/impls.h"
#include "options/check.h"

namespace tavelin::options {

// Container options -------------------------------------------------------

Core::Core(Core&&) noexcept = default;
Core::~Core() = default;

Core::Core(syntax::Ident ident, syntax::Generics generics, ast::Data<InputVariant, InputField> data)
    : ident(std::move(ident)), generics(std::move(generics)), data(std::move(data)) {
  // The parameter `data` has been moved from by now, so the member must be read through `this`.
  // Enums begin with snake case, which a later `rename_all` replaces; structs keep the member's
  // initial rule.
  if (this->data.is_enum()) rename_rule = util::CaseRule::SnakeCase;
}

Result<Core> Core::start(const syntax::Declaration& di) {
  auto data = ast::Data<InputVariant, InputField>::try_empty_from(di.data);
  if (!data.ok()) return data.take_error();
  // Records are large and every field or variant gets one: room for all of
  // them up front, so that the list never doubles (and never holds twice).
  ast::Data<InputVariant, InputField>& empty = data.value();
  if (const syntax::BodyStruct* s = di.data.struct_body()) {
    empty.struct_fields().fields.reserve(s->fields.size());
  } else if (const syntax::BodyEnum* e = di.data.enum_body()) {
    empty.variants().reserve(e->variants.size());
  }
  return Core(di.ident, di.generics, std::move(data).value());
}

Result<void> Core::parse_nested(const syntax::Meta& item) {
  static constexpr OptionSlot<Core> kOptions[] = {
      {"default", once<&Core::default_>},
      {"rename_all", replace<&Core::rename_rule>},
      {"map", read_transform<&Core::post_transform>},
      {"and_then", read_transform<&Core::post_transform>},
      {"bound", replace<&Core::bound>},
      {"allow_unknown_fields", once<&Core::allow_unknown_fields>},
  };
  // An empty result means no slot took the item, which is different from a slot that took it and
  // failed: that error is returned as it is.
  if (auto read = read_option(*this, item, kOptions)) return std::move(*read);
  return Error::unknown_field_path(item.path()).with_span(item);
}

Result<void> Core::parse_field(const syntax::Field& field) {
  // The member is converted before the body's shape is checked, so a bad field returns its error
  // ahead of either panic. Nothing is appended on failure, and the list keeps only fields that
  // were read in full.
  Result<InputField> member = InputField::from_field(field, this);
  if (!member.ok()) return member.take_error();
  if (data.is_enum()) panic("Core::parse_field should never be called for an enum");
  ast::Fields<InputField>& fields = data.struct_fields();
  if (fields.is_unit()) panic("Core::parse_field should not be called on unit");
  fields.fields.push_back(std::move(member).value());
  return {};
}

Result<void> Core::parse_variant(const syntax::Variant& variant) {
  Result<InputVariant> member = InputVariant::from_variant(variant, this);
  if (!member.ok()) return member.take_error();
  // A variant belongs to an enum body only; calling this for a struct is a mistake of the caller,
  // not of the user's input, hence a panic instead of an error.
  if (data.is_struct()) panic("Core::parse_variant should never be called for a struct");
  data.variants().push_back(std::move(member).value());
  return {};
}

// Problems are added to `errors` and nothing is returned, so the caller must look there to learn
// whether the body passed.
void Core::validate_body(error::Accumulator& errors) const { check_body(*this, errors); }

// Outer options -----------------------------------------------------------

OuterFrom::OuterFrom(Core container) : container(std::move(container)) {}
OuterFrom::OuterFrom(OuterFrom&&) noexcept = default;
OuterFrom::~OuterFrom() = default;

Result<OuterFrom> OuterFrom::start(const syntax::Declaration& di) {
  Result<Core> container = Core::start(di);
  if (!container.ok()) return container.take_error();
  return OuterFrom(std::move(container).value());
}

Result<void> OuterFrom::parse_nested(const syntax::Meta& item) {
  // None of these is checked for repeats: a later one replaces the earlier.
  static constexpr OptionSlot<OuterFrom> kOptions[] = {
      {"attributes", replace<&OuterFrom::attr_names>},
      {"forward_attrs", replace<&OuterFrom::forward_attrs>},
      {"from_ident",
       [](OuterFrom& outer, const syntax::Meta& from_ident) -> Result<void> {
         // Whatever follows the word is not read.
         outer.container.default_ = DefaultExpression::trait(from_ident.path().span());
         // The line above assigns the container's default directly, not through the `once` slot of
         // `default`, so a value already held there is replaced.
         outer.from_ident = true;
         return {};
       }},
  };
  if (auto read = read_option(*this, item, kOptions)) return std::move(*read);
  // The outer names are tried first; `rename_all`, for one, matches none of them and is read here
  // by the container, which also reports names unknown to both.
  return container.parse_nested(item);
}

}  // namespace tavelin::options
