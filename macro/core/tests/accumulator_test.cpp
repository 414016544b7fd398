/*
 * Checks how errors are collected, grouped and rendered. An Accumulator takes errors through push,
 * handle or errors(), and finish, finish_with or into_inner ends its use; dropping it before that,
 * or touching it afterwards, panics. Panics are observed through panic_message, which gives their
 * text or `<no panic>`, and rendered errors through compile_errors, which gives one `span: text`
 * string per leaf, with `site` for the call site. The last test covers how Result refuses the
 * wrong accessor.
 */
#include "error/accumulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error/error.h"
#include "error/result.h"
#include "support/compile_errors.h"
#include "support/panic_message.h"
#include "syntax/syntax_error.h"

namespace tavelin::error {
namespace {

using syntax::Span;
using syntax::SpanRange;
using testing::compile_errors;
using testing::panic_message;

Error leaf(std::string text) { return Error::custom(text); }

// A fallible step whose two outcomes feed handle: '7' gives 7, while 'x' gives an error naming the
// character itself.
Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return Error::unexpected_type(std::string(1, c));
  return c - '0';
}

TEST(Accumulator, FinishWithNothingStoredSucceeds) {
  Accumulator acc = Error::accumulator();
  EXPECT_TRUE(acc.errors().empty());
  EXPECT_TRUE(std::move(acc).finish().ok());

  Accumulator acc2;
  Result<std::string> r = std::move(acc2).finish_with(std::string("value"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), "value");
}

TEST(Accumulator, HandleKeepsValuesAndStoresErrors) {
  Accumulator acc;
  // For a Result that carries a value, handle answers with an optional: the value when there is
  // one, nullopt once the error has been stored.
  EXPECT_EQ(acc.handle(parse_digit('7')), std::optional<int>(7));
  EXPECT_TRUE(acc.errors().empty());
  EXPECT_EQ(acc.handle(parse_digit('x')), std::nullopt);
  // Result<void> has no value to hand back, so handle answers with a bool, false meaning that an
  // error was stored.
  EXPECT_TRUE(acc.handle(Result<void>()));
  EXPECT_FALSE(acc.handle(Result<void>(leaf("unit"))));
  acc.push(leaf("pushed"));
  // errors() gives access to the stored vector itself, so an append through it lands after the
  // pushed error.
  acc.errors().push_back(leaf("appended"));

  const std::vector<Error> errors = std::move(acc).into_inner();
  std::vector<std::string> texts;
  for (const Error& e : errors) texts.push_back(e.to_string());
  EXPECT_EQ(texts, (std::vector<std::string>{"Unexpected type `x`", "unit", "pushed", "appended"}));
}

TEST(Accumulator, FinishWithOneErrorReturnsItUnchanged) {
  // Span and path are both set, so the equality checks below would catch a finish that drops
  // either or wraps a lone error in a group.
  const Error stored = Error::duplicate_field("a").with_span(Span::at(2)).prepend_at({"p"});
  Accumulator acc;
  acc.push(stored);
  Result<void> r = std::move(acc).finish();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), stored);

  Accumulator acc2;
  acc2.push(stored);
  Result<int> r2 = std::move(acc2).finish_with(5);
  ASSERT_FALSE(r2.ok());
  EXPECT_EQ(r2.take_error(), stored);
}

TEST(Accumulator, FinishWithThreeErrorsGroupsThemInOrder) {
  Accumulator acc;
  // One leaf has a point span, one only a path and one a range, so each form of rendered prefix
  // appears: `1`, `site` and `3..4`.
  acc.push(leaf("first").with_span(Span::at(1)));
  acc.push(leaf("second").prepend_at({"b"}));
  acc.push(leaf("third").with_span(SpanRange(Span::at(3), Span::at(4))));
  Result<int> r = std::move(acc).finish_with(1);
  ASSERT_FALSE(r.ok());
  Error e = r.take_error();
  const auto* group = e.kind().get_if<ErrorKind::Multiple>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->errors.size(), 3u);
  EXPECT_EQ(compile_errors(std::move(e).write_errors()),
            (std::vector<std::string>{"1: first", "site: second at b", "3..4: third"}));
}

TEST(Accumulator, MovingHandsOverTheCheck) {
  Accumulator a;
  a.push(leaf("x"));
  Accumulator b(std::move(a));
  // `a` is finished by the move; only `b` must be finished, and it has the error.
  EXPECT_EQ(panic_message([&] { a.push(leaf("y")); }), "tavelin internal error: Accumulator accessed after defuse");
  Result<void> r = std::move(b).finish();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().to_string(), "x");
}

