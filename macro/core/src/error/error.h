// The one error value of the engine: a message kind, the field path at which
// the problem lies (outermost first) and an optional span. Errors are plain
// values; they are gathered with an `Accumulator` (error/accumulator.h) and
// rendered as compile errors with `write_errors`.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "error/similarity.h"
#include "syntax/one_of.h"
#include "syntax/syntax_error.h"
#include "syntax/token.h"

namespace tavelin::error {

class Error;
class Accumulator;

// A range of names that `did_you_mean` can choose from (strings, string views
// or string literals).
template <class R>
concept NameRange = requires(const R& names) {
  { *std::begin(names) } -> std::convertible_to<std::string_view>;
  std::end(names);
};

// A suggestion: the similarity score (kept, never shown) and the suggested name.
using Suggestion = std::pair<double, std::string>;

namespace detail {
template <class R>
std::optional<Suggestion> best_alternative(std::string_view name, const R& alts) {
  std::optional<Suggestion> best;
  for (const auto& alt : alts) {
    const std::string_view candidate = alt;
    // The name itself is never suggested: it is unknown because it is not
    // accepted (a skipped variant), however it scores.
    if (candidate == name) continue;
    const double score = jaro_winkler(name, candidate);
    // Strictly above 0.8, and only a strictly better score replaces an
    // earlier candidate.
    if (score > 0.8 && (!best || score > best->first)) best.emplace(score, std::string(candidate));
  }
  return best;
}
}  // namespace detail

// The alternative most similar to `name`, if any scores above 0.8; on equal
// scores the earlier one. An alternative equal to `name` is never chosen.
template <NameRange R>
std::optional<Suggestion> did_you_mean(std::string_view name, const R& alts) {
  return detail::best_alternative(name, alts);
}
inline std::optional<Suggestion> did_you_mean(std::string_view name, std::initializer_list<std::string_view> alts) {
  return detail::best_alternative(name, alts);
}

// Payload of `ErrorKind::UnknownField`: the name as written and an optional
// suggestion.
struct ErrorUnknownField {
  std::string name;
  std::optional<Suggestion> did_you_mean;

  // A bare name converts into an unknown field without suggestion.
  ErrorUnknownField(std::string name) : name(std::move(name)) {}  // NOLINT(google-explicit-constructor)
  ErrorUnknownField(const char* name) : name(name) {}             // NOLINT(google-explicit-constructor)
  ErrorUnknownField(std::string name, std::optional<Suggestion> suggestion)
      : name(std::move(name)), did_you_mean(std::move(suggestion)) {}

  // The unknown field `name` with the suggestion `did_you_mean` picks among `alts`.
  template <NameRange R>
  static ErrorUnknownField with_alts(std::string_view name, const R& alts) {
    return ErrorUnknownField(std::string(name), detail::best_alternative(name, alts));
  }
  static ErrorUnknownField with_alts(std::string_view name, std::initializer_list<std::string_view> alts) {
    return ErrorUnknownField(std::string(name), detail::best_alternative(name, alts));
  }

  // "Unknown field: `name`", with ". Did you mean `x`?" when there is a suggestion.
  std::string to_string() const;

  friend bool operator==(const ErrorUnknownField&, const ErrorUnknownField&) = default;
};

// The message kind of an error, with its payload. The alternatives are in the
// order their index is part of: Custom first, Multiple last.
class ErrorKind {
 public:
  struct Custom {
    std::string text;
    friend bool operator==(const Custom&, const Custom&) = default;
  };
  struct DuplicateField {
    std::string name;
    friend bool operator==(const DuplicateField&, const DuplicateField&) = default;
  };
  struct MissingField {
    std::string name;
    friend bool operator==(const MissingField&, const MissingField&) = default;
  };
  struct UnsupportedShape {
    std::string observed;
    std::optional<std::string> expected;
    friend bool operator==(const UnsupportedShape&, const UnsupportedShape&) = default;
  };
  using UnknownField = ErrorUnknownField;
  struct UnsupportedFormat {
    std::string format;
    friend bool operator==(const UnsupportedFormat&, const UnsupportedFormat&) = default;
  };
  struct UnexpectedType {
    std::string type_name;
    friend bool operator==(const UnexpectedType&, const UnexpectedType&) = default;
  };
  struct UnknownValue {
    std::string value;
    friend bool operator==(const UnknownValue&, const UnknownValue&) = default;
  };
  struct TooFewItems {
    size_t count;
    friend bool operator==(const TooFewItems&, const TooFewItems&) = default;
  };
  struct TooManyItems {
    size_t count;
    friend bool operator==(const TooManyItems&, const TooManyItems&) = default;
  };
  struct Multiple {
    std::vector<Error> errors;
    // For tests: defined in tools/testing/, as are the copies of `Error`.
    friend bool operator==(const Multiple&, const Multiple&);
  };

