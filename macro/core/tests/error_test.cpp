/*
 * Checks how errors are built, worded, grouped and flattened, and how similarity scores decide the
 * "Did you mean" suggestions. Fake syntax nodes feed the error constructors, so no source has to
 * be parsed. Tests with many inputs use a local table of cases and stream the message or name,
 * which identifies the failing row. Errors are then followed through their life: a span is
 * attached, path segments are put in front, several are joined by `Error::multiple`, and the
 * result is flattened or iterated. The calls that transform an error run on temporaries or moved
 * values, so a test that needs the original afterwards copies or rebuilds it.
 */
#include "error/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error/similarity.h"
#include "support/panic_message.h"
#include "syntax/syntax_error.h"

namespace tavelin::error {
namespace {

using syntax::Span;
using syntax::SpanRange;
using testing::panic_message;

// Stand-ins for the syntax-tree nodes, with just the members the error
// constructors use.
struct FakeIdent {
  std::string name;
  // Changes `to_string()` only; `text()` stays bare. A raw `type` gives `r#type` from one and
  // `type` from the other, so a test can tell which of the two a caller used.
  bool raw = false;
  const std::string& text() const { return name; }
  std::string to_string() const { return raw ? "r#" + name : name; }
};
struct FakeSegment {
  FakeIdent ident;
  std::vector<std::string> generic_args;  // never written by path_to_string
};
struct FakePath {
  bool leading_colon = false;
  std::vector<FakeSegment> segments;
};
// `kind_name()` supplies the name in the "Unexpected type" messages, `value()` the text in
// "Unknown literal value", and `span()` the position the error must carry.
struct FakeNode {
  std::string kind;
  std::string text;
  SpanRange range;
  std::string kind_name() const { return kind; }
  std::string value() const { return text; }
  SpanRange span() const { return range; }
};

// One segment per name, without generic arguments or raw identifiers; tests that need those change
// the returned segments. The leading colon is a flag and not an empty first segment.
FakePath path(std::vector<std::string> names, bool leading_colon = false) {
  FakePath p{leading_colon, {}};
  for (auto& n : names) p.segments.push_back({{n}, {}});
  return p;
}

// Starts with neither span nor path, so whatever a test later finds on it came from the calls the
// test made.
Error leaf(std::string text) { return Error::custom(text); }

std::vector<std::string> messages(const std::vector<Error>& errors) {
  std::vector<std::string> out;
  for (const Error& e : errors) out.push_back(e.to_string());
  return out;
}

TEST(ErrorKind, EveryKindHasItsMessageInOrder) {
  // Both groups are built straight from the kind, not through `Error::multiple`, which hands back
  // a lone error itself. Only this way is there a group of one, which prints as its child without
  // the "Multiple errors" wrapper.
  ErrorKind two(ErrorKind::Multiple{{leaf("A"), Error::duplicate_field("b").prepend_at({"x"})}});
  ErrorKind one(ErrorKind::Multiple{{Error::duplicate_field("b").prepend_at({"x"})}});
  struct Case {
    // Position of the alternative in the kind's variant, from 0. Reordering the alternatives fails
    // here even when the messages stay the same.
    ErrorKind kind;
    size_t index;
    std::string message;
  };
  const std::vector<Case> cases = {
      {ErrorKind::Custom{"free text"}, 0, "free text"},
      {ErrorKind::DuplicateField{"a"}, 1, "Duplicate field `a`"},
      {ErrorKind::MissingField{"a"}, 2, "Missing field `a`"},
      {ErrorKind::UnsupportedShape{"enum", std::nullopt}, 3, "Unsupported shape `enum`"},
      {ErrorKind::UnsupportedShape{"struct", "named fields"}, 3, "Unsupported shape `struct`. Expected named fields."},
      {ErrorUnknownField("x"), 4, "Unknown field: `x`"},
      {ErrorUnknownField("wiht", Suggestion{0.9, "with"}), 4, "Unknown field: `wiht`. Did you mean `with`?"},
      {ErrorKind::UnsupportedFormat{"word"}, 5, "Unexpected meta-item format `word`"},
      {ErrorKind::UnexpectedType{"bool"}, 6, "Unexpected type `bool`"},
      {ErrorKind::UnknownValue{"maybe"}, 7, "Unknown literal value `maybe`"},
      {ErrorKind::TooFewItems{1}, 8, "Too few items: Expected at least 1"},
      {ErrorKind::TooManyItems{12}, 9, "Too many items: Expected no more than 12"},
      {one, 10, "Duplicate field `b` at x"},
      {two, 10, "Multiple errors: (A, Duplicate field `b` at x)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind.variant().index(), c.index) << c.message;
    EXPECT_EQ(c.kind.to_string(), c.message);
    // An error without a path adds nothing to the text of its kind, so both must print alike.
    EXPECT_EQ(Error(c.kind).to_string(), c.message);
  }
}

TEST(Error, ConstructorsGiveTheirKindWithoutSpanOrPath) {
  // Holds two messages, each with its own span. The table expects `Error::custom` to take only the
  // first message, "expected `,`", to count as one error and to carry no span.
  syntax::SyntaxError parse(SpanRange(Span::at(4)), "expected `,`");
  parse.combine(syntax::SyntaxError(SpanRange(Span::at(9)), "second"));
  struct Case {
    Error error;
    std::string message;
  };
  // The suggestions depend on the score: `wiht` against `with` reaches 14/15 and is offered, while
  // `zzz` shares no character with `with`, scores 0 and gets the plain message.
  const std::vector<Case> cases = {
      {Error::custom("free text"), "free text"},
      {Error::custom(std::string("owned text")), "owned text"},
      {Error::custom(parse), "expected `,`"},
      {Error::duplicate_field("a"), "Duplicate field `a`"},
      {Error::duplicate_field_path(path({"a", "b"})), "Duplicate field `a::b`"},
      {Error::unknown_field("x"), "Unknown field: `x`"},
      {Error::unknown_field_path(path({"a", "b"})), "Unknown field: `a::b`"},
      {Error::unknown_field_path_with_alts(path({"wiht"}), {"skip", "with"}),
       "Unknown field: `wiht`. Did you mean `with`?"},
      {Error::unknown_field_path_with_alts(path({"wiht"}), std::vector<std::string>{"with"}),
       "Unknown field: `wiht`. Did you mean `with`?"},
      {Error::unknown_field_path_with_alts(path({"zzz"}), {"with"}), "Unknown field: `zzz`"},
      {Error::unsupported_format("list"), "Unexpected meta-item format `list`"},
      {Error::unexpected_type("char"), "Unexpected type `char`"},
      {Error::unknown_value("maybe"), "Unknown literal value `maybe`"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.to_string(), c.message);
    EXPECT_FALSE(c.error.has_span()) << c.message;
    EXPECT_TRUE(c.error.locations().empty()) << c.message;
    // `len()` counts leaves, so an error that is not a group is 1.
    EXPECT_EQ(c.error.len(), 1u) << c.message;
  }
}

TEST(Error, NodeConstructorsAreSpannedAtTheNode) {
  const FakeNode paren{"paren", "", SpanRange(Span::at(3), Span::at(7))};
  const FakeNode c_string{"unknown", "", SpanRange(Span::at(2))};
  // The value contains a quote, which must appear in the message as it is, without a backslash.
  const FakeNode str{"string", "a\"b", SpanRange(Span::at(5), Span::at(5))};
  struct Case {
    Error error;
    std::string message;
    SpanRange span;
  };
  const std::vector<Case> cases = {
      {Error::unexpected_expr_type(paren), "Unexpected type `paren`", paren.range},
      {Error::unexpected_lit_type(c_string), "Unexpected type `unknown`", c_string.range},
      {Error::unknown_lit_str_value(str), "Unknown literal value `a\"b`", str.range},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.to_string(), c.message);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(c.error.explicit_span().has_value()) << c.message;
    EXPECT_EQ(*c.error.explicit_span(), c.span) << c.message;
  }
}

// A suggestion needs a score strictly above 0.8 and must differ from the name itself.
TEST(Error, UnknownFieldSuggestions) {
  struct Case {
    std::string name;
    std::vector<std::string> alts;
    std::optional<std::string> suggested;
  };
  // Worked example for the replaced candidate: `abcde` and `abcxy` share 3 of 5 characters, so
  // Jaro is (0.6 + 0.6 + 1) / 3 = 0.733, and the prefix of 3 lifts it to 0.813, already above the
  // threshold. `abcdx` shares 4, giving 0.867 and with the prefix of 4 about 0.92, so it takes
  // over.
  const std::vector<Case> cases = {
      {"x", {}, std::nullopt},
      {"x", {"with", "skip"}, std::nullopt},
      {"wiht", {"with"}, "with"},
      // Jaro 0.75, prefix 1: 0.775.
      {"w", {"with"}, std::nullopt},
      // Exactly 0.8 (see the similarity test) is not enough.
      {"abcdefgh", {"abxcdeyz"}, std::nullopt},
      // Equal scores: the first given wins.
      {"abcd", {"abce", "abcf"}, "abce"},
      {"abcd", {"abcf", "abce"}, "abcf"},
      // A later, strictly better score replaces an earlier candidate.
      {"abcde", {"abcxy", "abcdx"}, "abcdx"},
      // The name itself is never suggested, however it scores.
      {"abcd", {"abce", "abcd"}, "abce"},
      {"abcd", {"abcd", "abce"}, "abce"},
      {"hidden", {"hidden"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ErrorUnknownField field = ErrorUnknownField::with_alts(c.name, c.alts);
    EXPECT_EQ(field.name, c.name);
    if (c.suggested) {
      ASSERT_TRUE(field.did_you_mean.has_value()) << c.name;
      EXPECT_EQ(field.did_you_mean->second, *c.suggested);
      // The suggestion keeps its score as `first` next to the text in `second`.
      EXPECT_DOUBLE_EQ(field.did_you_mean->first, jaro_winkler(c.name, *c.suggested));
      EXPECT_EQ(field.to_string(), "Unknown field: `" + c.name + "`. Did you mean `" + *c.suggested + "`?");
    } else {
      // The streamed text is evaluated only when the expectation fails, which means a suggestion
      // is present, so the optional is not dereferenced while empty.
      EXPECT_FALSE(field.did_you_mean.has_value()) << c.name << " got " << field.did_you_mean->second;
      EXPECT_EQ(field.to_string(), "Unknown field: `" + c.name + "`");
    }
  }
  const auto wiht = did_you_mean("wiht", {"with"});
  ASSERT_TRUE(wiht.has_value());
  // All 4 characters match and `h`/`t` are swapped, one transposition: (1 + 1 + 3/4) / 3 = 11/12.
  // The common prefix `wi` adds 2 * 0.1 * (1 - 11/12) = 1/60, which makes 14/15.
  EXPECT_DOUBLE_EQ(wiht->first, 14.0 / 15.0);
}

TEST(Similarity, JaroAndJaroWinklerScores) {
  struct Case {
    std::string a, b;
    double jaro, jaro_winkler;
  };
  // Two empty strings are equal and score 1, while one empty string against a non-empty one scores
  // 0; the formula alone would divide by zero there. For `martha`, 6 matches with one
  // transposition give (1 + 1 + 5/6) / 3 = 17/18, and the prefix `mar` adds 0.3 of the remaining
  // 1/18.
  const std::vector<Case> cases = {
      {"", "", 1.0, 1.0},
      {"", "a", 0.0, 0.0},
      {"abc", "", 0.0, 0.0},
      {"abc", "xyz", 0.0, 0.0},
      {"with", "with", 1.0, 1.0},
      {"wiht", "with", 11.0 / 12.0, 14.0 / 15.0},
      {"w", "with", 0.75, 0.775},
      {"martha", "marhta", 17.0 / 18.0, 17.0 / 18.0 + 0.3 / 18.0},
      // Below 0.7 there is no prefix bonus: m = 2 of 5 and 6, no transposition.
      {"abxyz", "abpqrs", (2.0 / 5 + 2.0 / 6 + 1.0) / 3, (2.0 / 5 + 2.0 / 6 + 1.0) / 3},
      // Matches are only looked for within max(len)/2 - 1 = 1 of the position.
      {"abcd", "cdab", 0.0, 0.0},
      // A multi-byte character is one character: é/e differ, a/a match.
      {"\xC3\xA9"
       "a",
       "ea", 2.0 / 3.0, 2.0 / 3.0},
      // Each invalid byte is one U+FFFD, also those of a cut-off sequence.
      {"\xFF\xFE"
       "a",
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "a",
       1.0, 1.0},
      {"\xE2\x82"
       "a",
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "a",
       1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(jaro(c.a, c.b), c.jaro) << c.a << " / " << c.b;
    EXPECT_DOUBLE_EQ(jaro_winkler(c.a, c.b), c.jaro_winkler) << c.a << " / " << c.b;
  }
  // Five of eight matched in order with a common prefix of two: Jaro 0.75 and a
  // score that is 0.8 to the last bit, the threshold case of the suggestions.
  EXPECT_EQ(jaro("abcdefgh", "abxcdeyz"), 0.75);
  // Compared exactly: `EXPECT_DOUBLE_EQ` accepts a few units in the last place, and a score one
  // step above 0.8 would already turn the suggestion on.
  EXPECT_EQ(jaro_winkler("abcdefgh", "abxcdeyz"), 0.8);
}

TEST(Error, WithSpanKeepsTheFirstSpan) {
  const FakeNode node{"lit", "", SpanRange(Span::at(2), Span::at(6))};
  Error e = Error::custom("a");
  EXPECT_FALSE(e.has_span());
  // Without a span, `span()` falls back to the call site, so its result alone does not tell
  // whether one was set; `has_span()` and `explicit_span()` do.
  EXPECT_EQ(e.span(), SpanRange::call_site());
  EXPECT_FALSE(e.explicit_span().has_value());

  e = std::move(e).with_span(node);
  EXPECT_TRUE(e.has_span());
  EXPECT_EQ(e.span(), node.range);

  // Both later spans are ignored. The innermost code, which attaches its span first, therefore
  // keeps the most precise position while outer callers may add theirs freely.
  e = std::move(e).with_span(Span::at(9)).with_span(SpanRange(Span::at(1), Span::at(1)));
  EXPECT_EQ(e.span(), node.range);
  EXPECT_EQ(e.explicit_span(), std::optional<SpanRange>(node.range));

  // A plain span is a range of one.
  EXPECT_EQ(Error::custom("b").with_span(Span::at(4)).span(), SpanRange(Span::at(4), Span::at(4)));
}

TEST(Error, PrependAtPutsSegmentsInFront) {
  // Calls run from the innermost place outwards: `inner` is stored first, the empty list changes
  // nothing, and `outer`, `mid[2]` go in front in the order given. Segments are joined with `/`
  // when printed.
  Error e = Error::duplicate_field("a").prepend_at({"inner"}).prepend_at({}).prepend_at({"outer", "mid[2]"});
  EXPECT_EQ(e.locations(), (std::vector<std::string>{"outer", "mid[2]", "inner"}));
  EXPECT_EQ(e.to_string(), "Duplicate field `a` at outer/mid[2]/inner");
}

TEST(Error, MultipleOfNoneOneAndTwo) {
  // An empty group would have nothing to report, so it panics; callers must check for errors
  // before they combine them.
  EXPECT_EQ(panic_message([] { (void)Error::multiple({}); }), "Can't deal with 0 errors");

  const Error single = Error::duplicate_field("a").with_span(Span::at(3)).prepend_at({"p"});
  std::vector<Error> one;
  one.push_back(single);
  // A lone error comes back as it was, with its span and path, and not wrapped in a group.
  const Error same = Error::multiple(std::move(one));
  EXPECT_EQ(same, single);
  EXPECT_EQ(same.to_string(), "Duplicate field `a` at p");
  EXPECT_EQ(same.span(), SpanRange(Span::at(3)));

  const Error group = Error::multiple({leaf("A"), leaf("B")});
  EXPECT_EQ(group.to_string(), "Multiple errors: (A, B)");
  EXPECT_FALSE(group.has_span());
  EXPECT_TRUE(group.locations().empty());
  EXPECT_EQ(group.len(), 2u);
}

TEST(Error, GroupPathReachesEachLeafWhenFlattened) {
  Error group = Error::multiple({leaf("A"), leaf("B").prepend_at({"own"})}).prepend_at({"x"});
  // Before flattening, each child prints its own path and the group's path follows the closing
  // parenthesis.
  EXPECT_EQ(group.to_string(), "Multiple errors: (A, B at own) at x");

  // Flattening moves the group's path in front of each child's own, `x` before `own`, and leaves
  // the group without one. If it stayed on the group too, `x` would be printed twice.
  const Error flat = std::move(group).flatten();
  EXPECT_TRUE(flat.locations().empty());
  EXPECT_EQ(flat.to_string(), "Multiple errors: (A at x, B at x/own)");
}

// outer: [A at l1, inner (spanned): [B at own, C], D]
Error nested_group() {
  // The span sits on the inner group alone, so a span found on a leaf after flattening could only
  // have come from there.
  Error inner =
      Error::multiple({leaf("B").prepend_at({"own"}), leaf("C")}).prepend_at({"inner"}).with_span(Span::at(9));
  return Error::multiple({leaf("A").prepend_at({"l1"}), std::move(inner), leaf("D")}).prepend_at({"outer"});
}

TEST(Error, FlatteningNestedGroupsIsDepthFirstWithFullPaths) {
  Error outer = nested_group();
  // Counts the 4 leaves A to D, not the 3 direct children.
  EXPECT_EQ(outer.len(), 4u);
  EXPECT_EQ(leaf("A").len(), 1u);

  // Uses a fresh group because `into_vec()` consumes its error, and `outer` is still needed for
  // `flatten()` below.
  const std::vector<Error> leaves = nested_group().into_vec();
  EXPECT_EQ(messages(leaves),
            (std::vector<std::string>{"A at outer/l1", "B at outer/inner/own", "C at outer/inner", "D at outer"}));
  // The inner group's span is not passed on.
  for (const Error& e : leaves) EXPECT_FALSE(e.has_span()) << e;

  const Error flat = std::move(outer).flatten();
  EXPECT_EQ(flat.len(), 4u);
  EXPECT_EQ(flat.to_string(), "Multiple errors: (A at outer/l1, B at outer/inner/own, C at outer/inner, D at outer)");

  const Error single = leaf("E").prepend_at({"p"});
  // Flattening an error that is not a group returns it unchanged. The copy keeps `single` intact
  // for the comparison.
  EXPECT_EQ(Error(single).flatten(), single);
  EXPECT_EQ(messages(Error(single).into_vec()), (std::vector<std::string>{"E at p"}));
}

TEST(Error, IntoIterYieldsChildrenAsTheyAre) {
  // Iterating, unlike `into_vec()`, goes one level deep: the inner group comes out whole, and the
  // path `outer` of the consumed group is not added to the children.
  IntoIter it = nested_group().into_iter();
  std::vector<std::string> seen;
  while (std::optional<Error> e = it.next()) seen.push_back(e->to_string());
  EXPECT_EQ(seen, (std::vector<std::string>{"A at l1", "Multiple errors: (B at own, C) at inner", "D"}));
  // Asking again after the end keeps giving an empty optional.
  EXPECT_FALSE(it.next().has_value());

  // An error that is not a group yields itself once, path included.
  IntoIter once = leaf("A").prepend_at({"p"}).into_iter();
  std::optional<Error> first = once.next();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->to_string(), "A at p");
  EXPECT_FALSE(once.next().has_value());
}

TEST(PathToString, SegmentNamesOnly) {
  FakePath generic = path({"std", "vec", "Vec"});
  generic.segments.back().generic_args = {"T"};
  FakePath raw = path({"a", "type"});
  raw.segments.back().ident.raw = true;
  struct Case {
    FakePath path;
    std::string text;
  };
  // Generic arguments, the leading `::` and `r#` are left out, so `::a::b` and `a::b` give the
  // same text.
  const std::vector<Case> cases = {
      {path({"a"}), "a"},
      {path({"a", "b"}), "a::b"},
      {path({"a", "b"}, true), "a::b"},
      {generic, "std::vec::Vec"},
      // Names are compared without `r#`, as rustc does.
      {raw, "a::type"},
  };
  for (const Case& c : cases) EXPECT_EQ(path_to_string(c.path), c.text);
  EXPECT_EQ(Error::unknown_field_path(path({"a", "b"}, true)).to_string(), "Unknown field: `a::b`");
}

}  // namespace
}  // namespace tavelin::error