TEST(Accumulator, AccessAfterFinishPanics) {
  const std::string defused = "tavelin internal error: Accumulator accessed after defuse";
  struct Case {
    const char* name;
    void (*use)(Accumulator&);
  };
  const std::vector<Case> cases = {
      {"push", [](Accumulator& acc) { acc.push(Error::custom("late")); }},
      {"errors", [](Accumulator& acc) { (void)acc.errors(); }},
      {"handle", [](Accumulator& acc) { (void)acc.handle(Result<int>(Error::custom("late"))); }},
      {"into_inner", [](Accumulator& acc) { (void)std::move(acc).into_inner(); }},
      {"finish", [](Accumulator& acc) { (void)std::move(acc).finish(); }},
      {"finish_with", [](Accumulator& acc) { (void)std::move(acc).finish_with(1); }},
  };
  for (const Case& c : cases) {
    // Finished first, each accumulator later goes out of scope without a panic of its own, so the
    // misuse is all that is seen.
    Accumulator acc;
    (void)std::move(acc).finish();
    EXPECT_EQ(panic_message([&] { c.use(acc); }), defused) << c.name;
  }
}

TEST(Accumulator, DroppingUnfinishedPanics) {
  struct Case {
    size_t stored;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0, "tavelin::error::Accumulator dropped without being finished"},
      {1, "tavelin::error::Accumulator dropped without being finished. 1 errors were lost."},
      {2, "tavelin::error::Accumulator dropped without being finished. 2 errors were lost."},
  };
  for (const Case& c : cases) {
    // The accumulator lives inside the lambda, so its destructor runs, and panics, while
    // panic_message is still there to catch it.
    EXPECT_EQ(panic_message([&] {
                Accumulator acc;
                for (size_t i = 0; i < c.stored; ++i) acc.push(leaf("lost"));
              }),
              c.message);
  }
  // Defused accumulators are discarded silently.
  EXPECT_EQ(panic_message([] {
              Accumulator acc;
              acc.push(leaf("kept"));
              (void)std::move(acc).into_inner();
            }),
            "<no panic>");
}

TEST(Accumulator, NoSecondPanicWhileUnwinding) {
  // Were the discard check to throw here, the runtime would terminate.
  EXPECT_EQ(panic_message([] {
              Accumulator acc;
              acc.push(leaf("pending"));
              // This panic leaves the lambda while acc still holds an error, so acc is destroyed
              // by unwinding and must stay quiet for the first message to get out.
              panic("Unions are not supported");
            }),
            "Unions are not supported");
  // One made and dropped by a destructor that runs during unwinding is not
  // itself being unwound: it is checked as usual.
  struct CheckDuringUnwinding {
    std::string* seen;
    // The inner panic is caught within the destructor body; one that escaped it during unwinding
    // would end the process.
    ~CheckDuringUnwinding() {
      *seen = panic_message([] { Accumulator acc; });
    }
  };
  std::string seen;
  EXPECT_EQ(panic_message([&] {
              CheckDuringUnwinding guard{&seen};
              panic("outer");
            }),
            "outer");
  EXPECT_EQ(seen, "tavelin::error::Accumulator dropped without being finished");
}

TEST(Rendering, SpanDecidesWhetherThePathIsShown) {
  struct Case {
    Error error;
    std::vector<std::string> rendered;
  };
  const Error dup = Error::duplicate_field("x");
  const std::vector<Case> cases = {
      {Error(dup).prepend_at({"a", "b"}).with_span(SpanRange(Span::at(3), Span::at(5))), {"3..5: Duplicate field `x`"}},
      {Error(dup).prepend_at({"a", "b"}), {"site: Duplicate field `x` at a/b"}},
      {Error(dup).with_span(Span::at(0)), {"0: Duplicate field `x`"}},
      {Error(dup), {"site: Duplicate field `x`"}},
      {Error::custom("say \"hi\" \\ now\n"), {"site: say \"hi\" \\ now\n"}},
  };
  for (const Case& c : cases) {
    // Rendering consumes its error and the case is const, so a copy is rendered and the original
    // stays for the failure message.
    EXPECT_EQ(compile_errors(Error(c.error).write_errors()), c.rendered) << c.error;
  }
}

