#include "options/check.h"

#include <string>
#include <string_view>
#include <vector>

#include "error/panic.h"
#include "options/core.h"
#include "options/derives.h"
#include "options/input_field.h"
#include "syntax/chars.h"

namespace tavelin::options {

using error::Error;
using error::Result;

Error transform_conflict(const syntax::Ident& word, const PostfixTransform& held, const syntax::Meta& item) {
  if (held.transformer.text() == word.text()) return Error::duplicate_field_path(item.path()).with_span(item);
  return Error::custom("Options `" + word.text() + "` and `" + held.transformer.text() + "` are mutually exclusive")
      .with_span(item);
}

Result<void> check_flatten(const InputField& field, const syntax::Meta& item) {
  if (!field.flatten) return {};
  // `flatten` itself meets every option it excludes; any other option only
  // `flatten`.
  const bool is_flatten = item.path().is_ident("flatten");
  auto conflicts = Error::accumulator();
  auto conflict = [&](std::string_view option, bool set) {
    if (set && (is_flatten || item.path().is_ident(option))) {
      conflicts.push(
          Error::custom("`flatten` and `" + std::string(option) + "` cannot be used together").with_span(item));
    }
  };
  conflict("multiple", field.multiple.value_or(false));
  conflict("rename", bool(field.attr_name));
  conflict("with", bool(field.with));
  conflict("skip", field.is_skipped());
  return std::move(conflicts).finish();
}

Result<void> check_word(const InputVariant& variant, const syntax::Meta& item) {
  if (variant.data.is_unit()) return {};
  return Error::custom("Unexpected field: `word`. `#[tavelin(word)]` can only be applied to a unit variant")
      .with_span(item);
}

Error refuse_variant(const syntax::Variant& variant) {
  return Error::unsupported_format("enum variant").with_span(variant);
}

namespace {

// At most one flattened field per field list: a second could never be set.
void check_one_flatten(const ast::Fields<InputField>& fields, error::Accumulator& errors) {
  // Counted, then walked again: no list of the flattened fields is kept.
  size_t flattened = 0;
  for (const InputField& field : fields) flattened += field.flatten ? 1 : 0;
  if (flattened < 2) return;
  for (const InputField& field : fields) {
    if (!field.flatten) continue;
    errors.push(
        Error::custom("`#[tavelin(flatten)]` can only be applied to one field").with_span(field.flatten->span()));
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
    if (field.is_skipped() || field.flatten) continue;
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

void check_body(const Core& container, error::Accumulator& errors) {
  const auto& data = container.data;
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

void check_one_word(const Core& container, error::Accumulator& errors) {
  if (!container.data.is_enum()) return;
  // `word = false` counts too, and so does a skipped variant.
  size_t words = 0;
  for (const InputVariant& variant : container.data.variants()) words += variant.word ? 1 : 0;
  if (words < 2) return;
  for (const InputVariant& variant : container.data.variants()) {
    if (!variant.word) continue;
    errors.push(Error::custom("`#[tavelin(word)]` can only be applied to one variant").with_span(variant.word->span()));
  }
}

namespace {

bool is_newtype(const Core& container) {
  return container.data.is_struct() && container.data.struct_fields().is_newtype();
}

}  // namespace

Result<void> check_collects(const OuterFrom& outer) {
  // Forwarding alone collects too: only a receiver that neither reads nor
  // forwards anything is refused.
  bool forwards = outer.attrs && outer.forward_attrs && !outer.forward_attrs->is_empty();
  if (is_newtype(outer.container) || !outer.attr_names.empty() || forwards) return {};
  return Error::custom("FromAttributes without attributes collects nothing");
}

void refuse_tuple_fields(const Core& container, const ReaderRow& row) {
  if (row.newtype_delegates && is_newtype(container)) return;
  if (container.data.is_struct() && container.data.struct_fields().style == ast::Style::Tuple &&
      !container.data.struct_fields().fields.empty()) {
    panic(row.tuple_refusal);
  }
}

}  // namespace tavelin::options
