/*
 * Checks the case conversions by table: a row holds one input and its expected output per rule,
 * and a nested loop applies each rule to it. Fields and variants have separate tables because the
 * two conversions read their input differently: in one, underscores part the words, in the other,
 * upper-case letters start them. The remaining tests cover malformed UTF-8, the lookup of a rule
 * by its name, and the upper-case predicate on single code points.
 */
#include "text/case_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/unicode.h"

namespace tavelin::util {
namespace {

// The order is part of both tables: index i selects the rule and the expected column, so a new or
// moved rule means editing the rows too. None has to stay first, because the name test starts at
// index 1 to leave it out.
const std::vector<CaseRule> kRules = {
    CaseRule::None,      CaseRule::LowerCase,          CaseRule::PascalCase, CaseRule::CamelCase,
    CaseRule::SnakeCase, CaseRule::ScreamingSnakeCase, CaseRule::KebabCase,
};

struct RowCase {
  std::string input;
  // Needs as many strings as kRules has entries, since the loops index it without a bounds check.
  std::vector<std::string> expected;  // one per rule, in the order of kRules
};

TEST(CaseRule, FieldConversionRuleByRule) {
  const std::vector<RowCase> cases = {
      {"max_depth", {"max_depth", "max_depth", "MaxDepth", "maxDepth", "max_depth", "MAX_DEPTH", "max-depth"}},
      {"__unnamed", {"__unnamed", "__unnamed", "Unnamed", "unnamed", "__unnamed", "__UNNAMED", "--unnamed"}},
      {"a_b2_c", {"a_b2_c", "a_b2_c", "AB2C", "aB2C", "a_b2_c", "A_B2_C", "a-b2-c"}},
      {"x", {"x", "x", "X", "x", "x", "X", "x"}},
      {"trailing_", {"trailing_", "trailing_", "Trailing", "trailing", "trailing_", "TRAILING_", "trailing-"}},
      {"", {"", "", "", "", "", "", ""}},
      // Underscores only: PascalCase leaves nothing, camelCase has no first character.
      {"___", {"___", "___", "", "", "___", "___", "---"}},
      // Only ASCII letters change; other characters are kept byte for byte.
      {"über_straße",
       {"über_straße", "über_straße", "überStraße", "überStraße", "über_straße", "üBER_STRAßE", "über-straße"}},
      {"a_é", {"a_é", "a_é", "Aé", "aé", "a_é", "A_é", "a-é"}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < kRules.size(); ++i) {
      EXPECT_EQ(kRules[i].apply_to_field(c.input), c.expected[i])
          << c.input << " under rule " << i << " (" << kRules[i].name() << ")";
    }
  }
}

// PascalCase returns a variant as written, even `already_snake`, and camelCase lowers just the
// first ASCII letter. For the separated forms each upper-case letter starts a word, so a run of
// capitals is split: `IOError` gives `i_o_error`, not `io_error`.
TEST(CaseRule, VariantConversionRuleByRule) {
  const std::vector<RowCase> cases = {
      {"FooBar", {"FooBar", "foobar", "FooBar", "fooBar", "foo_bar", "FOO_BAR", "foo-bar"}},
      {"IOError", {"IOError", "ioerror", "IOError", "iOError", "i_o_error", "I_O_ERROR", "i-o-error"}},
      {"Html5Doc", {"Html5Doc", "html5doc", "Html5Doc", "html5Doc", "html5_doc", "HTML5_DOC", "html5-doc"}},
      {"A", {"A", "a", "A", "a", "a", "A", "a"}},
      {"", {"", "", "", "", "", "", ""}},
      {"already_snake",
       {"already_snake", "already_snake", "already_snake", "already_snake", "already_snake", "ALREADY_SNAKE",
        "already-snake"}},
      // Non-ASCII upper-case letters start a word but keep their case.
      {"FooÄpfel", {"FooÄpfel", "fooÄpfel", "FooÄpfel", "fooÄpfel", "foo_Äpfel", "FOO_ÄPFEL", "foo-Äpfel"}},
      // A non-ASCII first character is kept as it is, and never gets a "_" in front.
      {"ÄBc", {"ÄBc", "Äbc", "ÄBc", "ÄBc", "Ä_bc", "Ä_BC", "Ä-bc"}},
      {"Σίσυφος", {"Σίσυφος", "Σίσυφος", "Σίσυφος", "Σίσυφος", "Σίσυφος", "Σίσυφος", "Σίσυφος"}},
      {"ΑβΓ", {"ΑβΓ", "ΑβΓ", "ΑβΓ", "ΑβΓ", "Αβ_Γ", "Αβ_Γ", "Αβ-Γ"}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < kRules.size(); ++i) {
      EXPECT_EQ(kRules[i].apply_to_variant(c.input), c.expected[i])
          << c.input << " under rule " << i << " (" << kRules[i].name() << ")";
    }
  }
}

TEST(CaseRule, MalformedUtf8IsCopiedUnchanged) {
  // The literal is split because `B` is a hex digit and would otherwise be read as part of the
  // `\xC3` escape. 0xC3 announces a two-byte character but `B` does not continue it, so `B` still
  // counts as a letter that starts a word.
  const std::string bad =
      "A\xC3"
      "B\xFF";
  EXPECT_EQ(CaseRule(CaseRule::SnakeCase).apply_to_variant(bad), "a\xC3_b\xFF");
  // The first two bytes of a three-byte character, with the input ending before the third.
  EXPECT_EQ(CaseRule(CaseRule::PascalCase).apply_to_field("\xE2\x82"), "\xE2\x82");
}

TEST(CaseRule, NamesAreExactAndCaseSensitive) {
  for (size_t i = 1; i < kRules.size(); ++i) {
    auto parsed = CaseRule::from_name(kRules[i].name());
    ASSERT_TRUE(parsed.has_value()) << kRules[i].name();
    EXPECT_EQ(*parsed, kRules[i]);
  }
  // The last entry ends in a space: names are not trimmed before the comparison.
  for (const char* bad :
       {"", "none", "Snake_Case", "snakecase", "SNAKE_CASE", "Lowercase", "kebab_case", "camelcase", "snake_case "}) {
    EXPECT_FALSE(CaseRule::from_name(bad).has_value()) << bad;
  }
  EXPECT_EQ(CaseRule().name(), "");
}

TEST(Unicode, UppercaseProperty) {
  // The property is wider than the category of upper-case letters: the Roman numeral and the
  // circled letter have it too. The last character lies above U+FFFF and takes a full char32_t.
  for (char32_t c : {U'A', U'Z', U'Ä', U'Ā', U'Ÿ', U'Σ', U'Я', U'Ⅻ', U'Ⓐ', U'𝐀'}) {
    EXPECT_TRUE(is_uppercase(c)) << static_cast<uint32_t>(c);
  }
  // `@` and `[` are the neighbours of `A` and `Z` in ASCII and catch a range that is off by one;
  // 0x10FFFF is the last code point there is.
  for (char32_t c :
       {U'a', U'@', U'[', U'_', U'0', U'ä', U'ā', U'σ', U'ß', U'ⅻ', U'中', U'\uFFFD', char32_t{0x10FFFF}}) {
    EXPECT_FALSE(is_uppercase(c)) << static_cast<uint32_t>(c);
  }
}

}  // namespace
}  // namespace tavelin::util