  using Variant = syntax::OneOf<Custom, DuplicateField, MissingField, UnsupportedShape, UnknownField, UnsupportedFormat,
                                UnexpectedType, UnknownValue, TooFewItems, TooManyItems, Multiple>;

  // Any one alternative converts into a kind (and only an alternative: a bare
  // text does not silently become some kind).
  template <class T>
  requires(std::is_same_v<std::remove_cvref_t<T>, Custom> || std::is_same_v<std::remove_cvref_t<T>, DuplicateField> ||
           std::is_same_v<std::remove_cvref_t<T>, MissingField> ||
           std::is_same_v<std::remove_cvref_t<T>, UnsupportedShape> ||
           std::is_same_v<std::remove_cvref_t<T>, UnknownField> ||
           std::is_same_v<std::remove_cvref_t<T>, UnsupportedFormat> ||
           std::is_same_v<std::remove_cvref_t<T>, UnexpectedType> ||
           std::is_same_v<std::remove_cvref_t<T>, UnknownValue> ||
           std::is_same_v<std::remove_cvref_t<T>, TooFewItems> ||
           std::is_same_v<std::remove_cvref_t<T>, TooManyItems> || std::is_same_v<std::remove_cvref_t<T>, Multiple>)
      ErrorKind(T&& alternative)
      : value_(std::forward<T>(alternative)) {}  // NOLINT(google-explicit-constructor)

  const Variant& variant() const { return value_; }
  Variant& variant() { return value_; }
  template <class T>
  const T* get_if() const {
    return value_.template get_if<T>();
  }

  // Number of leaf errors: the sum over a group's children, else 1.
  size_t len() const;
  // The kind's message.
  std::string to_string() const;

  friend bool operator==(const ErrorKind&, const ErrorKind&) = default;

 private:
  Variant value_;
};

// Anything that has a source span: a syntax node with `span()`.
template <class N>
concept Spanned = requires(const N& node) {
  { node.span() } -> std::convertible_to<syntax::SpanRange>;
};

// A path node: `path.segments` is iterable and each segment has `.ident` with
// `std::string to_string() const` (the token model's print, `r#` for raw).
template <class P>
concept PathNode = requires(const P& path) {
  std::end(path.segments);
  { (*std::begin(path.segments)).ident.text() } -> std::convertible_to<std::string>;
};

// The segment identifiers without `r#` joined by "::"; a leading `::` and
// generic arguments are not written.
template <PathNode P>
std::string path_to_string(const P& path) {
  std::string out;
  bool first = true;
  for (const auto& segment : path.segments) {
    if (!first) out += "::";
    first = false;
    out += segment.ident.text();
  }
  return out;
}

// Iterates the errors directly held by one error: a group's children as they
// are, any other error itself once.
class IntoIter {
 public:
  std::optional<Error> next();

 private:
  friend class Error;
  explicit IntoIter(std::vector<Error> items);
  std::vector<Error> items_;
  size_t next_ = 0;
};

class Error {
 public:
  // An error of that kind with no field path and no span.
  explicit Error(ErrorKind kind);
  // Out of line, as the constructor above: every `Result` would otherwise
  // inline an error's whole destruction (kind, path and span) wherever one
  // goes out of scope. Only tests copy an error: the copies are defined in
  // tools/testing/, which the derives' build leaves out.
  Error(const Error&);
  Error(Error&&) noexcept;
  Error& operator=(const Error&);
  Error& operator=(Error&&) noexcept;
  ~Error();

