/*
 * Exercises the quote engine, in which a template text with `#name` holes and `#(...)` repetitions
 * is lexed, filled with named values and printed into a token stream. Tests fill a template
 * through tokens, print or print_at and compare the result with expected source text through
 * expect_tokens. Others look at spans, group lengths, printing from several threads, and the exact
 * panic message for each kind of misuse. The sample types show the two ways a user type can print
 * itself: a free to_tokens or a member print.
 */
#include "quote/quote.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <span>
#include <thread>
#include <type_traits>
#include <vector>

#include "error/panic.h"
#include "support/lex.h"
#include "syntax/literal.h"
#include "syntax/print.h"

namespace tavelin {

namespace sample {
// Prints through the free protocol.
struct Field {
  std::string name;
};
void to_tokens(const Field& f, syntax::TokenStream& out) {
  out.push_ident(f.name);
  out.push_punct(':');
  out.push_ident("u8");
}
// Prints through the member protocol.
struct Pair {
  int a;
  int b;
  void print(syntax::TokenStream& out) const {
    // Static, so the text is lexed on the first call and shared by later ones. The values are
    // passed anew each time.
    static const quote::Template t("(#a, #b)");
    t.print(out, {{"a", a}, {"b", b}});
  }
};
}  // namespace sample

namespace {

using syntax::Span;
using syntax::TokenStream;

void expect_tokens(const TokenStream& out, const char* expected) {
  EXPECT_TRUE(testing::same_tokens_as(out, expected));
}

// Runs f and returns the message of the Panic it raises. When nothing is raised the placeholder
// comes back, so a fault that fails to occur shows up as an ordinary text mismatch. Exceptions of
// other types pass through.
std::string panic_message(const std::function<void()>& f) {
  try {
    f();
  } catch (const Panic& p) {
    return p.message();
  }
  return "(no panic)";
}

// Built at compile time, so a function-local one needs no guard; the first
// prints, racing on several threads, all see one lexed template.
TEST(Quote, StaticTemplateIsConstantAndLexedOnceForEveryThread) {
  // constinit makes the compiler reject this line if the object needed initialising at run time.
  // Lexing therefore has to wait until the first print, which is what the threads below compete
  // for.
  static constinit const quote::StaticTemplate t("f(#a, [#(#xs),*])");
  static_assert(std::is_trivially_destructible_v<quote::StaticTemplate>);
  const std::vector<int> xs = {1, 2};
  std::vector<TokenStream> outs(4);
  // Starts at 4. Each thread takes one off and then yields until the count is 0, so no thread
  // prints before all of them are running and the first prints overlap as much as possible.
  std::atomic<int> waiting(static_cast<int>(outs.size()));
  std::vector<std::thread> threads;
  for (TokenStream& out : outs) {
    threads.emplace_back([&] {
      waiting.fetch_sub(1);
      while (waiting.load() != 0) std::this_thread::yield();
      t.print_at(out, Span::call_site(), {{"a", 7}, {"xs", xs}});
    });
  }
  // All threads must have finished before their streams are read. Each one writes only to its own
  // element of outs, and outs is not resized meanwhile.
  for (auto& th : threads) th.join();
  for (const TokenStream& out : outs) expect_tokens(out, "f(7, [1, 2])");
  expect_tokens(t.tokens({{"a", "x"}, {"xs", xs}}), "f(\"x\", [1, 2])");
  // Misuse is the same fault as with a template lexed at once.
  const std::string lazy = panic_message([&] { t.tokens({{"a", 1}}); });
  EXPECT_NE(lazy, "(no panic)");
  // Both templates lack a value for `xs`. Comparing the two messages, after ruling out the
  // placeholder, ties the lazy template to the eager one without spelling the text out here.
  EXPECT_EQ(lazy, panic_message([] { quote::Template("f(#a, [#(#xs),*])").tokens({{"a", 1}}); }));
}

TEST(Quote, TemplateWithoutHolesIsItsTokensAtTheCallSite) {
  static const quote::Template t("#[automatically_derived] impl<'a> X for Y<'a> { fn f(&self) -> u8 { 1 } }");
  TokenStream out = t.tokens();
  expect_tokens(out, "#[automatically_derived] impl<'a> X for Y<'a> { fn f(&self) -> u8 { 1 } }");
  for (const auto& tok : out.tokens()) {
    EXPECT_TRUE(tok.span.is_call_site());
    // A group has a second span for its closing delimiter, which must be set as well.
    EXPECT_TRUE(tok.close.is_call_site());
  }
}

TEST(Quote, HolesTakeEveryKindOfValue) {
  static const quote::Template t(
      "fn #name() -> #ty { let s = #text; let n = #count; let m = #neg; #lit; #field; #pair; #tok; #body }");
  TokenStream ty = testing::tokens("Vec<u8>");
  TokenStream body = testing::tokens("s.len() + n");
  syntax::LitStr lit("x\ny");
  std::string text = "a\"b";
  sample::Field field{"f"};
  sample::Pair pair{1, -2};
  syntax::Token tok = syntax::Token::ident("z");
  TokenStream out;
  // Text given as a string becomes a quoted and escaped literal, so a bare name has to be wrapped
  // in quote::ident. A negative number gives two tokens, `-` and `7`.
  t.print(out, {{"name", quote::ident("get")},
                {"ty", ty},
                {"text", text},
                {"count", size_t{3}},
                {"neg", -7},
                {"lit", lit},
                {"field", field},
                {"pair", pair},
                {"tok", tok},
                {"body", body}});
  expect_tokens(out,
                "fn get() -> Vec<u8> { let s = \"a\\\"b\"; let n = 3; let m = - 7; \"x\\ny\"; f: u8; (1, - 2); z; "
                "s.len() + n }");
}

TEST(Quote, OptionalAndNullValuesPrintNothing) {
  static const quote::Template t("a #x b #p c");
  std::optional<std::string> none;
  std::optional<std::string> some = "v";
  const sample::Field* null = nullptr;
  sample::Field f{"q"};
  // An empty optional and a null pointer still count as values for their holes: they print
  // nothing, whereas leaving the name out would panic.
  expect_tokens(t.tokens({{"x", none}, {"p", null}}), "a b c");
  expect_tokens(t.tokens({{"x", some}, {"p", &f}}), "a \"v\" b q: u8 c");
}

TEST(Quote, RepetitionWithSeparator) {
  static const quote::Template t("&[#(#names),*]");
  std::vector<std::string> names = {"a", "b", "c"};
  expect_tokens(t.tokens({{"names", names}}), "&[\"a\" , \"b\" , \"c\"]");
  std::vector<std::string> none;
  expect_tokens(t.tokens({{"names", none}}), "&[]");
  std::vector<std::string> one = {"a"};
  expect_tokens(t.tokens({{"names", one}}), "&[\"a\"]");
}

TEST(Quote, SequencesAdvanceTogetherAndPlainValuesRepeat) {
  // The comma stands inside the parentheses, so it is part of the repeated body and also follows
  // the last arm. Written as `),*` it would be a separator and appear only between arms. `target`
  // is a token stream and not a sequence, so it is printed again in each pass while `keys` and
  // `values` move on together.
  static const quote::Template t("match x { #(#keys => #target(#values),)* _ => {} }");
  std::vector<std::string> keys = {"a", "b"};
  std::array<int, 2> values = {1, 2};
  TokenStream target = testing::tokens("Some");
  expect_tokens(t.tokens({{"keys", keys}, {"values", values}, {"target", target}}),
                "match x { \"a\" => Some(1), \"b\" => Some(2), _ => {} }");
}

TEST(Quote, RepetitionWithoutSeparatorAndOtherContainers) {
  static const quote::Template t("#(#items;)*");
  std::vector<sample::Field> fields = {{"a"}, {"b"}};
  std::span<const sample::Field> view(fields);
  expect_tokens(t.tokens({{"items", view}}), "a: u8; b: u8;");
}

TEST(Quote, NestedRepetitionIteratesTheInnerSequences) {
  // The outer repetition steps through `name` and `attrs` together, and the inner one runs over
  // the element of `attrs` that belongs to the current pass. For `y` that element is empty, which
  // leaves `[]` but still prints the name and the `;`.
  static const quote::Template t("#(#name: [#(#attrs)|*];)*");
  std::vector<std::string> names = {"x", "y", "z"};
  std::vector<std::vector<int>> attrs = {{1, 2}, {}, {3}};
  expect_tokens(t.tokens({{"name", names}, {"attrs", attrs}}), "\"x\": [1 | 2]; \"y\": []; \"z\": [3];");
}

TEST(Quote, EachMapsElementsToTemporaryValues) {
  static const quote::Template t("unknown_field_with_alts(__other, &[#(#names),*])");
  std::vector<sample::Field> fields = {{"alpha"}, {"beta"}};
  // The callback makes a new string for each element, so the printed values need not exist in
  // `fields`. quote::str has it printed as a string literal and not as an identifier.
  auto names = quote::each(fields, [](const sample::Field& f) { return quote::str(f.name + "_x"); });
  expect_tokens(t.tokens({{"names", names}}), "unknown_field_with_alts(__other, &[\"alpha_x\" , \"beta_x\"])");
}

TEST(Quote, SpansOfTemplateTokensAndOfValues) {
  static const quote::Template t("::core::compile_error! { #msg } #(#xs)*");
  syntax::Lexed value = testing::lex("a (b)");
  std::vector<TokenStream> xs = {value.tokens};
  syntax::LitStr msg("m", Span::at(40));

  TokenStream at_call = t.tokens({{"msg", msg}, {"xs", xs}});
  TokenStream at_span;
  t.print_at(at_span, Span::at(9), {{"msg", msg}, {"xs", xs}});
  expect_tokens(at_span, "::core::compile_error! { \"m\" } a (b)");

  const auto& c = at_call.tokens();
  const auto& s = at_span.tokens();
  ASSERT_EQ(c.size(), s.size());
  // :: core :: compile_error ! { "m" } a ( b )
  // The template's own tokens point at span 9 but resolve at the call site.
  const Span located = Span::located_at(Span::at(9));
  // These are the seven tokens before the brace: two colons, `core`, two colons, `compile_error`
  // and `!`. Each colon is a token of its own.
  for (size_t i : {0, 1, 2, 3, 4, 5, 6}) {
    EXPECT_TRUE(c[i].span.is_call_site()) << i;
    EXPECT_EQ(s[i].span, located) << i;
  }
  EXPECT_EQ(s[7].span, located);  // the brace group, rebuilt around a hole
  EXPECT_EQ(s[7].close, located);
  EXPECT_EQ(c[8].span, Span::at(40));  // the value's own span, either way
  EXPECT_EQ(s[8].span, Span::at(40));
  // Tokens 9 to 11 are `a`, the group and `b`, which match tokens 0 to 2 of the value. Neither way
  // of printing may replace their spans.
  for (size_t i = 9; i < s.size(); ++i) {
    EXPECT_EQ(s[i].span, value.tokens.tokens()[i - 9].span) << i;
    EXPECT_EQ(c[i].span, value.tokens.tokens()[i - 9].span) << i;
  }
  EXPECT_EQ(s[10].close, value.tokens.tokens()[1].close);
}

TEST(Quote, GroupsAroundHolesGetTheirLengths) {
  static const quote::Template t("{ [#a] (#b, {#c}) }");
  TokenStream a = testing::tokens("x y");
  TokenStream b = testing::tokens("(z)");
  TokenStream none;
  TokenStream out = t.tokens({{"a", a}, {"b", b}, {"c", none}});
  expect_tokens(out, "{ [x y] ((z), {}) }");
  // Streams are flat, and a group's len counts all tokens inside it at any depth. The outer brace
  // holds everything else: 9 tokens in total, so its len is 8. Filling a hole changes how many
  // tokens a group holds, so the length cannot come from the template.
  EXPECT_EQ(out.tokens()[0].len, out.size() - 1);
}

// More holes, deeper groups and more sequences in one repetition than a fill
// holds in place.
TEST(Quote, ManyHolesDeepGroupsAndManySequences) {
  static const quote::Template t(
      "#(#a #b #c #d #e #f #g #h #i),* [[[[[[[[[[[[[[[[[[#j #k #l #m #n #o #p #q #r]]]]]]]]]]]]]]]]]]");
  std::vector<int> odd = {1, 2};
  std::vector<int> even = {3, 4};
  const int v[9] = {5, 6, 7, 8, 9, 10, 11, 12, 13};
  // In the first pass the odd sequence gives 1 and the even one 3, hence `1 3 1 3 1 3 1 3 1`. The
  // second pass gives 2 and 4. The other nine holes sit in the innermost bracket.
  TokenStream out = t.tokens({{"a", odd},
                              {"b", even},
                              {"c", odd},
                              {"d", even},
                              {"e", odd},
                              {"f", even},
                              {"g", odd},
                              {"h", even},
                              {"i", odd},
                              {"j", v[0]},
                              {"k", v[1]},
                              {"l", v[2]},
                              {"m", v[3]},
                              {"n", v[4]},
                              {"o", v[5]},
                              {"p", v[6]},
                              {"q", v[7]},
                              {"r", v[8]}});
  expect_tokens(out,
                "1 3 1 3 1 3 1 3 1, 2 4 2 4 2 4 2 4 2 "
                "[[[[[[[[[[[[[[[[[[5 6 7 8 9 10 11 12 13]]]]]]]]]]]]]]]]]]");
}

TEST(Quote, PunctBeforeAHoleDoesNotJoinTheValue) {
  static const quote::Template t("&#x #(#ops)|*");
  // Both values begin with the same punctuation that the template puts right before them, so a
  // wrongly joined pair would lex as one operator.
  TokenStream amp = testing::tokens("&y");
  std::vector<TokenStream> ops = {testing::tokens("|a"), testing::tokens("|b")};
  TokenStream out = t.tokens({{"x", amp}, {"ops", ops}});
  // `&` and the separator `|` stay Alone: no `&&`, no `||`.
  expect_tokens(out, "& &y |a | |b");
}

TEST(Quote, RawIdentHolesAndIdents) {
  static const quote::Template t("let #r#type = #v;");
  // The name of a raw hole includes its `r#`, so the value must be passed under `r#type`.
  expect_tokens(t.tokens({{"r#type", quote::ident("r#match")}, {"v", quote::ident("x")}}), "let r#match = x;");
  EXPECT_EQ(panic_message([] { quote::ident("a b"); }), "quote: `a b` is not an identifier");
  // Rust has no raw form of `self`, so the prefix does not help, and the message names the word
  // without it.
  EXPECT_EQ(panic_message([] { quote::ident("r#self"); }), "quote: `self` is not an identifier");
}

TEST(Quote, ATemplatePrintsTheSameEveryTime) {
  static const quote::Template t("a #(#x),* b");
  std::vector<int> one = {1};
  std::vector<int> two = {1, 2};
  // The longer sequence comes first, so anything a fill left behind in the shared template would
  // show in the shorter one after it.
  expect_tokens(t.tokens({{"x", two}}), "a 1 , 2 b");
  expect_tokens(t.tokens({{"x", one}}), "a 1 b");
  expect_tokens(t.tokens({{"x", two}}), "a 1 , 2 b");
}

TEST(Quote, MisuseIsAnInternalFault) {
  struct Case {
    std::function<void()> f;
    const char* message;
  };
  std::vector<int> two = {1, 2};
  std::vector<int> three = {1, 2, 3};
  // The first three cases only construct a template, so text that does not lex and malformed
  // repetitions are refused before any value is given. The remaining ones also fill the template.
  const Case cases[] = {
      {[] { quote::Template("\"open"); }, "quote: template does not lex: unterminated double quote string in: \"open"},
      {[] { quote::Template("#(a)"); }, "quote: `#(...)` must be followed by `*` or by one separator token and `*`"},
      {[] { quote::Template("#(a) , ,"); },
       "quote: `#(...)` must be followed by `*` or by one separator token and `*`"},
      {[] { quote::Template("a #b").tokens(); }, "quote: no value for `#b`"},
      {[] {
         // Names are checked in both directions: a value that no hole uses is a fault too, which
         // catches a misspelt name.
         quote::Template("a").tokens({{"b", 1}});
       },
       "quote: the template has no hole `#b`"},
      {[&] {
         quote::Template("#x").tokens({{"x", two}});
       },
       "quote: a sequence can only be printed inside a repetition `#(...)*`"},
      {[] {
         // A plain value repeats for as long as the sequences last. With no sequence there is
         // nothing to say how many passes to make.
         quote::Template("#(#x)*").tokens({{"x", 1}});
       },
       "quote: a repetition `#(...)*` names no sequence"},
      {[&] {
         quote::Template("#(#x #y)*").tokens({{"x", two}, {"y", three}});
       },
       "quote: `#x` and `#y` have different lengths in one repetition"},
  };
  for (const Case& c : cases) EXPECT_EQ(panic_message(c.f), c.message);
}

}  // namespace
}  // namespace tavelin
