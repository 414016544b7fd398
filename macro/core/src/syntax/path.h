// Paths: `a::b`, `::std::vec::Vec<T>`, `Fn(A) -> B`, `Vec::<u8>::new`,
// `<T as Trait>::Name`; and macro invocations, which start with one.
#pragma once

#include <optional>
#include <string_view>

#include "syntax/ident.h"

namespace tavelin::syntax {

class Parser;
class LitStr;
template <class T>
class ParseResult;
struct GenericArgument;
struct TypeParamBound;

// `<A, B>`, or `::<A, B>` (turbofish).
struct AngleBracketedArgs {
  std::optional<Op<2>> colon2;
  Tok lt;
  Punctuated<GenericArgument> args;
  Tok gt;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `-> T`, or nothing (the default `()`).
struct ReturnType {
  std::optional<Op<2>> arrow;
  Box<Type> ty;  // present exactly when `arrow` is

  bool is_default() const { return !arrow.has_value(); }
  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `(A, B) -> C` after a path segment, as in `Fn(A, B) -> C`.
struct ParenthesizedArgs {
  Delim paren;
  Punctuated<Type> inputs;
  ReturnType output;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct PathArguments {
  OneOf<Nothing, AngleBracketedArgs, ParenthesizedArgs> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(PathArguments);

  bool is_none() const { return value.index() == 0; }
  const AngleBracketedArgs* angle_bracketed() const { return value.get_if<AngleBracketedArgs>(); }
  AngleBracketedArgs* angle_bracketed() { return value.get_if<AngleBracketedArgs>(); }
  const ParenthesizedArgs* parenthesized() const { return value.get_if<ParenthesizedArgs>(); }
  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct PathSegment {
  Ident ident;
  PathArguments arguments;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct Path {
  std::optional<Op<2>> leading_colon;
  Punctuated<PathSegment, Op<2>> segments;
  TAVELIN_NODE_SPECIAL_MEMBERS(Path);

  // A path of the one segment `ident`, without arguments. For tests: defined
  // in tools/syntax_extra.
  static Path from_ident(Ident ident);
  // The identifier of a path that is only that: no leading `::`, one segment,
  // no arguments.
  const Ident* get_ident() const;
  bool is_ident(std::string_view text) const;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// The `<T as Trait>` of `<T as Trait>::Name`: the trait's segments are the
// first `position` segments of the path that follows (none for `<T>::Name`).
struct QSelf {
  Tok lt;
  Box<Type> ty;
  size_t position = 0;
  std::optional<Span> as_token;
  Tok gt;
};

// A path with its optional qualified self, printed as written.
void print_qpath(TokenStream& out, const std::optional<QSelf>& qself, const Path& path);

// `Name = Type`, also `Name<'a> = Type`.
struct AssocType {
  Ident ident;
  std::optional<AngleBracketedArgs> generics;
  Tok eq;
  Box<Type> ty;
};

// `Name = 3`, `Name = { N + 1 }`.
struct AssocConst {
  Ident ident;
  std::optional<AngleBracketedArgs> generics;
  Tok eq;
  Box<Expr> value;
};

// `Name: Bound + Other`.
struct Constraint {
  Ident ident;
  std::optional<AngleBracketedArgs> generics;
  Tok colon;
  Punctuated<TypeParamBound> bounds;
};

struct GenericArgument {
  enum class Kind { Lifetime, Type, Const, AssocType, AssocConst, Constraint };
  // Alternatives in the order of `Kind`.
  OneOf<Lifetime, Box<Type>, Box<Expr>, AssocType, AssocConst, Constraint> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(GenericArgument);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const Lifetime* lifetime() const { return value.get_if<Lifetime>(); }
  const Type* type() const;
  const Expr* const_expr() const;
  const AssocType* assoc_type() const { return value.get_if<AssocType>(); }
  const AssocConst* assoc_const() const { return value.get_if<AssocConst>(); }
  const Constraint* constraint() const { return value.get_if<Constraint>(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `path! (...)`, `path! [...]`, `path! {...}`, the tokens kept unparsed.
struct Macro {
  Path path;
  Tok bang;
  Delim delimiter;
  TokenStream tokens;

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// How a path is written where it is parsed.
enum class PathStyle {
  // In a type or bound: `Vec<T>`, `Fn(A) -> B`, also `Vec::<T>`.
  Type,
  // In an expression: arguments only after `::` (`Vec::<T>::new`).
  Expr,
  // Without arguments: `pub(in a::b)`.
  Mod,
};

bool parse_path(Parser& p, PathStyle style, Path& out);
// A path that may be qualified: `<T as Trait>::Name`, `<T>::Name` or a plain
// path. `qself` stays empty for a plain path.
bool parse_qpath(Parser& p, PathStyle style, std::optional<QSelf>& qself, Path& out);
// A path whose segments may be any identifier, keywords included, and carry
// no arguments (the path of a meta item).
bool parse_meta_path(Parser& p, Path& out);
bool parse_angle_bracketed_args(Parser& p, AngleBracketedArgs& out);
bool parse_generic_argument(Parser& p, GenericArgument& out);
// `-> Type` or nothing.
bool parse_return_type(Parser& p, ReturnType& out);
// A path followed by `!` and a group.
bool parse_macro_rest(Parser& p, Path path, Macro& out);
// The start of a path: `::`, or an identifier that can begin one.
bool peek_path_start(const Parser& p);

}  // namespace tavelin::syntax

// Boxed children are defined in the headers that follow.
#include "syntax/types.h"
