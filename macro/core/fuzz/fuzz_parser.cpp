// The syntax-tree parser on arbitrary text, as a declaration and as each of
// the pieces that options hold (types, expressions, where clauses, meta
// items). A node that parses prints back the very tokens it was parsed from,
// spans included, and those parse to the same print; an error lies in the
// span table. The one change a print may make is a meta item's negated
// number (`x = -1`), which is read and printed as one literal, as syn does.
#include <cstdint>
#include <string_view>

#include "harness.h"
#include "syntax/attr.h"
#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "syntax/types.h"

namespace {

using namespace tavelin::syntax;

// `printed` is `input`, spans included, except that a literal `-N` may stand
// for the punct `-` and the literal `N`, at the number's span.
bool same_print(Cursor printed, Cursor input) {
  while (!printed.eof() && !input.eof()) {
    const Token& p = *printed.get();
    const Token& i = *input.get();
    if (p.kind == TokenKind::Literal && p.text.view().starts_with('-') && input.is_punct('-') && !input.next().eof()) {
      const Token& n = *input.next().get();
      if (n.kind == TokenKind::Literal && n.text.view() == p.text.view().substr(1) && n.span == p.span) {
        printed = printed.next();
        input = input.next().next();
        continue;
      }
    }
    if (p.kind != i.kind || p.span != i.span) return false;
    if (p.kind == TokenKind::Group) {
      if (p.delimiter != i.delimiter || p.close != i.close || !same_print(printed.enter(), input.enter())) return false;
    } else if (!same_tokens(Cursor(&p, &p + 1), Cursor(&i, &i + 1))) {
      return false;
    }
    printed = printed.next();
    input = input.next();
  }
  return printed.eof() && input.eof();
}

template <class T, class F>
void check(const Lexed& lexed, const char* what, F parse) {
  const auto n = static_cast<uint32_t>(lexed.spans.size());
  auto r = parse_tokens<T>(lexed.tokens, parse);
  if (!r) {
    for (const auto& m : r.error().messages()) {
      FUZZ_CHECK(!m.text.empty());
      FUZZ_CHECK((m.span.first.is_call_site() || m.span.first.index < n) &&
                     (m.span.last.is_call_site() || m.span.last.index < n),
                 "%s: error outside the span table", what);
    }
    return;
  }
  TokenStream printed;
  r->print(printed);
  FUZZ_CHECK(same_print(printed.cursor(), lexed.tokens.cursor()), "%s: the print is not the input", what);
  auto again = parse_tokens<T>(printed, parse);
  FUZZ_CHECK(again.ok(), "%s: the print does not parse: %s", what, again.error().message().c_str());
  TokenStream reprinted;
  again->print(reprinted);
  FUZZ_CHECK(same_entries(reprinted, printed), "%s: the print parses to another print", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lexed lexed = lex({reinterpret_cast<const char*>(data), size});
  if (!lexed.ok()) return 0;
  // Half the stack the compiler gives a derive: it holds the deepest nesting
  // the parser accepts, even with this build's sanitizer frames, but not
  // unbounded recursion on a few kilobytes of input.
  on_small_stack(4u << 20, [&] {
    check<Declaration>(lexed, "declaration", [](Parser& p, Declaration& d) { return parse_declaration(p, d); });
    check<Type>(lexed, "type", [](Parser& p, Type& t) { return parse_type(p, t); });
    check<Expr>(lexed, "expression", [](Parser& p, Expr& e) { return parse_expr(p, e); });
    check<WhereClause>(lexed, "where clause", [](Parser& p, WhereClause& w) { return parse_where_clause(p, w); });
    check<Meta>(lexed, "meta item", [](Parser& p, Meta& m) { return parse_meta(p, m); });
  });
  return 0;
}
