// The default of a container or of a field, as the options give it.
#pragma once

#include <cstdint>

#include "from_meta/from_meta.h"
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

  bool is_inherit() const { return kind_ == Kind::Inherit; }
  const Explicit* as_explicit() const { return kind_ == Kind::Explicit ? &explicit_ : nullptr; }
  const Trait* as_trait() const { return kind_ == Kind::Trait ? &trait_ : nullptr; }

 private:
  // A kind beside the alternatives' members, not a tagged union: its generic
  // moves and destruction would be instantiated for three alternatives, two
  // of them trivial.
  enum class Kind : uint8_t { Inherit, Explicit, Trait };
  explicit DefaultExpression(Inherit) : kind_(Kind::Inherit) {}
  explicit DefaultExpression(Explicit path) : kind_(Kind::Explicit), explicit_(std::move(path)) {}
  explicit DefaultExpression(Trait trait) : kind_(Kind::Trait), trait_(trait) {}

  Kind kind_;
  Explicit explicit_;
  Trait trait_;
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
