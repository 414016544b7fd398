// One item of an attribute's argument list, and the splitting of the tokens
// between the parentheses of `#[name(...)]` into such items.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/attr.h"
#include "syntax/literal.h"
#include "syntax/parse.h"

namespace tavelin::ast {

class NestedMeta {
 public:
  // An empty path, only as a parse target.
  NestedMeta() = default;
  // Moved and destroyed out of line: the lists and results holding items
  // would otherwise inline the dispatch over both alternatives wherever one
  // moves or goes.
  NestedMeta(const NestedMeta&) = default;
  NestedMeta(NestedMeta&&) noexcept;
  NestedMeta& operator=(const NestedMeta&) = default;
  NestedMeta& operator=(NestedMeta&&) noexcept = default;
  ~NestedMeta();
  static NestedMeta Meta(syntax::Meta meta) { return NestedMeta(std::move(meta)); }
  static NestedMeta Lit(syntax::Lit lit) { return NestedMeta(std::move(lit)); }

  // One item: a literal (but not `true` or `false` followed by `=`), else a
  // meta item whose path starts with an identifier of any kind or with `::`.
  static bool parse(syntax::Parser& p, NestedMeta& out);
  // Zero or more items separated by `,`, with an optional trailing `,`; the
  // whole stream must be used.
  static syntax::ParseResult<std::vector<NestedMeta>> parse_meta_list(syntax::TokenStream tokens);
  // The same, for the contents of a delimited list: an error at the end of
  // the input is placed at `end`, the list's closing delimiter.
  static syntax::ParseResult<std::vector<NestedMeta>> parse_meta_list(syntax::TokenStream tokens, syntax::Span end);

  bool is_meta() const { return value_.index() == 0; }
  bool is_lit() const { return value_.index() == 1; }
  const syntax::Meta* meta() const { return value_.get_if<syntax::Meta>(); }
  const syntax::Lit* lit() const { return value_.get_if<syntax::Lit>(); }

  // The held node's tokens, as the syntax tree prints them.
  void print(syntax::TokenStream& out) const;
  // A negative literal is one token that spans its minus sign too.
  syntax::SpanRange span() const { return is_lit() ? lit()->span() : syntax::span_of(*this); }
  // `Meta(...)` or `Lit(...)` around the held node's debug text.
  std::string debug() const;

  // Equal alternatives printing the same tokens. For tests: defined in
  // tools/testing/.
  friend bool operator==(const NestedMeta& a, const NestedMeta& b);

 private:
  explicit NestedMeta(syntax::Meta meta) : value_(std::move(meta)) {}
  explicit NestedMeta(syntax::Lit lit) : value_(std::move(lit)) {}

  syntax::OneOf<syntax::Meta, syntax::Lit> value_;
};

}  // namespace tavelin::ast
