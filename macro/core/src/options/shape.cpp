/*
 * Turns the words of `supports(...)` into shape flags. Each `from_list` takes an item's word
 * through `shape_word` and passes it to `DataShape::set_word`, which strips the prefix and sets
 * one flag. The set for whole bodies first picks its enum or struct half by the word's prefix.
 */
#include "options/shape.h"

#include <vector>

#include "error/accumulator.h"

namespace tavelin::options {

using error::Error;
using error::Result;

namespace {

// The word a shape item names: its first segment (further ones are ignored).
const syntax::Ident* shape_word(const ast::NestedMeta& item) {
  const syntax::Meta* meta = item.meta();
  const syntax::Path* path = meta ? meta->as_path() : nullptr;
  if (!path || path->segments.empty()) return nullptr;
  return &path->segments[0].ident;
}

}  // namespace

Result<void> DataShape::set_word(std::string_view word) {
  std::string_view rest = word;
  // An empty prefix must skip the loop: each string starts with it and removing it takes nothing
  // off, so the loop would not end. With prefix "enum_", both "enum_unit" and "enum_enum_unit"
  // leave "unit".
  if (!prefix.empty()) {
    while (rest.starts_with(prefix)) rest.remove_prefix(prefix.size());
  }
  if (rest == "newtype") {
    newtype = true;
  } else if (rest == "named") {
    named = true;
  } else if (rest == "tuple") {
    tuple = true;
  } else if (rest == "unit") {
    unit = true;
  } else if (rest == "any") {
    any = true;
  } else {
    return Error::unknown_value(word);
  }
  return {};
}

}  // namespace tavelin::options

namespace tavelin::from_meta {

using options::DataShape;
using options::DeriveInputShapeSet;

Result<DataShape> FromMeta<DataShape>::from_list(std::span<const ast::NestedMeta> items) {
  DataShape shape;
  auto errors = Error::accumulator();
  for (const ast::NestedMeta& item : items) {
    const syntax::Ident* word = options::shape_word(item);
    if (!word) {
      errors.push(Error::unsupported_format("non-word").with_span(item));
      continue;
    }
    // Kept unspanned: the item's span is attached by the caller when this is
    // the only problem.
    errors.handle(shape.set_word(word->text()));
  }
  // One bad word does not stop the loop, but any recorded error means the shape is not returned.
  return std::move(errors).finish_with(std::move(shape));
}

Result<DeriveInputShapeSet> FromMeta<DeriveInputShapeSet>::from_list(std::span<const ast::NestedMeta> items) {
  DeriveInputShapeSet set;
  for (const ast::NestedMeta& item : items) {
    const syntax::Ident* ident = options::shape_word(item);
    if (!ident) return Error::unsupported_format("non-word").with_span(item);
    const std::string word = ident->text();
    Result<void> set_word;
    if (word == "any") {
      set.any = true;
    } else if (word.starts_with("enum_")) {
      // The whole word is passed, since `set_word` strips the prefix itself; a bare "enum_" leaves
      // nothing and is an unknown value.
      set_word = set.enum_values.set_word(word);
    } else if (word.starts_with("struct_")) {
      set_word = set.struct_values.set_word(word);
    } else {
      set_word = Error::unknown_value(word);
    }
    if (!set_word.ok()) return set_word.take_error().with_span(*ident);
  }
  return set;
}

}  // namespace tavelin::from_meta
