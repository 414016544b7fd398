// The type declaration a derive is handed: attributes, visibility, name,
// generics and a struct, enum or union body.
#pragma once

#include <optional>
#include <vector>

#include "syntax/attr.h"
#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/parse.h"
#include "syntax/types.h"

namespace tavelin::syntax {

// `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`.
struct VisRestricted {
  Span pub_token;
  Delim paren;
  std::optional<Span> in_token;
  Path path;
};

struct Visibility {
  enum class Kind { Public, Restricted, Inherited };
  // `Public` holds the span of `pub`; `Inherited` (nothing written) holds nothing.
  OneOf<Span, VisRestricted, Nothing> value{Nothing{}};

  Kind kind() const { return static_cast<Kind>(value.index()); }
  bool is_inherited() const { return kind() == Kind::Inherited; }
  const VisRestricted* restricted() const { return value.get_if<VisRestricted>(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// One field: named (`pub a: T`) or unnamed (`pub T`).
struct Field {
  std::vector<Attribute> attrs;
  Visibility vis;
  std::optional<Ident> ident;
  std::optional<Tok> colon;
  Type ty;
  TAVELIN_NODE_MOVE_ONLY_MEMBERS(Field);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `{ a: A, b: B }`
struct FieldsNamed {
  Delim brace;
  Punctuated<Field> named;

  void print(TokenStream& out) const;
};

// `(A, B)`
struct FieldsUnnamed {
  Delim paren;
  Punctuated<Field> unnamed;

  void print(TokenStream& out) const;
};

struct Fields {
  enum class Kind { Named, Unnamed, Unit };
  // Alternatives in the order of `Kind`.
  OneOf<FieldsNamed, FieldsUnnamed, Nothing> value{Nothing{}};
  TAVELIN_NODE_MOVE_ONLY_MEMBERS(Fields);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const FieldsNamed* named() const { return value.get_if<FieldsNamed>(); }
  const FieldsUnnamed* unnamed() const { return value.get_if<FieldsUnnamed>(); }
  bool is_unit() const { return kind() == Kind::Unit; }
  // The fields in order (none for a unit list).
  const std::vector<Field>& fields() const;
  size_t size() const { return fields().size(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `= expression` after a variant.
struct Discriminant {
  Tok eq;
  Expr expr;
};

struct Variant {
  std::vector<Attribute> attrs;
  // Not Rust (rustc reports it, E0449); kept so that the variant prints back
  // as written.
  Visibility vis;
  Ident ident;
  Fields fields;
  std::optional<Discriminant> discriminant;
  TAVELIN_NODE_MOVE_ONLY_MEMBERS(Variant);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct BodyStruct {
  Span struct_token;
  Fields fields;
  std::optional<Tok> semi;
};

struct BodyEnum {
  Span enum_token;
  Delim brace;
  Punctuated<Variant> variants;
};

struct BodyUnion {
  Span union_token;
  FieldsNamed fields;
};

struct Body {
  enum class Kind { Struct, Enum, Union };
  // Alternatives in the order of `Kind`.
  OneOf<BodyStruct, BodyEnum, BodyUnion> value;
  TAVELIN_NODE_MOVE_ONLY_MEMBERS(Body);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const BodyStruct* struct_body() const { return value.get_if<BodyStruct>(); }
  const BodyEnum* enum_body() const { return value.get_if<BodyEnum>(); }
  const BodyUnion* union_body() const { return value.get_if<BodyUnion>(); }
};

// A whole struct, enum or union declaration.
struct Declaration {
  std::vector<Attribute> attrs;
  Visibility vis;
  Ident ident;
  Generics generics;
  Body data;
  TAVELIN_NODE_MOVE_ONLY_MEMBERS(Declaration);

  SpanRange span() const { return span_of(*this); }
  // As written: the where clause where it stood (before the body, or after
  // the fields of a tuple struct). No derive prints a whole declaration: this
  // is defined in tools/syntax_extra, for the tests and tools.
  void print(TokenStream& out) const;
};

bool parse_visibility(Parser& p, Visibility& out);
bool parse_declaration(Parser& p, Declaration& out);
// The whole stream as one declaration.
ParseResult<Declaration> parse_declaration(const TokenStream& tokens);

}  // namespace tavelin::syntax
