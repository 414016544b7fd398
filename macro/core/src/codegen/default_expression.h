// The default of a field or of the receiver as the generated code computes it.
#pragma once

#include <cstdint>

#include "syntax/ident.h"
#include "syntax/path.h"
#include "syntax/token.h"

namespace tavelin::codegen {

class DefaultDeclaration;

class DefaultExpression {
 public:
  // The field of the same identifier in the receiver's default value.
  struct Inherit {
    const syntax::Ident* ident;
  };
  // A call of the user's function.
  struct Explicit {
    const syntax::Path* path;
  };
  // The type's standard default, produced at `span`.
  struct Trait {
    syntax::SpanRange span;
  };

  static DefaultExpression inherit(const syntax::Ident& ident) { return DefaultExpression(Inherit{&ident}); }
  static DefaultExpression explicit_path(const syntax::Path& path) { return DefaultExpression(Explicit{&path}); }
  static DefaultExpression trait(syntax::SpanRange span) { return DefaultExpression(Trait{span}); }

  DefaultDeclaration as_declaration() const;

  // `__default.ident`, `path()` or `::tavelin::export::Default::default()`.
  void print(syntax::TokenStream& out) const;
  // Where the printed expression starts: code written around it is placed there.
  syntax::Span span() const;

 private:
  // A kind beside the alternatives, which are all trivial: a tagged union's
  // generic copies and visits would be instantiated for nothing.
  enum class Kind : uint8_t { Inherit, Explicit, Trait };
  explicit DefaultExpression(Inherit inherit) : kind_(Kind::Inherit), inherit_(inherit) {}
  explicit DefaultExpression(Explicit path) : kind_(Kind::Explicit), explicit_(path) {}
  explicit DefaultExpression(Trait trait) : kind_(Kind::Trait), trait_(trait) {}

  Kind kind_;
  Inherit inherit_{};
  Explicit explicit_{};
  Trait trait_{};
};

// `let __default: Self = #default;`: the receiver's default value.
class DefaultDeclaration {
 public:
  explicit DefaultDeclaration(const DefaultExpression& expression) : expression_(&expression) {}
  void print(syntax::TokenStream& out) const;

 private:
  const DefaultExpression* expression_;
};

}  // namespace tavelin::codegen
