/*
 * Builds, combines and renders error values. A group is an ordinary error whose kind holds child
 * errors, so counting, printing and splitting recurse through the children. Paths grow outward
 * through `prepend_at`, while a span stays as first set. Rendering splits a group into leaves,
 * turns each into a syntax error and combines those in order. The rvalue-qualified methods consume
 * the error they are called on.
 */
#include "error/error.h"

#include "error/panic.h"
#include "syntax/one_of.h"

namespace tavelin::error {

namespace {

std::string ticked(std::string_view prefix, std::string_view name) {
  std::string out(prefix);
  out += '`';
  out += name;
  out += '`';
  return out;
}

std::string counted(std::string_view prefix, size_t count) {
  std::string out(prefix);
  out += std::to_string(count);
  return out;
}

}  // namespace

std::string ErrorUnknownField::to_string() const {
  std::string out = ticked("Unknown field: ", name);
  if (did_you_mean) out += ticked(". Did you mean ", did_you_mean->second) + "?";
  return out;
}

Error::Error(ErrorKind kind) : kind_(std::move(kind)) {}
Error::Error(Error&&) noexcept = default;
Error& Error::operator=(Error&&) noexcept = default;
Error::~Error() = default;

// Group nesting follows the engine's own accumulators, not the input, so the
// recursion below is bounded by the code.
size_t ErrorKind::len() const {
  if (const auto* group = value_.get_if<Multiple>()) {
    size_t n = 0;
    // A group holding one leaf and a group of two counts 1 + 2 = 3; a group without children would
    // count 0.
    for (const Error& e : group->errors) n += e.len();
    return n;
  }
  return 1;
}

// A switch over the alternatives rather than a visitor of eleven lambdas.
std::string ErrorKind::to_string() const {
  switch (value_.index()) {
    case Variant::index_of<Custom>: return value_.get<Custom>().text;
    case Variant::index_of<DuplicateField>: return ticked("Duplicate field ", value_.get<DuplicateField>().name);
    case Variant::index_of<MissingField>: return ticked("Missing field ", value_.get<MissingField>().name);
    case Variant::index_of<UnsupportedShape>: {
      const auto& k = value_.get<UnsupportedShape>();
      std::string out = ticked("Unsupported shape ", k.observed);
      if (k.expected) out.append(". Expected ").append(*k.expected).append(".");
      return out;
    }
    case Variant::index_of<UnknownField>: return value_.get<UnknownField>().to_string();
    case Variant::index_of<UnsupportedFormat>:
      return ticked("Unexpected meta-item format ", value_.get<UnsupportedFormat>().format);
    case Variant::index_of<UnexpectedType>: return ticked("Unexpected type ", value_.get<UnexpectedType>().type_name);
    case Variant::index_of<UnknownValue>: return ticked("Unknown literal value ", value_.get<UnknownValue>().value);
    case Variant::index_of<TooFewItems>:
      return counted("Too few items: Expected at least ", value_.get<TooFewItems>().count);
    case Variant::index_of<TooManyItems>:
      return counted("Too many items: Expected no more than ", value_.get<TooManyItems>().count);
    // Only `Multiple` is left for the code after the switch, so a new alternative needs its own
    // case or the `get<Multiple>` below would be applied to it.
    default: break;
  }
  const std::vector<Error>& errors = value_.get<Multiple>().errors;
  // A single child prints without the wrapper. Children print through `Error::to_string`, so their
  // paths appear inside the list: "Multiple errors: (Missing field `a` at x, Duplicate field
  // `b`)".
  if (errors.size() == 1) return errors.front().to_string();
  std::string out = "Multiple errors: (";
  for (size_t i = 0; i < errors.size(); ++i) {
    if (i > 0) out += ", ";
    out += errors[i].to_string();
  }
  out += ")";
  return out;
}

IntoIter::IntoIter(std::vector<Error> items) : items_(std::move(items)) {}

std::optional<Error> IntoIter::next() {
  if (next_ >= items_.size()) return std::nullopt;
  // Advancing the index before returning means a moved-from slot is never handed out again.
  return std::move(items_[next_++]);
}

Error Error::custom(std::string_view text) { return Error(ErrorKind::Custom{std::string(text)}); }

Error Error::custom(const syntax::SyntaxError& error) { return custom(error.message()); }

Error Error::duplicate_field(std::string_view name) { return Error(ErrorKind::DuplicateField{std::string(name)}); }

Error Error::unknown_field(std::string_view name) { return Error(ErrorUnknownField(std::string(name))); }

Error Error::unsupported_format(std::string_view format) {
  return Error(ErrorKind::UnsupportedFormat{std::string(format)});
}

Error Error::unexpected_type(std::string_view type_name) {
  return Error(ErrorKind::UnexpectedType{std::string(type_name)});
}

Error Error::unknown_value(std::string_view value) { return Error(ErrorKind::UnknownValue{std::string(value)}); }

Error Error::multiple(std::vector<Error> errors) {
  if (errors.empty()) panic("Can't deal with 0 errors");
  // The lone error keeps its own kind, path and span, so wrapping a single failure loses nothing.
  if (errors.size() == 1) return std::move(errors.front());
  return Error(ErrorKind::Multiple{std::move(errors)});
}

Error Error::with_span(syntax::SpanRange span) && {
  if (!span_) span_ = span;
  return std::move(*this);
}

Error Error::prepend_at(std::vector<std::string> segments) && {
  // With no segments the existing path stays untouched. Otherwise `{"a"}` put before a path of
  // `b`, `c` gives `a`, `b`, `c`, so callers add outer segments as they return outwards.
  if (!segments.empty()) {
    // Appended one by one rather than by a range insert, whose
    // instantiation is several times the size of this loop.
    segments.reserve(segments.size() + locations_.size());
    for (std::string& segment : locations_) segments.push_back(std::move(segment));
    locations_ = std::move(segments);
  }
  return std::move(*this);
}

std::vector<Error> Error::into_vec() && {
  std::vector<Error> out;
  auto* group = kind_.variant().get_if<ErrorKind::Multiple>();
  if (!group) {
    // A leaf moves out whole, with its path and span.
    out.push_back(std::move(*this));
    return out;
  }
  for (Error& child : group->errors) {
    // Each child gets its own copy of the group's path, since `prepend_at` consumes its argument.
    // Doing this before recursing passes outer segments down: a group at `a` holding a group at
    // `b` with a leaf at `c` yields a leaf at `a/b/c`. Only the path is passed down, not a span
    // stored on the group.
    std::vector<Error> leaves = std::move(child).prepend_at(locations_).into_vec();
    for (Error& leaf : leaves) out.push_back(std::move(leaf));
  }
  return out;
}

// The resulting group has an empty path because its leaves already carry the full ones; a lone
// leaf comes back without a group.
Error Error::flatten() && { return multiple(std::move(*this).into_vec()); }

IntoIter Error::into_iter() && {
  // Unlike `into_vec`, this goes one level deep and does not add the group's path to the children.
  if (auto* group = kind_.variant().get_if<ErrorKind::Multiple>()) {
    return IntoIter(std::move(group->errors));
  }
  std::vector<Error> one;
  one.push_back(std::move(*this));
  return IntoIter(std::move(one));
}

std::string Error::to_string() const {
  std::string out = kind_.to_string();
  if (!locations_.empty()) {
    out += " at ";
    for (size_t i = 0; i < locations_.size(); ++i) {
      if (i > 0) out += '/';
      out += locations_[i];
    }
  }
  return out;
}

namespace {

syntax::SyntaxError leaf_to_syntax_error(const Error& leaf) {
  // Tests for a stored span, because `span()` falls back to the call site and could not tell the
  // two cases apart. With a span the source position locates the problem, so the path is left out
  // of the message; without one the path is the only hint.
  if (const auto& span = leaf.explicit_span()) return syntax::SyntaxError(*span, leaf.kind().to_string());
  return syntax::SyntaxError(syntax::SpanRange::call_site(), leaf.to_string());
}

}  // namespace

syntax::SyntaxError Error::into_syntax_error() && {
  if (len() == 1) return leaf_to_syntax_error(*this);
  // The leaves of `flatten`, taken directly: the same errors in the same
  // order, without building the intermediate group.
  std::vector<Error> leaves = std::move(*this).into_vec();
  // `multiple` refuses an empty list, but a group built directly from an `ErrorKind` can hold
  // none, and `front()` below needs at least one leaf.
  if (leaves.empty()) panic("tavelin::Error can never be empty");
  syntax::SyntaxError out = leaf_to_syntax_error(leaves.front());
  for (size_t i = 1; i < leaves.size(); ++i) out.combine(leaf_to_syntax_error(leaves[i]));
  return out;
}

syntax::TokenStream Error::write_errors() && { return std::move(*this).into_syntax_error().to_compile_errors(); }

// The custom error starts without a span, so `with_span` stores this one, and a later `with_span`
// by a caller will not replace it.
Error Error::from_syntax_error(syntax::SyntaxError error) { return custom(error.message()).with_span(error.span()); }

}  // namespace tavelin::error
