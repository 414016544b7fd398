#include "options/input_field.h"

#include <string_view>
#include <utility>
#include <vector>

#include "from_meta/impls.h"
#include "options/core.h"

namespace tavelin::options {

namespace {

Error duplicate(const syntax::Meta& item) { return Error::duplicate_field_path(item.path()).with_span(item); }

Error flatten_conflict(std::string_view option, const syntax::Meta& item) {
  return Error::custom("`flatten` and `" + std::string(option) + "` cannot be used together").with_span(item);
}

// `map` or `and_then` where one of the two is already held: a repeat of the
// same word, or the other word.
Error transform_conflict(const syntax::Ident& word, const codegen::PostfixTransform& held,
                         const syntax::Meta& item) {
  if (held.transformer.text() == word.text()) return duplicate(item);
  return Error::custom("Options `" + word.text() + "` and `" + held.transformer.text() + "` are mutually exclusive")
      .with_span(item);
}

}  // namespace

// Options of one field ----------------------------------------------------

Result<InputField> InputField::from_field(const syntax::Field& field, const Core* container) {
  syntax::Ident ident = field.ident ? *field.ident : syntax::Ident("__unnamed");
  Result<InputField> read = parse_attributes(InputField(std::move(ident), field.ty), field.attrs);
  if (!read.ok() || !container) return read;
  return std::move(read).value().with_inherited(*container);
}

InputField InputField::with_inherited(const Core& container) && {
  if (!attr_name) attr_name = container.rename_rule.apply_to_field(ident.text());
  if (!default_) {
    // A variant's fields do not read the container's default: the value of
    // an enum has no fields of theirs to take it from.
    if (container.data.is_struct() && container.default_) {
      default_ = DefaultExpression::inherit();
    } else if (is_skipped()) {
      default_ = DefaultExpression::trait(skip->span());
    }
  }
  return std::move(*this);
}

Result<void> InputField::parse_nested(const syntax::Meta& item) {
  const syntax::Path& path = item.path();
  if (path.is_ident("rename")) {
    if (attr_name) return duplicate(item);
    Result<std::string> value = convert<std::string>(item);
    if (!value.ok()) return value.take_error();
    attr_name = std::move(value).value();
    if (flatten.is_present()) return flatten_conflict("rename", item);
    return {};
  }
  if (path.is_ident("default")) {
    if (default_) return duplicate(item);
    Result<DefaultExpression> value = convert<DefaultExpression>(item);
    if (!value.ok()) return value.take_error();
    default_ = std::move(value).value();
    return {};
  }
  if (path.is_ident("with")) {
    if (with) return duplicate(item);
    Result<syntax::Path> value = convert<syntax::Path>(item);
    if (!value.ok()) return value.take_error();
    with = std::move(value).value();
    if (flatten.is_present()) return flatten_conflict("with", item);
    return {};
  }
  if (path.is_ident("skip")) {
    if (skip) return duplicate(item);
    Result<util::SpannedValue<bool>> value = convert<util::SpannedValue<bool>>(item);
    if (!value.ok()) return value.take_error();
    skip = std::move(value).value();
    if (is_skipped() && flatten.is_present()) return flatten_conflict("skip", item);
    return {};
  }
  if (path.is_ident("map") || path.is_ident("and_then")) {
    const syntax::Ident& word = *path.get_ident();
    if (post_transform) return transform_conflict(word, *post_transform, item);
    Result<syntax::Path> function = convert<syntax::Path>(item);
    if (!function.ok()) return function.take_error();
    post_transform.emplace(word, std::move(function).value());
    return {};
  }
  if (path.is_ident("multiple")) {
    if (multiple) return duplicate(item);
    Result<bool> value = convert<bool>(item);
    if (!value.ok()) return value.take_error();
    multiple = value.value();
    if (*multiple && flatten.is_present()) return flatten_conflict("multiple", item);
    return {};
  }
  if (path.is_ident("flatten")) {
    if (flatten.is_present()) return duplicate(item);
    Result<util::Flag> value = convert<util::Flag>(item);
    if (!value.ok()) return value.take_error();
    flatten = value.value();
    auto conflicts = Error::accumulator();
    if (multiple && *multiple) conflicts.push(flatten_conflict("multiple", item));
    if (attr_name) conflicts.push(flatten_conflict("rename", item));
    if (with) conflicts.push(flatten_conflict("with", item));
    if (is_skipped()) conflicts.push(flatten_conflict("skip", item));
    return std::move(conflicts).finish();
  }
  return Error::unknown_field_path(path).with_span(item);
}

// Options of one variant --------------------------------------------------

Result<InputVariant> InputVariant::from_variant(const syntax::Variant& variant, const Core* container) {
  Result<InputVariant> read =
      parse_attributes(InputVariant(variant.ident, ast::Fields<InputField>::empty_from(variant.fields)), variant.attrs);
  if (!read.ok()) return read;
  InputVariant record = std::move(read).value();
  const std::vector<syntax::Field>& fields = variant.fields.fields();
  record.data.fields.reserve(fields.size());
  for (const syntax::Field& field : fields) {
    // The variant's fields inherit from the receiver's container, as a
    // struct's fields do.
    Result<InputField> member = InputField::from_field(field, container);
    if (!member.ok()) return member.take_error();
    record.data.fields.push_back(std::move(member).value());
  }
  if (!container) return record;
  return std::move(record).with_inherited(*container);
}

InputVariant InputVariant::with_inherited(const Core& container) && {
  if (!attr_name) attr_name = container.rename_rule.apply_to_variant(ident.text());
  if (!allow_unknown_fields) allow_unknown_fields = container.allow_unknown_fields.value_or(false);
  return std::move(*this);
}

Result<void> InputVariant::parse_nested(const syntax::Meta& item) {
  const syntax::Path& path = item.path();
  if (path.is_ident("rename")) {
    if (attr_name) return duplicate(item);
    Result<std::string> value = convert<std::string>(item);
    if (!value.ok()) return value.take_error();
    attr_name = std::move(value).value();
    return {};
  }
  if (path.is_ident("skip")) {
    if (skip) return duplicate(item);
    Result<bool> value = convert<bool>(item);
    if (!value.ok()) return value.take_error();
    skip = value.value();
    return {};
  }
  if (!path.is_ident("word")) return Error::unknown_field_path(path).with_span(item);
  if (word) return duplicate(item);
  if (!data.is_unit()) {
    return Error::custom("Unexpected field: `word`. `#[tavelin(word)]` can only be applied to a unit variant")
        .with_span(item);
  }
  Result<util::SpannedValue<bool>> value = convert<util::SpannedValue<bool>>(item);
  if (!value.ok()) return value.take_error();
  word = std::move(value).value();
  return {};
}

}  // namespace tavelin::options