TEST(Rendering, NestedGroupsRenderLeavesDepthFirst) {
  // The inner group's own span is ignored: only each leaf's span counts.
  Error inner = Error::multiple({leaf("B").prepend_at({"own"}), leaf("C").with_span(Span::at(2))})
                    .prepend_at({"inner"})
                    .with_span(Span::at(9));
  // Each level puts its location in front of what is there, so B, at `own` within `inner` within
  // `outer`, reads outer/inner/own. A and C have spans and show no path; D has just the outer one.
  Error outer = Error::multiple({leaf("A").with_span(Span::at(1)), std::move(inner), leaf("D")}).prepend_at({"outer"});
  EXPECT_EQ(compile_errors(Error(outer).write_errors()),
            (std::vector<std::string>{"1: A", "site: B at outer/inner/own", "2: C", "site: D at outer"}));

  const syntax::SyntaxError combined = std::move(outer).into_syntax_error();
  // All 4 leaves travel in one syntax error; message() and span() speak for the first, A.
  ASSERT_EQ(combined.messages().size(), 4u);
  EXPECT_EQ(combined.message(), "A");
  EXPECT_EQ(combined.span(), SpanRange(Span::at(1)));
}

TEST(Rendering, OneLeafIsOneSyntaxError) {
  const syntax::SyntaxError spanned = leaf("A").prepend_at({"p"}).with_span(Span::at(7)).into_syntax_error();
  ASSERT_EQ(spanned.messages().size(), 1u);
  EXPECT_EQ(spanned.message(), "A");
  EXPECT_EQ(spanned.span(), SpanRange(Span::at(7)));

  // Lacking a span, the same leaf falls back to the call site and carries its path in the message
  // text.
  const syntax::SyntaxError unspanned = leaf("A").prepend_at({"p"}).into_syntax_error();
  ASSERT_EQ(unspanned.messages().size(), 1u);
  EXPECT_EQ(unspanned.message(), "A at p");
  EXPECT_TRUE(unspanned.span().is_call_site());
}

TEST(Rendering, AnEmptyGroupIsAnInternalFault) {
  // Built straight from the kind, without Error::multiple. A group with no leaves has nothing to
  // report, so rendering it panics instead of giving empty output.
  EXPECT_EQ(panic_message([] { (void)Error(ErrorKind::Multiple{}).write_errors(); }),
            "tavelin::Error can never be empty");
}

TEST(Rendering, SyntaxErrorRoundTrip) {
  syntax::SyntaxError parse(SpanRange(Span::at(4), Span::at(6)), "expected `,`");
  // A second message, combined in to show that from_syntax_error takes just the first message and
  // its span.
  parse.combine(syntax::SyntaxError(SpanRange(Span::at(8)), "not carried over"));

  Error e = Error::from_syntax_error(parse);
  EXPECT_EQ(e.kind(), ErrorKind(ErrorKind::Custom{"expected `,`"}));
  EXPECT_TRUE(e.locations().empty());
  EXPECT_EQ(e.explicit_span(), std::optional<SpanRange>(SpanRange(Span::at(4), Span::at(6))));
  EXPECT_EQ(compile_errors(std::move(e).write_errors()), (std::vector<std::string>{"4..6: expected `,`"}));

  // As free text it keeps the message but not the span.
  EXPECT_EQ(compile_errors(Error::custom(parse).write_errors()), (std::vector<std::string>{"site: expected `,`"}));
}

TEST(Result, AccessorsAndMisuse) {
  Result<std::string> ok = "text";
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value(), "text");
  EXPECT_EQ(std::move(ok).value(), "text");

  Result<std::string> failed = leaf("bad");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().to_string(), "bad");
  // The refused access leaves the error in place, so take_error can still hand it over below.
  EXPECT_EQ(panic_message([&] { (void)failed.value(); }),
            "tavelin internal error: Result accessed as a value but holds the error: bad");
  EXPECT_EQ(failed.take_error().to_string(), "bad");

  EXPECT_EQ(panic_message([] { (void)Result<int>(1).error(); }), "tavelin internal error: Result accessed as an error");
  EXPECT_EQ(panic_message([] { (void)Result<void>().error(); }), "tavelin internal error: Result accessed as an error");
  EXPECT_FALSE(Result<void>(leaf("bad")).ok());
}

}  // namespace
}  // namespace tavelin::error
