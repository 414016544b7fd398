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
#include <utility>
#include <vector>

#include "derive/derive.h"
#include "error/panic.h"
#include "print/pretty.h"
#include "support/declared.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TAVELIN_SOURCE_DIR) / "macro" / "core" / "tests" / "golden";

struct GoldenCase {
  fs::path source;
  derive::Kind kind;
  bool expect_errors;

  fs::path expected() const {
    fs::path p = source;
    return p.replace_extension(expect_errors ? ".stderr" : ".expanded.rs");
  }
};

// "from_derive_input" names FromDeriveInput.
std::optional<derive::Kind> kind_of_folder(const std::string& folder) {
  std::string camel;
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
      if (file.path().extension() != ".rs" || name.ends_with(".expanded.rs")) continue;
      out.push_back({file.path(), *kind, name.starts_with("fail_")});
    }
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.source < b.source; });
  return out;
}

std::string read(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// What the derive prints for the case: the pretty impl, or one line per
// compile error, or the panic; and whether that is an error.
std::pair<std::string, bool> expand(const GoldenCase& c) {
  testing::Declared d(read(c.source));
  if (!d.ok()) return {"<does not parse>\n", true};
  try {
    syntax::TokenStream out = derive::expand(c.kind, d.lexed().tokens);
    std::vector<std::string> lines = d.rendered(out);
    if (lines.empty() || lines.front().rfind("malformed", 0) == 0) return {syntax::pretty(out), false};
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return {text, true};
  } catch (const Panic& p) {
    return {"panic: " + p.message() + "\n", true};
  }
}

// One test over every file, so that a file added later is run without the
// suite being rebuilt.
TEST(Golden, Expansions) {
  const char* bless = std::getenv("TAVELIN_BLESS");
  bool blessing = bless && std::string(bless) == "1";
  std::vector<GoldenCase> all = cases();
  EXPECT_FALSE(all.empty());
  for (const GoldenCase& c : all) {
    SCOPED_TRACE(c.source.string());
    auto [actual, errors] = expand(c);
    EXPECT_EQ(errors, c.expect_errors) << (c.expect_errors ? "expected errors, got code:\n"
                                                           : "expected code, got errors:\n")
                                       << actual;
    if (blessing) {
      std::ofstream(c.expected(), std::ios::binary) << actual;
      continue;
    }
    if (!fs::exists(c.expected())) {
      ADD_FAILURE() << c.expected() << " is missing; run with TAVELIN_BLESS=1";
      continue;
    }
    EXPECT_EQ(actual, read(c.expected()));
  }
}

TEST(GoldenFiles, EveryExpectedFileHasItsSource) {
  for (const auto& folder : fs::directory_iterator(kRoot)) {
    ASSERT_TRUE(kind_of_folder(folder.path().filename().string())) << "not a derive: " << folder.path();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      std::string name = file.path().filename().string();
      std::string stem;
      if (name.ends_with(".expanded.rs")) stem = name.substr(0, name.size() - 12);
      else if (name.ends_with(".stderr")) stem = name.substr(0, name.size() - 7);
      else continue;
      EXPECT_TRUE(fs::exists(folder.path() / (stem + ".rs"))) << "left over: " << file.path();
    }
  }
}

}  // namespace
}  // namespace tavelin