  // Free text; from a syntax error, its display text (first message), unspanned.
  static Error custom(std::string_view text);
  static Error custom(const syntax::SyntaxError& error);
  static Error duplicate_field(std::string_view name);
  template <PathNode P>
  static Error duplicate_field_path(const P& path) {
    return duplicate_field(path_to_string(path));
  }
  static Error unknown_field(std::string_view name);
  template <PathNode P>
  static Error unknown_field_path(const P& path) {
    return unknown_field(path_to_string(path));
  }
  // An unknown field suggesting the closest of `alts` (see `did_you_mean`).
  template <PathNode P, NameRange R>
  static Error unknown_field_path_with_alts(const P& path, const R& alts) {
    return Error(ErrorUnknownField::with_alts(path_to_string(path), alts));
  }
  template <PathNode P>
  static Error unknown_field_path_with_alts(const P& path, std::initializer_list<std::string_view> alts) {
    return Error(ErrorUnknownField::with_alts(path_to_string(path), alts));
  }
  static Error unsupported_format(std::string_view format);
  static Error unexpected_type(std::string_view type_name);
  // Named after the expression's kind (`expr.kind_name()`), spanned at it.
  template <class Expr>
  requires Spanned<Expr> && requires(const Expr& e) {
    { e.kind_name() } -> std::convertible_to<std::string_view>;
  }
  static Error unexpected_expr_type(const Expr& expr) { return unexpected_type(expr.kind_name()).with_span(expr); }
  // Named after the literal's kind (`lit.kind_name()`), spanned at it.
  template <class Lit>
  requires Spanned<Lit> && requires(const Lit& l) {
    { l.kind_name() } -> std::convertible_to<std::string_view>;
  }
  static Error unexpected_lit_type(const Lit& lit) { return unexpected_type(lit.kind_name()).with_span(lit); }
  static Error unknown_value(std::string_view value);
  // The string literal's unescaped value (`lit.value()`), spanned at it.
  template <class Lit>
  requires Spanned<Lit> && requires(const Lit& l) {
    { l.value() } -> std::convertible_to<std::string_view>;
  }
  static Error unknown_lit_str_value(const Lit& lit) { return unknown_value(lit.value()).with_span(lit); }
  // One error is returned as it is; several become a group in order; none
  // is an internal fault (panics).
  static Error multiple(std::vector<Error> errors);
  // A live, empty accumulator (defined with `Accumulator` in error/accumulator.h).
  static Accumulator accumulator();

  const ErrorKind& kind() const { return kind_; }
  const std::vector<std::string>& locations() const { return locations_; }

  bool has_span() const { return span_.has_value(); }
  // Stores the span unless one is stored already: the innermost node wins.
  Error with_span(syntax::SpanRange span) &&;
  template <Spanned N>
  Error with_span(const N& node) && {
    return std::move(*this).with_span(syntax::SpanRange(node.span()));
  }
  // The stored span, or the call site.
  syntax::SpanRange span() const { return span_.value_or(syntax::SpanRange::call_site()); }
  const std::optional<syntax::SpanRange>& explicit_span() const { return span_; }

  // Number of leaf errors at any depth.
  size_t len() const { return kind_.len(); }
  // Puts `segments` in front of the field path.
  Error prepend_at(std::vector<std::string> segments) &&;
  // The leaves, depth first, each with the complete path from the outermost group.
  std::vector<Error> into_vec() &&;
  // One group of all leaves (or the only leaf).
  Error flatten() &&;
  IntoIter into_iter() &&;

  // The kind's message, then " at " and the path joined by "/" when there is one.
  std::string to_string() const;

  // One syntax error per leaf: a spanned leaf at its span with the bare kind
  // message, an unspanned one at the call site with its full message.
  syntax::SyntaxError into_syntax_error() &&;
  // One `::core::compile_error!` invocation per leaf, in order.
  syntax::TokenStream write_errors() &&;
  // Custom error with the syntax error's first message, at its span.
  static Error from_syntax_error(syntax::SyntaxError error);

  friend bool operator==(const Error&, const Error&) = default;

 private:
  ErrorKind kind_;
  std::vector<std::string> locations_;
  std::optional<syntax::SpanRange> span_;
};

// The message, for test output. Templates, so that only a source that prints
// one (and so includes <ostream>) instantiates them.
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out, const ErrorKind& kind) {
  return out << kind.to_string();
}
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out, const Error& error) {
  return out << error.to_string();
}

}  // namespace tavelin::error
