// The receiver field "attrs" and the `forward_attrs` filter as the
// attribute-reading generators print them: the list the forwarded attributes
// are gathered in, the arms of the attribute match that gather them, and the
// field's value.
#pragma once

#include <optional>

#include "syntax/token.h"

namespace tavelin::options {
class AttrsField;
class ForwardAttrsFilter;
class OuterFrom;
}  // namespace tavelin::options

namespace tavelin::codegen {

class MatchArms;
class ValuePopulator;

namespace attrs_field {

// `let mut __fwd_attrs: Vec<Attribute> = vec![]; let mut #attrs: Option<_> = None;`
class Declaration {
 public:
  explicit Declaration(const options::AttrsField& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const options::AttrsField* field_;
};

// `#attrs: #attrs.expect("Errors were already checked"),`
class Initializer {
 public:
  explicit Initializer(const options::AttrsField& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const options::AttrsField* field_;
};

}  // namespace attrs_field

class ForwardAttrs {
 public:
  const options::AttrsField* field = nullptr;
  const options::ForwardAttrsFilter* filter = nullptr;

  // A non-empty filter and an "attrs" field to forward into.
  bool will_forward_any() const;

  // Present exactly when the receiver has an "attrs" field.
  std::optional<attrs_field::Declaration> as_declaration() const;
  std::optional<ValuePopulator> as_value_populator() const;
  std::optional<attrs_field::Initializer> as_initializer() const;
  MatchArms as_match_arms() const;
};

// Borrows from `outer`, which must outlive it.
ForwardAttrs as_forward_attrs(const options::OuterFrom& outer);

// `#attrs = Some(__fwd_attrs);`, or through the field's `with` function.
class ValuePopulator {
 public:
  explicit ValuePopulator(const options::AttrsField& field) : field_(&field) {}
  void print(syntax::TokenStream& out) const;

 private:
  const options::AttrsField* field_;
};

// The forwarding arms of the attribute match, ending with the catch-all.
class MatchArms {
 public:
  explicit MatchArms(const ForwardAttrs& forward) : forward_(&forward) {}
  void print(syntax::TokenStream& out) const;

 private:
  const ForwardAttrs* forward_;
};

}  // namespace tavelin::codegen
