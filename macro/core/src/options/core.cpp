#include "options/core.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "from_meta/impls.h"
#include "syntax/chars.h"

namespace tavelin::options {

namespace {

// Stores a converted value in `slot`, or passes the conversion's error on
// and leaves the slot as it was.
template <class T, class Slot>
Result<void> store(Slot& slot, const syntax::Meta& item) {
  Result<T> value = convert<T>(item);
  if (!value.ok()) return value.take_error();
  slot = std::move(value).value();
  return {};
}

}  // namespace

// Container options -------------------------------------------------------

Core::Core(syntax::Ident ident, syntax::Generics generics, ast::Data<InputVariant, InputField> data)
    : ident(std::move(ident)), generics(std::move(generics)), data(std::move(data)) {
  if (this->data.is_enum()) rename_rule = util::CaseRule::SnakeCase;
}

Result<Core> Core::start(const syntax::Declaration& di) {
  auto data = ast::Data<InputVariant, InputField>::try_empty_from(di.data);
  if (!data.ok()) return data.take_error();
  return Core(di.ident, di.generics, std::move(data).value());
}

Result<void> Core::parse_nested(const syntax::Meta& item) {
  const syntax::Path& path = item.path();
  if (path.is_ident("default")) {
    if (default_) return Error::duplicate_field("default").with_span(item);
    return store<DefaultExpression>(default_, item);
  }
  if (path.is_ident("rename_all")) return store<util::CaseRule>(rename_rule, item);
  if (path.is_ident("map") || path.is_ident("and_then")) {
    const syntax::Ident& word = *path.get_ident();
    if (post_transform) {
      const std::string& held = post_transform->transformer.text();
      if (held == word.text()) return Error::duplicate_field(word.text()).with_span(item);
      return Error::custom("Options `" + word.text() + "` and `" + held + "` are mutually exclusive").with_span(item);
    }
    Result<syntax::Path> function = convert<syntax::Path>(item);
    if (!function.ok()) return function.take_error();
    post_transform.emplace(word, std::move(function).value());
    return {};
  }
  if (path.is_ident("bound")) return store<std::vector<syntax::WherePredicate>>(bound, item);
  if (path.is_ident("allow_unknown_fields")) {
    if (allow_unknown_fields) return Error::duplicate_field("allow_unknown_fields").with_span(item);
    return store<bool>(allow_unknown_fields, item);
  }
  return Error::unknown_field_path(path).with_span(item);
}

Result<void> Core::parse_field(const syntax::Field& field) {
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
  if (data.is_struct()) panic("Core::parse_variant should never be called for a struct");
  data.variants().push_back(std::move(member).value());
  return {};
}

namespace {

// At most one flattened field per field list: a second could never be set.
void check_one_flatten(const ast::Fields<InputField>& fields, error::Accumulator& errors) {
  std::vector<const InputField*> flattened;
  for (const InputField& field : fields) {
    if (field.flatten.is_present()) flattened.push_back(&field);
  }
  if (flattened.size() < 2) return;
  for (const InputField* field : flattened) {
    errors.push(
        Error::custom("`#[tavelin(flatten)]` can only be applied to one field").with_span(field->flatten.span()));
  }
}

// A name an attribute can hold: identifiers (raw ones with `r#`) joined by
// `::`, which is what the path of a meta item reads as.
bool is_writable_name(std::string_view name) {
  for (;;) {
    size_t end = name.find("::");
    std::string_view segment = name.substr(0, end);
    if (segment.starts_with("r#")) {
      segment.remove_prefix(2);
      if (!syntax::can_be_raw(segment)) return false;
    }
    if (!syntax::is_ident_text(segment)) return false;
    if (end == std::string_view::npos) return true;
    name.remove_prefix(end + 2);
  }
}

// A field whose name is no meta item path (`max-depth` from a rename) could
// never be set, and suggesting it would mislead.
void check_writable_names(const ast::Fields<InputField>& fields, error::Accumulator& errors) {
  if (fields.style != ast::Style::Struct) return;
  for (const InputField& field : fields) {
    if (field.is_skipped() || field.flatten.is_present()) continue;
    const std::string name = field.attr_name ? *field.attr_name : field.ident.text();
    if (is_writable_name(name)) continue;
    errors.push(Error::custom("The field's name `" + name +
                              "` cannot be written in an attribute (it is not an identifier or a path); "
                              "give the field a `rename`")
                    .with_span(field.ident));
  }
}

void check_fields(const ast::Fields<InputField>& fields, error::Accumulator& errors) {
  check_one_flatten(fields, errors);
  check_writable_names(fields, errors);
}

}  // namespace

void Core::validate_body(error::Accumulator& errors) const {
  if (data.is_struct()) {
    check_fields(data.struct_fields(), errors);
    return;
  }
  // Each struct variant is read as a struct of its own; a variant's own name
  // is exempt, as it is also reached through the string form, and a skipped
  // variant is never read.
  for (const InputVariant& variant : data.variants()) {
    if (variant.skip.value_or(false)) {
      check_one_flatten(variant.data, errors);
    } else {
      check_fields(variant.data, errors);
    }
  }
}

// Outer options -----------------------------------------------------------

Result<OuterFrom> OuterFrom::start(const syntax::Declaration& di) {
  Result<Core> container = Core::start(di);
  if (!container.ok()) return container.take_error();
  return OuterFrom(std::move(container).value());
}

Result<void> OuterFrom::parse_nested(const syntax::Meta& item) {
  const syntax::Path& path = item.path();
  // None of these is checked for repeats: a later one replaces the earlier.
  if (path.is_ident("attributes")) return store<util::PathList>(attr_names, item);
  if (path.is_ident("forward_attrs")) return store<ForwardAttrsFilter>(forward_attrs, item);
  if (path.is_ident("from_ident")) {
    // Whatever follows the word is not read.
    container.default_ = DefaultExpression::trait(path.span());
    from_ident = true;
    return {};
  }
  return container.parse_nested(item);
}

}  // namespace tavelin::options
