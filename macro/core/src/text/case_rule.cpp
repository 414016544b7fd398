/*
 * Respells an identifier under a rename rule. The two entry points differ in the spelling they
 * assume for their input, snake_case for fields and PascalCase for variants. A rule that needs no
 * change copies the identifier, and the others chain the small string helpers, each of which takes
 * the result of the one before. Nothing checks that the input really has the assumed spelling.
 */
#include "text/case_rule.h"

#include <array>

#include "syntax/chars.h"
#include "text/unicode.h"

namespace tavelin::util {

namespace {

// Only ASCII letters change case; every other byte, including each byte of a
// multi-byte character, is kept.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upper_all(std::string s) {
  for (char& c : s) c = ascii_upper(c);
  return s;
}

std::string lower_all(std::string s) {
  for (char& c : s) c = ascii_lower(c);
  return s;
}

std::string replace_underscores(std::string s) {
  for (char& c : s) {
    if (c == '_') c = '-';
  }
  return s;
}

// A non-ASCII first character (or none at all) is kept as it is.
std::string lower_first(std::string s) {
  if (!s.empty()) s[0] = ascii_lower(s[0]);
  return s;
}

// An underscore is dropped and only marks the next character for uppercase, so leading, doubled
// and trailing ones vanish: `_foo__bar` gives `FooBar`. Unmarked letters keep their case.
std::string snake_to_pascal(std::string_view ident) {
  std::string out;
  out.reserve(ident.size());
  bool marked = true;
  for (char c : ident) {
    if (c == '_') {
      marked = true;
      continue;
    }
    out += marked ? ascii_upper(c) : c;
    marked = false;
  }
  return out;
}

// Each capital not at the start gets its own underscore, so acronyms split: `HTTPServer` gives
// `h_t_t_p_server`.
std::string pascal_to_snake(std::string_view ident) {
  std::string out;
  out.reserve(ident.size() + ident.size() / 2);
  size_t pos = 0;
  while (pos < ident.size()) {
    // A malformed sequence counts as its first byte alone, which is copied.
    char32_t c = 0xFFFD;
    size_t len = syntax::decode_utf8(ident, pos, c);
    if (len == 0) len = 1;
    if (pos > 0 && is_uppercase(c)) out += '_';
    if (len == 1) {
      out += ascii_lower(ident[pos]);
    } else {
      // Multi-byte characters are copied whole, so a non-ASCII capital gains an underscore but
      // keeps its case.
      out.append(ident.substr(pos, len));
    }
    pos += len;
  }
  return out;
}

// Indexed by `CaseRule::Value`, so the order must match that enum.
constexpr std::array<std::string_view, 7> kNames = {
    "", "lowercase", "PascalCase", "camelCase", "snake_case", "SCREAMING_SNAKE_CASE", "kebab-case",
};

}  // namespace

std::optional<CaseRule> CaseRule::from_name(std::string_view name) {
  // Starting at 1 keeps `None` from being chosen by name.
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return CaseRule(static_cast<Value>(i));
  }
  return std::nullopt;
}

std::string_view CaseRule::name() const { return kNames[value_]; }

std::string CaseRule::apply_to_field(std::string_view ident) const {
  switch (value_) {
    case None:
    case LowerCase:
    case SnakeCase: return std::string(ident);
    case PascalCase: return snake_to_pascal(ident);
    case CamelCase: return lower_first(snake_to_pascal(ident));
    case ScreamingSnakeCase: return upper_all(std::string(ident));
    case KebabCase: return replace_underscores(std::string(ident));
  }
  return std::string(ident);
}

std::string CaseRule::apply_to_variant(std::string_view ident) const {
  switch (value_) {
    case None:
    case PascalCase: return std::string(ident);
    case LowerCase: return lower_all(std::string(ident));
    case CamelCase: return lower_first(std::string(ident));
    case SnakeCase: return pascal_to_snake(ident);
    // The split must come first: it finds words by their capitals, and after `upper_all` every
    // ASCII letter would be one.
    case ScreamingSnakeCase: return upper_all(pascal_to_snake(ident));
    case KebabCase: return replace_underscores(pascal_to_snake(ident));
  }
  return std::string(ident);
}

}  // namespace tavelin::util
