// The default of a container or of a field, as the options give it.
#pragma once

#include "from_meta/from_meta.h"
#include "syntax/one_of.h"
#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::options {

class DefaultExpression {
 public:
  // Taken from the container's default value; made only by field inheritance.
  struct Inherit {
    friend bool operator==(const Inherit&, const Inherit&) = default;
  };
  // The function that produces the default.
  struct Explicit {
    syntax::Path path;
  };
  // The type's own standard default, produced at `span`.
  struct Trait {
    syntax::SpanRange span;
    friend bool operator==(const Trait&, const Trait&) = default;
  };

  static DefaultExpression inherit() { return DefaultExpression(Inherit{}); }
  static DefaultExpression explicit_path(syntax::Path path) { return DefaultExpression(Explicit{std::move(path)}); }
  static DefaultExpression trait(syntax::SpanRange span) { return DefaultExpression(Trait{span}); }

  bool is_inherit() const { return value_.holds<Inherit>(); }
  const Explicit* as_explicit() const { return value_.get_if<Explicit>(); }
  const Trait* as_trait() const { return value_.get_if<Trait>(); }
  const syntax::OneOf<Inherit, Explicit, Trait>& value() const { return value_; }

 private:
  explicit DefaultExpression(Inherit inherit) : value_(inherit) {}
  explicit DefaultExpression(Explicit path) : value_(std::move(path)) {}
  explicit DefaultExpression(Trait trait) : value_(trait) {}

  syntax::OneOf<Inherit, Explicit, Trait> value_;
};

}  // namespace tavelin::options

namespace tavelin::from_meta {

// `default` is `Trait` at the word, `default = path` (or a string holding a
// path) is `Explicit`; a list is refused.
template <>
struct FromMeta<options::DefaultExpression> : FromMetaDefaults<options::DefaultExpression> {
  static Result<options::DefaultExpression> from_meta(const syntax::Meta& item);
  static Result<options::DefaultExpression> from_expr(const syntax::Expr& expr);
};

}  // namespace tavelin::from_meta
