// The conversion trait's dispatch, and the conversions whose results the
// shared vectors cannot show (case rules, spans, the option value types'
// own operations).
#include "from_meta/from_meta.h"

#include <gtest/gtest.h>

#include <string>

#include "from_meta/impls.h"
#include "support/lex.h"
#include "support/vectors.h"
#include "util/flag.h"
#include "util/path_list.h"
#include "util/spanned_value.h"

namespace tavelin {

// A user type that accepts strings and lists only: the defaults must reach
// these overrides and refuse every other form themselves.
struct Shout {
  std::string text;
};

template <>
struct from_meta::FromMeta<Shout> : from_meta::FromMetaDefaults<Shout> {
  // Shows up in the table as the literal's own text plus "!", so `x = "hi"` gives "hi!". The added
  // mark proves that this override made the value.
  static error::Result<Shout> from_string(std::string_view s) {
    if (s.empty()) return error::Error::custom("empty");
    return Shout{std::string(s) + "!"};
  }
  // Counts the items without converting them, so `x(a, b, c)` gives "3 items" and `x()` gives "0
  // items". An empty list is thus a valid value here, while an empty string is refused.
  static error::Result<Shout> from_list(std::span<const ast::NestedMeta> items) {
    return Shout{std::to_string(items.size()) + " items"};
  }
};

namespace {

using from_meta::FromMeta;

// A parsed meta item kept together with what is needed to read its spans: a span is looked up in
// `lexed`, and its text is then cut out of `src`. An error's span can therefore be checked as
// source text instead of as numbers.
struct Parsed {
  std::string src;
  syntax::Lexed lexed;
  syntax::Meta meta;

