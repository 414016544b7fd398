// Whole expansions: each file core/tests/golden/<derive>/<name>.rs holds one
// declaration, and what the derive named by its folder makes of it stands
// beside it: the pretty-printed impl in <name>.expanded.rs, or, for files
// named fail_*, the compile errors (or the panic) in <name>.stderr.
//
// TAVELIN_BLESS=1 rewrites the expected files from what the engine prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "derive/derive.h"
#include "error/panic.h"
#include "support/declared.h"
#include "syntax/print.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TAVELIN_SOURCE_DIR) / "core" / "tests" / "golden";

struct GoldenCase {
  fs::path source;
  derive::Kind kind;
  bool expect_errors;

  // GoogleTest takes only letters, digits and underscores in a parameter name and needs each name
  // to be unique, so other characters become `_`: from_field/a-b.rs gives from_field_a_b. Two
  // sources that differ only in such characters would clash.
  std::string name() const {
    std::string n = source.parent_path().filename().string() + "_" + source.stem().string();
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
  }
  fs::path expected() const {
    // Works on a copy, since replace_extension changes the path in place: fail_x.rs gives
    // fail_x.stderr, and x.rs gives x.expanded.rs.
    fs::path p = source;
    return p.replace_extension(expect_errors ? ".stderr" : ".expanded.rs");
  }
};

// "from_derive_input" names FromDeriveInput.
std::optional<derive::Kind> kind_of_folder(const std::string& folder) {
  std::string camel;
  // Starts true so that the first letter is raised too; an underscore is dropped and raises the
  // letter after it.
  bool upper = true;
  for (char c : folder) {
    if (c == '_') {
      upper = true;
    } else {
      camel += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return derive::kind_from_name(camel);
}

std::vector<GoldenCase> cases() {
  std::vector<GoldenCase> out;
  if (!fs::is_directory(kRoot)) return out;
  for (const auto& folder : fs::directory_iterator(kRoot)) {
    if (!folder.is_directory()) continue;
    auto kind = kind_of_folder(folder.path().filename().string());
    if (!kind) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      std::string name = file.path().filename().string();
      // The extension of x.expanded.rs is also .rs, so expected files must be told apart by their
      // full suffix, or they would be expanded as sources.
      if (file.path().extension() != ".rs" || name.ends_with(".expanded.rs")) continue;
      out.push_back({file.path(), *kind, name.starts_with("fail_")});
    }
  }
  // Directory iteration has no defined order; sorting keeps the test order stable.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.source < b.source; });
  return out;
}

std::string read(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, Expansion) {
  const GoldenCase& c = GetParam();
  testing::Declared d(read(c.source));
  ASSERT_TRUE(d.ok());
  std::string actual;
  bool errors = false;
  try {
    syntax::TokenStream out = derive::expand(c.kind, d.lexed().tokens);
    std::vector<std::string> lines = d.rendered(out);
    // The output counts as errors when it renders to at least one line and the first does not
    // begin with `malformed`; anything else is taken as code and pretty-printed.
    errors = !lines.empty() && lines.front().rfind("malformed", 0) != 0;
    if (errors) {
      for (const auto& line : lines) actual += line + "\n";
    } else {
      actual = syntax::pretty(out);
    }
  } catch (const Panic& p) {
    // A panic counts as an error, so it is accepted only for fail_ files and shares their .stderr
    // file.
    errors = true;
    actual = "panic: " + p.message() + "\n";
  }
  // Not fatal, so blessing still writes the file on a mismatch; its name follows the source's
  // prefix, not the outcome.
  EXPECT_EQ(errors, c.expect_errors) << (c.expect_errors ? "expected errors, got code:\n"
                                                         : "expected code, got errors:\n")
                                     << actual;
  const char* bless = std::getenv("TAVELIN_BLESS");
  if (bless && std::string(bless) == "1") {
    std::ofstream(c.expected(), std::ios::binary) << actual;
    return;
  }
  // read() gives an empty string for a file it cannot open, so a missing one is reported here
  // first.
  ASSERT_TRUE(fs::exists(c.expected())) << c.expected() << " is missing; run with TAVELIN_BLESS=1";
  EXPECT_EQ(actual, read(c.expected())) << "for " << c.source;
}

INSTANTIATE_TEST_SUITE_P(Files, Golden, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name(); });

TEST(GoldenFiles, EveryExpectedFileHasItsSource) {
  for (const auto& folder : fs::directory_iterator(kRoot)) {
    // Stricter than cases(), which skips unknown folders: here a misspelt folder, or a loose file
    // in the root, fails.
    ASSERT_TRUE(kind_of_folder(folder.path().filename().string())) << "not a derive: " << folder.path();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      std::string name = file.path().filename().string();
      std::string stem;
      // 12 is the length of `.expanded.rs`, and 7 below is that of `.stderr`: x.expanded.rs needs
      // x.rs beside it.
      if (name.ends_with(".expanded.rs")) stem = name.substr(0, name.size() - 12);
      else if (name.ends_with(".stderr")) stem = name.substr(0, name.size() - 7);
      else continue;
      EXPECT_TRUE(fs::exists(folder.path() / (stem + ".rs"))) << "left over: " << file.path();
    }
  }
}

}  // namespace
}  // namespace tavelin
