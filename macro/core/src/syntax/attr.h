// Attributes and their meta items: `path`, `path(...)` and `path = value`.
#pragma once

#include <string>
#include <vector>

#include "syntax/expr.h"
#include "syntax/path.h"

namespace tavelin::syntax {

// `path(tokens)`, `path[tokens]` or `path{tokens}`: the tokens kept as written.
struct MetaList {
  Path path;
  Delim delimiter;
  TokenStream tokens;
  TAVELIN_NODE_SPECIAL_MEMBERS(MetaList);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// `path = expression`
struct MetaNameValue {
  Path path;
  Tok eq;
  Expr value;
  TAVELIN_NODE_SPECIAL_MEMBERS(MetaNameValue);

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

struct Meta {
  enum class Kind { Path, List, NameValue };
  // Alternatives in the order of `Kind`.
  OneOf<Path, MetaList, MetaNameValue> value;
  TAVELIN_NODE_SPECIAL_MEMBERS(Meta);

  Kind kind() const { return static_cast<Kind>(value.index()); }
  const Path& path() const;
  const Path* as_path() const { return value.get_if<Path>(); }
  const MetaList* list() const { return value.get_if<MetaList>(); }
  const MetaNameValue* name_value() const { return value.get_if<MetaNameValue>(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
  // The form and the tokens: `Path(skip)`, `List(supports(struct_named))`,
  // `NameValue(rename = "x")`.
  std::string debug() const;
};

// `#[meta]`, or the inner `#![meta]`.
struct Attribute {
  Tok pound;
  std::optional<Tok> bang;
  Delim bracket;
  Meta meta;
  TAVELIN_NODE_SPECIAL_MEMBERS(Attribute);

  bool is_inner() const { return bang.has_value(); }
  const Path& path() const { return meta.path(); }

  SpanRange span() const { return span_of(*this); }
  void print(TokenStream& out) const;
};

// The debug form of a literal: its kind and token, `Str("x")`, `Int(1u8)`,
// `Bool(true)`, `CStr(c"x")`, `Verbatim(..)`.
std::string lit_debug(const Lit& lit);

bool parse_meta(Parser& p, Meta& out);
// A meta item of a list: its value is always an expression, as the support
// crate's list splitter reads it (`a = -1` is a negation there).
bool parse_meta_in_list(Parser& p, Meta& out);
// Outer attributes, as many as there are.
bool parse_outer_attributes(Parser& p, std::vector<Attribute>& out);
bool parse_attribute(Parser& p, Attribute& out);
void print_attributes(TokenStream& out, const std::vector<Attribute>& attrs);

}  // namespace tavelin::syntax
