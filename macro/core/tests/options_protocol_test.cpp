// Reading `tavelin` attributes and bodies: which attributes are read, in
// which order, where reading stops and how errors are gathered.
#include <gtest/gtest.h>

#include "options/records.h"
#include "support/options.h"

namespace tavelin {
namespace {

using options::DefaultExpression;
using options::FdiOptions;
using options::FromMetaOptions;
using testing::Declared;
using testing::Lines;
using testing::option_errors;
using testing::panic_message;

// This is the baseline for the other tests: a record read from a bare struct succeeds with its
// options unset, and its fields are still there. With no case rule set, the second field keeps the
// name "b".
TEST(Protocol, WithoutAttributesEveryOptionStartsAndTheBodyIsRead) {
  Declared d("struct S { a: u8, b: u8 }");
  auto read = FdiOptions::new_(d.decl());
  ASSERT_TRUE(read.ok()) << d.errors(read.take_error())[0];
  const options::Core& core = read.value().base.container;
  EXPECT_EQ(core.ident, "S");
  EXPECT_FALSE(core.default_);
  EXPECT_EQ(core.rename_rule, util::CaseRule::None);
  EXPECT_FALSE(core.post_transform);
  EXPECT_FALSE(core.bound);
  EXPECT_FALSE(core.allow_unknown_fields);
  EXPECT_TRUE(read.value().base.attr_names.empty());
  EXPECT_FALSE(read.value().base.forward_attrs);
  EXPECT_FALSE(read.value().base.from_ident);
  EXPECT_FALSE(read.value().supports);
  ASSERT_EQ(core.data.struct_fields().len(), 2u);
  EXPECT_EQ(*core.data.struct_fields().fields[1].attr_name, "b");
}

TEST(Protocol, EmptyListAndOtherAttributesChangeNothing) {
  // An attribute is read only if its path is the single plain segment `tavelin`. The `nonsense`
  // items would be unknown fields if they were read, so "ok" shows that `other`, `tavelin::x` and
  // `::tavelin` were passed over.
  for (const char* src : {
           "#[tavelin()] struct S;",
           "#[doc = \"x\"] #[other(nonsense = 1)] #[tavelin::x(nonsense)] #[::tavelin(nonsense)] struct S;",
           "/// Doc comment.\n#[derive(FromMeta)] struct S;",
       }) {
    EXPECT_EQ(option_errors<FromMetaOptions>(src), Lines{"ok"}) << src;
  }
}

// Items split over several attributes act as one list: same errors, same order.
TEST(Protocol, SplitAttributesActAsOneList) {
  struct Case {
    const char* joined;
    const char* split;
    Lines errors;
  };
  const Case cases[] = {
      {"#[tavelin(default, default)] struct S;",
       "#[tavelin(default)] #[tavelin(default)] struct S;",
       {"[default]: Duplicate field `default`"}},
      {"#[tavelin(nope, rename_all = \"x\")] struct S;",
       "#[tavelin(nope)] #[tavelin(rename_all = \"x\")] struct S;",
       {"[nope]: Unknown field: `nope`", "[\"x\"]: Unknown literal value `x`"}},
      {"#[tavelin(map = f, and_then = g)] struct S;",
       "#[tavelin(map = f)] #[tavelin(and_then = g)] struct S;",
       {"[and_then = g]: Options `and_then` and `map` are mutually exclusive"}},
  };
  for (const Case& c : cases) {
    // Both spellings are held to the same lines. This works because a line shows the text of the
    // faulty item and not its position, which differs between the two.
    EXPECT_EQ(option_errors<FromMetaOptions>(c.joined), c.errors) << c.joined;
    EXPECT_EQ(option_errors<FromMetaOptions>(c.split), c.errors) << c.split;
  }
}

// Options do not all treat a repeat alike. A second `rename_all` replaces the first without an
// error, while a second `default` is refused. The `default` between the two rules survives. Field
// names are made once every attribute is read, so `max_depth` follows the last rule and becomes
// "MAX_DEPTH".
TEST(Protocol, LaterAttributesSeeWhatEarlierOnesSet) {
  Declared d(
      "#[tavelin(rename_all = \"lowercase\")] #[tavelin(default)] "
      "#[tavelin(rename_all = \"SCREAMING_SNAKE_CASE\")] struct S { max_depth: u8 }");
  auto read = FromMetaOptions::new_(d.decl());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().base.rename_rule, util::CaseRule::ScreamingSnakeCase);
  ASSERT_TRUE(read.value().base.default_);
  EXPECT_EQ(*read.value().base.data.struct_fields().fields[0].attr_name, "MAX_DEPTH");
}

// These shapes do not yield errors that could be gathered with others: reading ends in a panic,
// which `option_errors` returns as a single line beginning with "panic: ". A good item in front
// does not help, as `default, 1` shows. The message prints the offending piece in a debug form,
// such as `Lit(Int(1))`.
TEST(Protocol, AttributesThatAreNotListsOrHoldLiteralsPanic) {
  struct Case {
    const char* src;
    const char* message;
  };
  const Case cases[] = {
      {"#[tavelin] struct S;", "Wasn't able to parse: `Path(tavelin)`"},
      {"#[tavelin = \"x\"] struct S;", "Wasn't able to parse: `NameValue(tavelin = \"x\")`"},
      {"#[tavelin(\"x\")] struct S;", "Wasn't able to parse: `Lit(Str(\"x\"))`"},
      {"#[tavelin(default, 1)] struct S;", "Wasn't able to parse: `Lit(Int(1))`"},
      // Members are read by the same protocol.
      {"struct S { #[tavelin] a: u8 }", "Wasn't able to parse: `Path(tavelin)`"},
      {"enum E { #[tavelin(true)] A }", "Wasn't able to parse: `Lit(Bool(true))`"},
      // Brackets and braces are lists like parentheses.
      {"#[tavelin[\"x\"]] struct S;", "Wasn't able to parse: `Lit(Str(\"x\"))`"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(option_errors<FromMetaOptions>(c.src), Lines{std::string("panic: ") + c.message}) << c.src;
  }
}

// The kind of delimiter changes neither the checks nor the messages; an item inside brackets or
// braces is reported by its own text.
TEST(Protocol, BracketsAndBracesAreReadLikeParentheses) {
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin[default, default]] struct S;"),
            Lines{"[default]: Duplicate field `default`"});
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin{nope}] struct S;"), Lines{"[nope]: Unknown field: `nope`"});
}

