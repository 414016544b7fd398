// The rule of `rename_all`: how a field's or variant's identifier becomes the
// name users write inside attributes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavelin::util {

class CaseRule {
 public:
  enum Value : uint8_t {
    None,  // no renaming; it has no name and cannot be written
    LowerCase,
    PascalCase,
    CamelCase,
    SnakeCase,
    ScreamingSnakeCase,
    KebabCase,
  };

  constexpr CaseRule() = default;
  constexpr CaseRule(Value v) : value_(v) {}  // NOLINT: a rule is its value

  // The rule written exactly as `name` ("snake_case", ...), case-sensitive.
  static std::optional<CaseRule> from_name(std::string_view name);

  constexpr Value value() const { return value_; }
  // The rule's written name; empty for `None`.
  std::string_view name() const;

  // A field identifier, read as snake_case, under this rule.
  std::string apply_to_field(std::string_view ident) const;
  // A variant identifier, read as PascalCase, under this rule.
  std::string apply_to_variant(std::string_view ident) const;

  friend constexpr bool operator==(CaseRule a, CaseRule b) { return a.value_ == b.value_; }
  friend constexpr bool operator!=(CaseRule a, CaseRule b) { return a.value_ != b.value_; }

 private:
  Value value_ = None;
};

}  // namespace tavelin::util
