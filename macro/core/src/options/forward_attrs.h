// What the attribute-reading derives hand on to the receiver field "attrs":
// that field with its one option `with`, and the filter of `forward_attrs`.
#pragma once

#include <optional>
#include <span>

#include "ast/nested_meta.h"
#include "from_meta/from_meta.h"
#include "options/parse_attribute.h"
#include "options/slot.h"
#include "syntax/ident.h"
#include "syntax/item.h"
#include "syntax/path.h"
#include "util/path_list.h"

namespace tavelin::options {

// The receiver field named "attrs".
class AttrsField : public ParseAttribute<AttrsField> {
 public:
  syntax::Ident ident;
  // The function the collected attributes are passed through.
  Slot<syntax::Path> with;

  explicit AttrsField(syntax::Ident ident) : ident(std::move(ident)) {}

  // The field's identifier, then its own `tavelin` attributes.
  static Result<AttrsField> from_field(const syntax::Field& field);
  Result<void> parse_nested(const syntax::Meta& item);
};

// `forward_attrs` alone forwards every attribute; `forward_attrs(a, b)` only
// those named.
class ForwardAttrsFilter {
 public:
  struct All {};
  struct Only {
    util::PathList names;
  };

  static ForwardAttrsFilter all() { return ForwardAttrsFilter(All{}); }
  static ForwardAttrsFilter only(util::PathList names) { return ForwardAttrsFilter(Only{std::move(names)}); }

  bool is_all() const { return all_; }
  // The names of `Only`; nothing for `All`.
  const util::PathList* only() const { return all_ ? nullptr : &only_.names; }
  // Whether nothing at all is forwarded: never for `All`.
  bool is_empty() const {
    const util::PathList* names = only();
    return names && names->empty();
  }

 private:
  // A flag beside the names, not a tagged union: its generic moves and
  // destruction would be instantiated for two alternatives, one of them empty.
  explicit ForwardAttrsFilter(All) : all_(true) {}
  explicit ForwardAttrsFilter(Only only) : all_(false), only_(std::move(only)) {}

  bool all_;
  Only only_;
};

}  // namespace tavelin::options

namespace tavelin::from_meta {

template <>
struct FromMeta<options::ForwardAttrsFilter> : FromMetaDefaults<options::ForwardAttrsFilter> {
  static Result<options::ForwardAttrsFilter> from_word() { return options::ForwardAttrsFilter::all(); }
  // Bare paths only; the first item that is not one ends it ("non-word").
  static Result<options::ForwardAttrsFilter> from_list(std::span<const ast::NestedMeta> items);
};

}  // namespace tavelin::from_meta