// A list is parsed to its end before an item of it is applied. That is why `a` in `a b` is not
// reported as unknown: the list already failed at `b`, where a comma was due.
TEST(Protocol, AListThatDoesNotParseIsAnErrorAndAppliesNothing) {
  // `default` before the faulty place is not applied: the second attribute's
  // `default` is no duplicate.
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin(default, +)] #[tavelin(default)] struct S;"),
            Lines{"[+]: expected identifier or literal"});
  // The reading goes on with the next attribute.
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin(a b)] #[tavelin(nope)] struct S;"),
            (Lines{"[b]: expected `,`", "[nope]: Unknown field: `nope`"}));
}

// The body is read only if the container's own attributes gave no error. With `nope` on the
// container, the member's `bad` stays unseen; once the container is clean, it appears.
TEST(Protocol, ContainerErrorsHideMemberErrorsUntilMended) {
  const char* broken = "#[tavelin(nope)] struct S { #[tavelin(bad)] a: u8 }";
  const char* mended = "#[tavelin(default)] struct S { #[tavelin(bad)] a: u8 }";
  EXPECT_EQ(option_errors<FromMetaOptions>(broken), Lines{"[nope]: Unknown field: `nope`"});
  EXPECT_EQ(option_errors<FromMetaOptions>(mended), Lines{"[bad]: Unknown field: `bad`"});
}