  std::string text(syntax::SpanRange span) const { return testing::span_range_text(lexed, src, span); }
};

// Uses ADD_FAILURE because gtest's ASSERT macros need a function that returns void. When parsing
// fails the test is marked failed, but `p` still comes back with a default-made `meta`, and the
// caller goes on with that.
Parsed parse(const std::string& src) {
  Parsed p{src, testing::lex(src), {}};
  auto meta = syntax::parse_tokens<syntax::Meta>(p.lexed.tokens, syntax::parse_meta);
  if (!meta.ok()) {
    ADD_FAILURE() << src << ": " << meta.error().message();
  } else {
    p.meta = std::move(meta).value();
  }
  return p;
}

// "ok" or "message @ span text".
template <class T>
std::string outcome(const Parsed& p, const error::Result<T>& r) {
  // A success is shown without its value, since T may be a type with no text form. The tables
  // below call this for failures and print the value themselves.
  if (r.ok()) return "ok";
  return r.error().to_string() + " @ " + p.text(r.error().span());
}

TEST(FromMeta, DefaultsDispatchToTheOverrides) {
  struct Case {
    const char* src;
    const char* expected;  // the value, or the error with its span
  };
  const Case cases[] = {
      {"x = \"hi\"", "hi!"},
      {"x(a, b, c)", "3 items"},
      {"x()", "0 items"},
      // An override's own unspanned error gets the literal's span.
      {"x = \"\"", "empty @ \"\""},
      {"x", "Unexpected meta-item format `word` @ x"},
      {"x = 'c'", "Unexpected type `char` @ 'c'"},
      {"x = true", "Unexpected type `bool` @ true"},
      {"x = 1", "Unexpected type `int` @ 1"},
      {"x = y", "Unexpected type `path` @ y"},
      {"x(a b)", "expected `,` @ b"},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.src);
    auto r = FromMeta<Shout>::from_meta(p.meta);
    // Value and error are folded into one string, so a conversion that wrongly succeeds or wrongly
    // fails appears as a readable mismatch, and the loop goes on to the next row.
    EXPECT_EQ(r.ok() ? r.value().text : outcome(p, r), c.expected) << c.src;
  }
  // The defaults supply no value for a missing item, so a type like Shout has to be given unless
  // it is wrapped in something that allows absence.
  EXPECT_FALSE(FromMeta<Shout>::from_none().has_value());
}

TEST(FromMeta, InvisibleGroupsAreLookedThrough) {
  // A macro-substituted `$e:expr` arrives in an invisible group.
  syntax::TokenStream tokens;
  // The stream is built by hand because an invisible group has no spelling in source text. The
  // four spans differ on purpose: the literal is at 2 and the group around it at 3, so the last
  // check can tell which of the two an error points at.
  tokens.push_ident("rename", syntax::Span::at(0));
  tokens.push_punct('=', syntax::Spacing::Alone, syntax::Span::at(1));
  syntax::TokenStream inner;
  inner.push_literal("\"x\"", syntax::Span::at(2));
  tokens.push_group(syntax::Delimiter::None, inner, syntax::Span::at(3));
  auto meta = syntax::parse_tokens<syntax::Meta>(tokens, syntax::parse_meta);
  ASSERT_TRUE(meta.ok()) << meta.error().message();
  auto text = FromMeta<std::string>::from_meta(*meta);
  ASSERT_TRUE(text.ok()) << text.error().to_string();
  EXPECT_EQ(text.value(), "x");
  // The same quoted "x" also converts to a path: the text inside the string is read as one, so the
  // result prints without quotes.
  auto path = FromMeta<syntax::Path>::from_meta(*meta);
  ASSERT_TRUE(path.ok()) << path.error().to_string();
  EXPECT_EQ(error::path_to_string(path.value()), "x");
  // A refusal inside the group is at the literal, not at the group.
  auto flag = FromMeta<bool>::from_meta(*meta);
  ASSERT_FALSE(flag.ok());
  EXPECT_EQ(flag.error().span(), syntax::SpanRange(syntax::Span::at(2)));
}

TEST(FromMeta, CaseRuleByName) {
  struct Case {
    const char* src;
    const char* expected;  // the rule's name, or the error
  };
  // Names match exactly, including case: `snake_case` is a rule, but `Snake_Case` and `SNAKE_CASE`
  // are not. The last three rows fail earlier, by form: an unquoted name is a path value and is
  // reported at that value, whereas a bare word or a list is reported at the whole item.
  const Case cases[] = {
      {"rename_all = \"lowercase\"", "lowercase"},
      {"rename_all = \"PascalCase\"", "PascalCase"},
      {"rename_all = \"camelCase\"", "camelCase"},
      {"rename_all = \"snake_case\"", "snake_case"},
      {"rename_all = \"SCREAMING_SNAKE_CASE\"", "SCREAMING_SNAKE_CASE"},
      {"rename_all = \"kebab-case\"", "kebab-case"},
      {"rename_all = \"Snake_Case\"", "Unknown literal value `Snake_Case` @ \"Snake_Case\""},
      {"rename_all = \"SNAKE_CASE\"", "Unknown literal value `SNAKE_CASE` @ \"SNAKE_CASE\""},
      {"rename_all = \"\"", "Unknown literal value `` @ \"\""},
      {"rename_all = \"none\"", "Unknown literal value `none` @ \"none\""},
      {"rename_all = snake_case", "Unexpected type `path` @ snake_case"},
      {"rename_all", "Unexpected meta-item format `word` @ rename_all"},
      {"rename_all(snake_case)", "Unexpected meta-item format `list` @ rename_all(snake_case)"},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.src);
    auto r = FromMeta<util::CaseRule>::from_meta(p.meta);
    EXPECT_EQ(r.ok() ? std::string(r.value().name()) : outcome(p, r), c.expected) << c.src;
  }
}

TEST(FromMeta, OptionalPassesErrorsOnUnchanged) {
  Parsed p = parse("rename = 1");
  auto plain = FromMeta<std::string>::from_meta(p.meta);
  auto optional = FromMeta<std::optional<std::string>>::from_meta(p.meta);
  ASSERT_FALSE(plain.ok());
  ASSERT_FALSE(optional.ok());
  // Compares the two errors with their own operator==, so the optional wrapper may neither rewrap
  // nor relocate what the inner conversion reported.
  EXPECT_EQ(optional.error(), plain.error());
  Parsed q = parse("rename = \"a\"");
  auto value = FromMeta<std::optional<std::string>>::from_meta(q.meta);
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value.value(), std::optional<std::string>("a"));
}

TEST(PathList, TextsWithoutLeadingColons) {
  Parsed p = parse("attributes(a, b::c, ::d::e, r#type)");
  auto list = FromMeta<util::PathList>::from_meta(p.meta);
  ASSERT_TRUE(list.ok()) << list.error().to_string();
  EXPECT_EQ(list.value().size(), 4u);
  EXPECT_FALSE(list.value().empty());
  // Besides the leading `::` of `::d::e`, the `r#` of `r#type` is dropped, so these texts are not
  // the spelling in the source.
  EXPECT_EQ(list.value().to_strings(), (std::vector<std::string>{"a", "b::c", "d::e", "type"}));
  // The span of a path with several segments runs from its first segment to its last, here from
  // `b` to `c`.
  EXPECT_EQ(p.text((*list.value())[1].span()), "b::c");
  EXPECT_TRUE(util::PathList().empty());
}

