// Runs every case of testdata/from_meta.txt through the engine's conversions.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "error/panic.h"
#include "from_meta/impls.h"
#include "print/pretty.h"
#include "support/vectors.h"
#include "util/flag.h"
#include "util/path_list.h"
#include "util/spanned_value.h"

namespace tavelin::testing {
namespace {

using from_meta::FromMeta;

// What a converted value is shown as needs the source, for spans.
struct Source {
  // Both members are references, so a Source must not outlive the lexed tokens and the text it was
  // made from. The vector loop builds one per call from objects that live until the end of that
  // round.
  const syntax::Lexed& lexed;
  const std::string& text;
};

// Takes any syntax node with a `print(TokenStream&)` method. The text is made from tokens, so
// spacing and comments of the source do not reach the expected values.
std::string printed(const auto& node) {
  syntax::TokenStream out;
  node.print(out);
  return syntax::spaced(out);
}

std::string show(const from_meta::Unit&, const Source&) { return "()"; }
std::string show(bool b, const Source&) { return b ? "true" : "false"; }
// Strings are quoted and escaped, which keeps the String "true" apart from the bool true in the
// vector file.
std::string show(const std::string& s, const Source&) { return rust_debug_string(s); }
std::string show(const syntax::Path& p, const Source&) { return printed(p); }
std::string show(const syntax::WhereClause& w, const Source&) { return printed(w); }
std::string show(const syntax::WherePredicate& w, const Source&) { return printed(w); }
std::string show(const util::Flag& f, const Source&) { return f.is_present() ? "present" : "absent"; }

// Declared ahead because the overloads for vectors and path lists call it, while its body in turn
// calls `show` for the items.
template <class R>
std::string show_list(const R& items, const Source& src);

std::string show(const std::vector<syntax::WherePredicate>& v, const Source& src) { return show_list(v, src); }
std::string show(const util::PathList& v, const Source& src) { return show_list(*v, src); }

template <class T>
std::string show(const util::SpannedValue<T>& v, const Source& src) {
  // Joins value and location: for `skip = false` a SpannedValue<bool> shows as `false @ false`,
  // the second being the source text under the span.
  return show(*v, src) + " @ " + span_range_text(src.lexed, src.text, v.span());
}

template <class T>
std::string show(const std::optional<T>& v, const Source& src) {
  // Nests with the other overloads, so an Option<SpannedValue<bool>> read from `skip` shows as
  // `Some(true @ skip)`.
  return v ? "Some(" + show(*v, src) + ")" : "None";
}

template <class R>
std::string show_list(const R& items, const Source& src) {
  std::string out = "[";
  for (const auto& item : items) {
    // The text is longer than the opening "[" once an item has been added, so the first item gets
    // no comma. An empty list gives `[]`.
    if (out.size() > 1) out += ", ";
    out += show(item, src);
  }
  return out + "]";
}

// The outcome of one conversion, in the file's terms.
struct Outcome {
  // Decides which of the other fields are filled: `value` on success, `message` and `span` on
  // failure. The rest stay empty.
  bool ok = false;
  std::string value;
  std::string message;
  std::string span;
};

using Runner = std::function<Outcome(const syntax::Meta&, const Source&)>;

// Hides T behind a signature shared by the conversions, which lets types picked by name at run
// time sit in one map.
template <class T>
Outcome run(const syntax::Meta& meta, const Source& src) {
  error::Result<T> r = FromMeta<T>::from_meta(meta);
  Outcome o;
  o.ok = r.ok();
  if (r.ok()) {
    o.value = show(r.value(), src);
  } else {
    o.message = r.error().to_string();
    // An error without a span is written as "-", the same text span_range_text gives for the call
    // site, so the vector file cannot tell these two apart.
    o.span = r.error().has_span() ? span_range_text(src.lexed, src.text, r.error().span()) : "-";
  }
  return o;
}

// Registers a type under four names, so "bool" also brings `Option<bool>`, `SpannedValue<bool>`
// and `Option<SpannedValue<bool>>`. The names must match the type column of the vector file letter
// for letter.
template <class T>
void add_forms(std::map<std::string, Runner>& runners, const std::string& name) {
  runners[name] = run<T>;
  runners["Option<" + name + ">"] = run<std::optional<T>>;
  runners["SpannedValue<" + name + ">"] = run<util::SpannedValue<T>>;
  runners["Option<SpannedValue<" + name + ">>"] = run<std::optional<util::SpannedValue<T>>>;
}

const std::map<std::string, Runner>& runners() {
  // Built on first use and then shared. With eight types in four forms it holds 32 entries. A new
  // type needs a line here and a `show` overload.
  static const std::map<std::string, Runner> table = [] {
    std::map<std::string, Runner> r;
    add_forms<from_meta::Unit>(r, "()");
    add_forms<bool>(r, "bool");
    add_forms<std::string>(r, "String");
    add_forms<syntax::Path>(r, "Path");
    add_forms<syntax::WhereClause>(r, "WhereClause");
    add_forms<std::vector<syntax::WherePredicate>>(r, "Vec<WherePredicate>");
    add_forms<util::Flag>(r, "Flag");
    add_forms<util::PathList>(r, "PathList");
    return r;
  }();
  return table;
}

TEST(ConversionVectors, EveryCase) {
  VectorFile file = parse_vectors(read_testdata("from_meta.txt"));
  for (const auto& p : file.problems) ADD_FAILURE() << p;
  // With no cases the loop below would not run and the test would pass without having checked a
  // thing.
  ASSERT_FALSE(file.cases.empty());
  for (const ConversionVector& v : file.cases) {
    SCOPED_TRACE("from_meta.txt:" + std::to_string(v.line) + ": " + v.type + " " + v.meta);
    auto runner = runners().find(v.type);
    if (runner == runners().end()) {
      ADD_FAILURE() << "unknown type " << v.type;
      continue;
    }
    syntax::Lexed lexed = syntax::lex(v.meta);
    if (!lexed.ok()) {
      ADD_FAILURE() << "META does not lex: " << lexed.error->message();
      continue;
    }
    auto meta = syntax::parse_tokens<syntax::Meta>(lexed.tokens, syntax::parse_meta);
    if (!meta.ok()) {
      ADD_FAILURE() << "META does not parse: " << meta.error().message();
      continue;
    }
    Outcome got;
    // Caught per case, so that one panic is reported under its own trace and the cases after it
    // still run.
    try {
      got = runner->second(*meta, Source{lexed, v.meta});
    } catch (const Panic& p) {
      ADD_FAILURE() << "conversion panicked: " << p.message();
      continue;
    }
    if (v.ok) {
      EXPECT_TRUE(got.ok) << "expected " << v.value << ", got error: " << got.message << " at " << got.span;
      // Guards the comparison, because after an unexpected error `value` is empty and would only
      // add a second, misleading failure.
      if (got.ok) {
        EXPECT_EQ(got.value, v.value);
      }
    } else {
      EXPECT_FALSE(got.ok) << "expected an error, got " << got.value;
      if (!got.ok) {
        EXPECT_EQ(got.message, v.message);
        EXPECT_EQ(got.span, v.span);
      }
    }
  }
}

TEST(VectorFile, ReadsCasesAndReportsMalformedLines) {
  auto file = parse_vectors(
      "# comment\n"
      "\n"
      "bool\tflag\tok\ttrue\n"
      "String\tname\terr\tUnexpected meta-item format `word`\tname\r\n"
      "bool\tflag\tok\n"
      "bool\tflag\terr\tmessage only\n"
      "bool\tflag\tmaybe\tx\n");
  ASSERT_EQ(file.cases.size(), 2u);
  EXPECT_TRUE(file.cases[0].ok);
  EXPECT_EQ(file.cases[0].line, 3);
  EXPECT_EQ(file.cases[0].value, "true");
  EXPECT_FALSE(file.cases[1].ok);
  EXPECT_EQ(file.cases[1].message, "Unexpected meta-item format `word`");
  EXPECT_EQ(file.cases[1].span, "name");
  ASSERT_EQ(file.problems.size(), 3u);
  // rfind with position 0 matches at the very start only, so this tests for a prefix and leaves
  // the rest of the wording free.
  EXPECT_EQ(file.problems[0].rfind("line 5:", 0), 0u) << file.problems[0];
}

TEST(SpanRangeText, CutsFromFirstToLast) {
  const std::string src = "flag(a, b::c)";
  syntax::Lexed lexed = syntax::lex(src);
  ASSERT_TRUE(lexed.ok());
  syntax::Cursor c = lexed.tokens.cursor();
  syntax::Span flag = c.get()->span;
  // `next()` returns a new cursor and leaves `c` at `flag`, which is why the line after next can
  // step from `c` to the group again.
  syntax::Span group = c.next().get()->span;
  syntax::Cursor inner = c.next().enter();
  syntax::Span a = inner.get()->span;
  // Tokens lie flat in memory, so the one before the end is the final `c` of `b::c`. The range
  // from `a` to it leaves out the parentheses.
  const syntax::Token* last = inner.end() - 1;
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(flag, group)), "flag(a, b::c)");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(a, last->span)), "a, b::c");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(a)), "a");
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange::call_site()), "-");
  // A span the lexer never recorded gives a marker of its own, distinct from the "-" of the call
  // site.
  EXPECT_EQ(span_range_text(lexed, src, syntax::SpanRange(syntax::Span::at(999))), "<bad span>");
}

TEST(RustDebugString, Escapes) {
  EXPECT_EQ(rust_debug_string("a\"b\n"), "\"a\\\"b\\n\"");
  EXPECT_EQ(rust_debug_string("\\\t'\x1b"), "\"\\\\\\t'\\u{1b}\"");
  EXPECT_EQ(rust_debug_string("ä"), "\"ä\"");
}

}  // namespace
}  // namespace tavelin::testing