// `rename` is an option of members, so on a container it is unknown. The last case shows the two
// passes over a body: `x` on the second field is reported first, although a `flatten` stands
// before it, because repeated `flatten` is looked for after all members are read.
TEST(Protocol, ErrorsComeInReadingOrder) {
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin(a, b)] #[tavelin(c)] struct S;"),
            (Lines{"[a]: Unknown field: `a`", "[b]: Unknown field: `b`", "[c]: Unknown field: `c`"}));
  // Items that succeed stay applied when another item of the attribute fails.
  EXPECT_EQ(option_errors<FromMetaOptions>("#[tavelin(default, rename)] #[tavelin(default)] struct S;"),
            (Lines{"[rename]: Unknown field: `rename`", "[default]: Duplicate field `default`"}));
  // Members in declaration order, then the body check.
  EXPECT_EQ(option_errors<FromMetaOptions>("struct S { #[tavelin(flatten)] a: u8, #[tavelin(x)] b: u8, "
                                           "#[tavelin(flatten)] c: u8 }"),
            (Lines{"[x]: Unknown field: `x`", "[flatten]: `#[tavelin(flatten)]` can only be applied to one field",
                   "[flatten]: `#[tavelin(flatten)]` can only be applied to one field"}));
}

// The variants are refused whole: the span takes in the attributes and the fields, and the `nope`
// on `C` is not reported as an unknown field. Every variant gives its own error, so an enum
// without variants has nothing to refuse and reads well.
TEST(Protocol, RecordsThatDoNotReadVariantsRefuseEachOne) {
  EXPECT_EQ(option_errors<FdiOptions>("enum E { A, B(u8), #[tavelin(nope)] C { x: u8 } }"),
            (Lines{"[A]: Unexpected meta-item format `enum variant`",
                   "[B(u8)]: Unexpected meta-item format `enum variant`",
                   "[#[tavelin(nope)] C { x: u8 }]: Unexpected meta-item format `enum variant`"}));
  EXPECT_EQ(option_errors<FdiOptions>("enum E {}"), Lines{"ok"});
}

// A string is accepted if it can be read as a path, so "a::b" and the bare `a::b` come to the
// same. A string that is no path is an unknown value, while a literal of another kind is a wrong
// type.
TEST(Protocol, DefaultForms) {
  struct Case {
    const char* item;
    const char* expected;  // "trait <text>", "explicit <path>" or an error line
  };
  const Case cases[] = {
      {"default", "trait [default]"},
      {"default = \"a::b\"", "explicit a::b"},
      {"default = a::b", "explicit a::b"},
      {"default(x)", "[default(x)]: Unexpected meta-item format `list`"},
      {"default = 1", "[1]: Unexpected type `int`"},
      {"default = \"1\"", "[\"1\"]: Unknown literal value `1`"},
      {"default = (a)", "[(a)]: Unexpected type `paren`"},
  };
  for (const Case& c : cases) {
    // On the container and on a field alike.
    for (const std::string& src : {"#[tavelin(" + std::string(c.item) + ")] struct S;",
                                   "struct S { #[tavelin(" + std::string(c.item) + ")] a: u8 }"}) {
      Declared d(src);
      auto read = FromMetaOptions::new_(d.decl());
      std::string got;
      if (!read.ok()) {
        got = d.errors(read.take_error()).at(0);
      } else {
        const options::Core& core = read.value().base;
        // The unit struct has no field to look at, so its case takes the container's default. The
        // other source puts the same item on a field, which is then the one examined.
        const auto& def = core.data.struct_fields().is_unit() ? core.default_
                                                              : core.data.struct_fields().fields[0].default_;
        if (!def) {
          // Neither "none" nor "inherit" is expected in a row. They are there so that a lost or
          // misplaced default fails with a readable word.
          got = "none";
        } else if (const auto* t = def->as_trait()) {
          got = "trait " + d.text(t->span);
        } else if (const auto* e = def->as_explicit()) {
          got = "explicit " + error::path_to_string(e->path);
        } else {
          got = "inherit";
        }
      }
      EXPECT_EQ(got, c.expected) << src;
    }
  }
}

// The body reader is handed a union beside a record begun from a struct. It answers with a panic,
// not an error in the list, so callers must keep unions away from it. The record is moved in
// because reading a body takes it over and returns it filled.
TEST(Protocol, BodyOfAUnionIsAnInternalFault) {
  Declared s("struct S;");
  Declared u("union U { a: u8 }");
  auto read = FromMetaOptions::new_(s.decl());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(panic_message([&] { (void)FromMetaOptions::parse_body(std::move(read).value(), u.decl().data); }),
            "internal error: entered unreachable code");
}

}  // namespace
}  // namespace tavelin
