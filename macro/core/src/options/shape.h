// The option `supports(...)`: which body shapes a generated conversion
// accepts. `DeriveInputShapeSet` holds a FromDeriveInput receiver's struct and
// enum shapes, `DataShape` one set of shapes (each half of the former, and a
// FromVariant receiver's accepted field lists). codegen/shape.h prints the
// code that checks the input's shape when the user's macro runs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ast/nested_meta.h"
#include "error/result.h"
#include "from_meta/from_meta.h"

namespace tavelin::options {

class DataShape {
 public:
  // Removed from the front of a word before it is matched: "enum_" or
  // "struct_" inside a `DeriveInputShapeSet`, empty for FromVariant.
  std::string prefix;
  bool newtype = false;
  bool named = false;
  bool tuple = false;
  bool unit = false;
  bool any = false;

  // Empty prefix, no shape.
  DataShape() = default;
  explicit DataShape(std::string prefix) : prefix(std::move(prefix)) {}

  // Sets the flag `word` names once every leading repetition of the prefix
  // is removed; an unknown word is an unspanned unknown value of the whole word.
  error::Result<void> set_word(std::string_view word);

  friend bool operator==(const DataShape&, const DataShape&) = default;
};

class DeriveInputShapeSet {
 public:
  DataShape enum_values{"enum_"};
  DataShape struct_values{"struct_"};
  // Every body is accepted.
  bool any = false;

  friend bool operator==(const DeriveInputShapeSet&, const DeriveInputShapeSet&) = default;
};

}  // namespace tavelin::options

namespace tavelin::from_meta {

// Every problem of the list, in item order: "non-word" at each item that is
// not a bare path, an unspanned unknown value for each unknown word.
template <>
struct FromMeta<options::DataShape> : FromMetaDefaults<options::DataShape> {
  static Result<options::DataShape> from_list(std::span<const ast::NestedMeta> items);
};

// Stops at the first problem: "non-word" at the item, or an unknown value at
// the word.
template <>
struct FromMeta<options::DeriveInputShapeSet> : FromMetaDefaults<options::DeriveInputShapeSet> {
  static Result<options::DeriveInputShapeSet> from_list(std::span<const ast::NestedMeta> items);
};

}  // namespace tavelin::from_meta
