/*
 * Fills the records of option fields and of enum variants from their attributes, then completes
 * them from the container. parse_attributes sends the items to the record's parse_nested, which
 * looks the option up by name in a table of readers. Inheritance must come after that, since it
 * fills just the slots the items left empty. A variant also builds its fields through
 * InputField::from_field, with the same container, before it inherits for itself.
 */
#include "options/input_field.h"

#include <string_view>
#include <utility>
#include <vector>

#include "from_meta/impls.h"
#include "options/core.h"

namespace tavelin::options {

template <auto Member>
Result<void> read_transform(RecordOf<Member>& record, const syntax::Meta& item) {
  std::optional<PostfixTransform>& held = record.*Member;
  // The dereference relies on the path being a single identifier, so this reader must be called
  // only for such an item.
  const syntax::Ident& word = *item.path().get_ident();
  // Both options share one slot, so after `map = f` an `and_then = g` is a conflict, reported
  // before g is converted.
  if (held) return transform_conflict(word, *held, item);
  Result<syntax::Path> function = convert<syntax::Path>(item);
  if (!function.ok()) return function.take_error();
  held.emplace(word, std::move(function).value());
  return {};
}

// The template's body is visible in this source alone, so a record that uses the reader needs an
// instantiation here.
template Result<void> read_transform<&Core::post_transform>(Core&, const syntax::Meta&);
template Result<void> read_transform<&InputField::post_transform>(InputField&, const syntax::Meta&);

// Options of one field ----------------------------------------------------

InputField::InputField(InputField&&) noexcept = default;
InputField::~InputField() = default;

InputVariant::InputVariant(InputVariant&&) noexcept = default;
InputVariant::~InputVariant() = default;

Result<InputField> InputField::from_field(const syntax::Field& field, const Core* container) {
  syntax::Ident ident = field.ident ? *field.ident : syntax::Ident("__unnamed");
  Result<InputField> read = parse_attributes(InputField(std::move(ident), field.ty), field.attrs);
  if (read.ok() && container) read.value().inherit(*container);
  return read;
}

void InputField::inherit(const Core& container) {
  if (!attr_name) attr_name = container.rename_rule.apply_to_field(ident.text());
  // An explicit `default` wins. Otherwise a skipped field of a struct with a container default
  // gets Inherit, while in an enum, or without that default, it gets Trait at the span of `skip`.
  // In the latter cases a `skip` that was read as false leaves the slot empty.
  if (!default_) {
    // A variant's fields do not read the container's default: the value of
    // an enum has no fields of theirs to take it from.
    if (container.data.is_struct() && container.default_) {
      default_ = DefaultExpression::inherit();
    } else if (is_skipped()) {
      default_ = DefaultExpression::trait(skip->span());
    }
  }
}

Result<void> InputField::parse_nested(const syntax::Meta& item) {
  static constexpr OptionSlot<InputField> kOptions[] = {
      {"rename", once<&InputField::attr_name>},
      {"default", once<&InputField::default_>},
      {"with", once<&InputField::with>},
      {"skip", once<&InputField::skip>},
      {"map", read_transform<&InputField::post_transform>},
      {"and_then", read_transform<&InputField::post_transform>},
      {"multiple", once<&InputField::multiple>},
      {"flatten", once<&InputField::flatten>},
  };
  std::optional<Result<void>> read = read_option(*this, item, kOptions);
  if (!read) return Error::unknown_field_path(item.path()).with_span(item);
  if (!read->ok()) return std::move(*read);
  // Runs after each option that was read successfully, with its value already stored, so the check
  // sees it together with what earlier items set.
  return check_flatten(*this, item);
}

// Options of one variant --------------------------------------------------

Result<InputVariant> InputVariant::from_variant(const syntax::Variant& variant, const Core* container) {
  Result<InputVariant> read = parse_attributes(InputVariant(variant.ident,
                                                            ast::Fields<InputField>::empty_from(variant.fields)),
                                               variant.attrs);
  // A variant whose own attributes failed returns here, so errors in its fields are not reported
  // in the same pass.
  if (!read.ok()) return read;
  // Filled in the result, not moved out of it and back.
  InputVariant& record = read.value();
  const std::vector<syntax::Field>& fields = variant.fields.fields();
  record.data.fields.reserve(fields.size());
  for (const syntax::Field& field : fields) {
    // The variant's fields inherit from the receiver's container, as a
    // struct's fields do.
    Result<InputField> member = InputField::from_field(field, container);
    if (!member.ok()) return member.take_error();
    record.data.fields.push_back(std::move(member).value());
  }
  if (container) record.inherit(*container);
  return read;
}

void InputVariant::inherit(const Core& container) {
  if (!attr_name) attr_name = container.rename_rule.apply_to_variant(ident.text());
  // A container without the option gives false, so the optional holds a value from here on.
  if (!allow_unknown_fields) allow_unknown_fields = container.allow_unknown_fields.value_or(false);
}

Result<void> InputVariant::parse_nested(const syntax::Meta& item) {
  static constexpr OptionSlot<InputVariant> kOptions[] = {
      {"rename", once<&InputVariant::attr_name>},
      {"skip", once<&InputVariant::skip>},
      {"word",
       [](InputVariant& variant, const syntax::Meta& word) -> Result<void> {
         // A repeat is a duplicate before it is misplaced.
         if (!variant.word) {
           Result<void> unit = check_word(variant, word);
           if (!unit.ok()) return unit;
         }
         return variant.word.read(word);
       }},
  };
  if (auto read = read_option(*this, item, kOptions)) return std::move(*read);
  return Error::unknown_field_path(item.path()).with_span(item);
}

}  // namespace tavelin::options