TEST(PathList, NonWordIsAnUnexpectedTypeNotAFormat) {
  Parsed p = parse("attributes(a, \"x\")");
  auto list = FromMeta<util::PathList>::from_meta(p.meta);
  ASSERT_FALSE(list.ok());
  // Looks at the error's kind, not its message: get_if yields null for another kind, so the
  // ASSERT_NE must come before `type_name` is read.
  const auto* kind = list.error().kind().get_if<error::ErrorKind::UnexpectedType>();
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->type_name, "non-word");
}

TEST(Flag, PresentAtTheWordAbsentAtTheCallSite) {
  util::Flag absent;
  EXPECT_FALSE(absent.is_present());
  EXPECT_EQ(absent.span(), syntax::SpanRange::call_site());

  // A path of two segments still counts as a word, and the flag's span covers both of them.
  Parsed p = parse("a::flatten");
  auto flag = FromMeta<util::Flag>::from_meta(p.meta);
  ASSERT_TRUE(flag.ok());
  EXPECT_TRUE(flag.value().is_present());
  EXPECT_EQ(p.text(flag.value().span()), "a::flatten");
}

TEST(SpannedValue, DefaultAndSpans) {
  // Without arguments the inner value is value-initialised, which is false for bool, and the span
  // falls back to the call site.
  util::SpannedValue<bool> none;
  EXPECT_FALSE(*none);
  EXPECT_EQ(none.span(), syntax::SpanRange::call_site());
  util::SpannedValue<bool> given(true, syntax::SpanRange(syntax::Span::at(3)));
  EXPECT_TRUE(*given);
  EXPECT_EQ(given.span(), syntax::SpanRange(syntax::Span::at(3)));

  struct Case {
    const char* src;
    const char* span;
  };
  // For a bare word the span is the word. With a value it is the value alone, not the whole item,
  // and a string keeps its quotes: `skip = "true"` converts to true and points at `"true"`.
  const Case cases[] = {
      {"skip", "skip"},
      {"skip = false", "false"},
      {"skip = \"true\"", "\"true\""},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.src);
    auto v = FromMeta<util::SpannedValue<bool>>::from_meta(p.meta);
    ASSERT_TRUE(v.ok()) << c.src;
    EXPECT_EQ(p.text(v.value().span()), c.span) << c.src;
  }
}

// `a(b(b(...)))`
std::string nested_lists(int depth) {
  // Each round opens one list and the last line closes them together: depth 2 gives `a(b(b))`,
  // depth 0 just `a`.
  std::string s = "a";
  for (int i = 0; i < depth; ++i) s += "(b";
  return s + std::string(depth, ')');
}

TEST(FromMeta, DeepInputIsAnErrorNotACrash) {
  struct Case {
    std::string src;
    std::string message;
  };
  // In the first row the conversion stops at the outermost list, whose single item `b(...)` is a
  // list and not a word. In the second the value parses as an array, which a path list does not
  // take.
  const Case cases[] = {
      {nested_lists(100), "Unexpected type `non-word`"},
      {"a = " + std::string(40, '[') + "1" + std::string(40, ']'), "Unexpected type `array`"},
      // Too deep for the parser: the splitting of the list reports it.
      {"a(b = " + std::string(300, '(') + "1" + std::string(300, ')') + ")", syntax::kNestingTooDeep},
  };
  for (const auto& c : cases) {
    syntax::Lexed lexed = testing::lex(c.src);
    auto meta = syntax::parse_tokens<syntax::Meta>(lexed.tokens, syntax::parse_meta);
    // The outer parse has to succeed even for the deepest row, so that the error checked below
    // comes from the conversion.
    ASSERT_TRUE(meta.ok()) << meta.error().message();
    // Starts as an error with a text no case expects. Should the conversion throw, `r` keeps "not
    // run", and the message comparison fails too.
    error::Result<util::PathList> r = error::Error::custom("not run");
    EXPECT_NO_THROW(r = FromMeta<util::PathList>::from_meta(*meta));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().to_string(), c.message);
  }
}

}  // namespace
}  // namespace tavelin
