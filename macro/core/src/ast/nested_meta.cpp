#include "ast/nested_meta.h"

namespace tavelin::ast {

using syntax::Cursor;
using syntax::Parser;
using syntax::TokenKind;

namespace {

bool is_ident(Cursor c) { return !c.eof() && c.get()->kind == TokenKind::Ident; }

}  // namespace

NestedMeta::NestedMeta(NestedMeta&&) noexcept = default;
NestedMeta::~NestedMeta() = default;

void NestedMeta::print(syntax::TokenStream& out) const {
  value_.visit([&](const auto& node) { node.print(out); });
}

std::string NestedMeta::debug() const {
  if (const syntax::Meta* m = meta()) return "Meta(" + m->debug() + ")";
  return "Lit(" + syntax::lit_debug(*lit()) + ")";
}

bool NestedMeta::parse(Parser& p, NestedMeta& out) {
  Cursor c = p.cursor();
  // `$m:meta` from a macro arrives as an invisible group that is the whole
  // item; a `$p:path` followed by `= value` or `(...)` is read by the meta
  // path's parser.
  if (c.is_group(syntax::Delimiter::None) && (c.next().eof() || c.next().is_punct(','))) {
    syntax::DepthGuard depth(p);
    if (!depth.ok()) return false;
    auto inner = p.eat_group(syntax::Delimiter::None);
    return NestedMeta::parse(*inner, out) && inner->finish();
  }
  if (c.is_group(syntax::Delimiter::None)) {
    syntax::Meta meta;
    if (!syntax::parse_meta_in_list(p, meta)) return false;
    out = NestedMeta(std::move(meta));
    return true;
  }
  if (c.is_punct('-') && !c.next().eof()) {
    if (std::optional<syntax::Lit> lit = syntax::Lit::negated(*c.get(), *c.next().get())) {
      p.advance();
      p.advance();
      out = NestedMeta(std::move(*lit));
      return true;
    }
  }
  if (const syntax::Token* t = c.get()) {
    // `true = 1` names an option `true`; `true` alone is a literal.
    std::optional<syntax::Lit> lit = syntax::Lit::from_token(*t);
    bool bool_named = lit && t->kind == TokenKind::Ident && c.next().is_punct('=');
    if (lit && !bool_named) {
      p.advance();
      out = NestedMeta(std::move(*lit));
      return true;
    }
  }
  if (is_ident(c) || (c.is_punct_seq("::") && is_ident(c.next().next()))) {
    syntax::Meta meta;
    if (!syntax::parse_meta_in_list(p, meta)) return false;
    out = NestedMeta(std::move(meta));
    return true;
  }
  return p.fail("expected identifier or literal");
}

syntax::ParseResult<std::vector<NestedMeta>> NestedMeta::parse_meta_list(syntax::TokenStream tokens) {
  return parse_meta_list(std::move(tokens), syntax::Span::call_site());
}

syntax::ParseResult<std::vector<NestedMeta>> NestedMeta::parse_meta_list(syntax::TokenStream tokens, syntax::Span end) {
  const auto& t = tokens.tokens();
  Cursor all(t.data(), t.data() + t.size(), end);
  return syntax::parse_tokens<std::vector<NestedMeta>>(all, [](Parser& p, std::vector<NestedMeta>& out) {
    while (!p.eof()) {
      NestedMeta item;
      if (!NestedMeta::parse(p, item)) return false;
      out.push_back(std::move(item));
      if (p.eof()) break;
      // Only the separator can follow an item; what the item itself might
      // have continued with is not worth listing.
      if (!p.peek_punct(',')) return p.fail("expected `,`");
      p.advance();
    }
    return true;
  });
}

}  // namespace tavelin::ast
