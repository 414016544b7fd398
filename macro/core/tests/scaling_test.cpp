// Time and memory grow linearly with the input: for each family of inputs the
// work at 8n must stay far below the 64 times that a quadratic step would
// take. Memory is counted exactly (this binary replaces operator new), time
// is the best processor time of a few runs. Then the parser's time on large
// declarations. The suite is labelled slow: scripts/test runs it once, on the
// engine optimised as macro/build.rs builds it for users.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "support/syntax.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "tavelin.h"

namespace {

// Allocation accounting, on the measuring thread only.
thread_local bool counting = false;
thread_local size_t allocated = 0, live = 0, peak = 0;
constexpr size_t kHeader = alignof(std::max_align_t);

void* counted_new(size_t n) {
  auto* p = static_cast<char*>(std::malloc(n + kHeader));
  if (p == nullptr) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(p) = n;
  if (counting) {
    allocated += n;
    live += n;
    peak = std::max(peak, live);
  }
  return p + kHeader;
}

void counted_delete(void* q) noexcept {
  if (q == nullptr) return;
  char* p = static_cast<char*>(q) - kHeader;
  size_t n = *reinterpret_cast<size_t*>(p);
  if (counting) live -= std::min(live, n);
  std::free(p);
}

}  // namespace

void* operator new(size_t n) { return counted_new(n); }
void* operator new[](size_t n) { return counted_new(n); }
void operator delete(void* p) noexcept { counted_delete(p); }
void operator delete[](void* p) noexcept { counted_delete(p); }
void operator delete(void* p, size_t) noexcept { counted_delete(p); }
void operator delete[](void* p, size_t) noexcept { counted_delete(p); }

namespace tavelin::syntax {
namespace {

struct Cost {
  size_t allocated;
  size_t peak;
  double seconds;
};

// Runs the two sizes in turn, three times each, and keeps the best processor
// time of each (processor time, so that other processes on the machine do
// not count; in turn, so that a busy phase hits both sizes alike).
std::pair<Cost, Cost> measure(const std::function<void()>& small, const std::function<void()>& large) {
  Cost best[2] = {{0, 0, 1e9}, {0, 0, 1e9}};
  for (int run = 0; run < 6; ++run) {
    Cost& c = best[run % 2];
    allocated = live = peak = 0;
    counting = true;
    std::clock_t start = std::clock();
    (run % 2 ? large : small)();
    std::clock_t end = std::clock();
    counting = false;
    c.allocated = allocated;
    c.peak = peak;
    c.seconds = std::min(c.seconds, static_cast<double>(end - start) / CLOCKS_PER_SEC);
  }
  return {best[0], best[1]};
}

std::string repeat(std::string_view s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

struct Family {
  const char* name;
  std::function<std::string(size_t)> text;
  size_t n;  // the smaller size; the larger is 8n
};

// Each family stresses one dimension: token count, one long line, one long
// literal, nesting, comments.
std::vector<Family> lexer_families() {
  return {
      {"tokens", [](size_t n) { return repeat("a + 1 ", n); }, 5000},
      {"one line of identifiers", [](size_t n) { return repeat("é ", n); }, 5000},
      {"many lines", [](size_t n) { return repeat("a\n", n); }, 5000},
      {"string literal", [](size_t n) { return "\"" + repeat("x\\n", n) + "\""; }, 10000},
      {"nested groups", [](size_t n) { return repeat("(", n) + repeat(")", n); }, 5000},
      {"nested block comments", [](size_t n) { return repeat("/*", n) + repeat("*/", n); }, 5000},
      {"doc comments", [](size_t n) { return repeat("/// doc \"x\"\n", n); }, 2500},
  };
}

// Declarations, through the whole C entry (generation included, so kept small
// enough for the sanitizer builds on a two-core machine).
std::vector<Family> entry_families() {
  auto fields = [](size_t n) {
    std::string s = "#[tavelin(attributes(a))] struct S {";
    for (size_t i = 0; i < n; ++i)
      s += " #[tavelin(rename = \"r" + std::to_string(i) + "\")] f" + std::to_string(i) + ": u8,";
    return s + " }";
  };
  auto variants = [](size_t n) {
    std::string s = "enum E {";
    for (size_t i = 0; i < n; ++i) s += " V" + std::to_string(i) + "(u8),";
    return s + " }";
  };
  return {
      {"fields", fields, 150},
      {"variants", variants, 150},
      {"generic parameters", [](size_t n) { return "struct S<" + repeat("T, ", n) + "> { a: u8 }"; }, 150},
      {"long path", [](size_t n) { return "struct S { a: " + repeat("a::", n) + "B }"; }, 150},
      {"long expression", [](size_t n) { return "enum E { A = 1" + repeat(" + 1", n) + " }"; }, 150},
      {"long bound list", [](size_t n) { return "struct S<T> where T: A" + repeat(" + A", n) + " { a: T }"; }, 150},
      {"option list", [](size_t n) { return "#[tavelin(" + repeat("a, ", n) + ")] struct S;"; }, 150},
      {"deep nesting", [](size_t n) { return "struct S { a: " + repeat("(", n) + repeat(")", n) + " }"; }, 150},
  };
}

void expect_linear(const Family& f, const Cost& small, const Cost& large) {
  // Linear is 8; a quadratic step is 64. The allowance covers buffers that
  // double, and the constant part of the small run for time.
  EXPECT_LE(large.allocated, 16 * std::max<size_t>(small.allocated, 1)) << f.name << ": bytes allocated at n and 8n";
  EXPECT_LE(large.peak, 16 * std::max<size_t>(small.peak, 1)) << f.name << ": peak bytes at n and 8n";
  EXPECT_LE(large.seconds, 24 * small.seconds + 0.05) << f.name << ": seconds at n and 8n";
}

TEST(Scaling, LexerIsLinear) {
  for (const auto& f : lexer_families()) {
    std::string small = f.text(f.n), large = f.text(8 * f.n);
    auto run = [](const std::string& text) { return [&text] { ASSERT_TRUE(lex(text).ok()); }; };
    auto [a, b] = measure(run(small), run(large));
    expect_linear(f, a, b);
  }
}

std::vector<uint8_t> encoded(const std::string& text) {
  Lexed lexed = lex(text);
  EXPECT_TRUE(lexed.ok());
  return std::get<std::vector<uint8_t>>(derive::encode_buffer(lexed.tokens, static_cast<uint32_t>(lexed.spans.size())));
}

TEST(Scaling, EntryIsLinear) {
  for (const auto& f : entry_families()) {
    std::vector<uint8_t> small = encoded(f.text(f.n)), large = encoded(f.text(8 * f.n));
    for (int kind = TAVELIN_FROM_META; kind <= TAVELIN_FROM_VARIANT; ++kind) {
      auto run = [kind](const std::vector<uint8_t>& bytes) {
        return [&bytes, kind] {
          tavelin_buffer out{nullptr, 0};
          tavelin_derive(kind, bytes.data(), bytes.size(), &out);
          tavelin_buffer_free(out);
        };
      };
      SCOPED_TRACE("derive " + std::to_string(kind));
      auto [a, b] = measure(run(small), run(large));
      expect_linear(f, a, b);
    }
  }
}

// The best of `runs` timings of parsing `tokens`, which must parse and print
// back unchanged. Processor time, so that a busy machine does not count.
double seconds_to_parse(const TokenStream& tokens, int runs = 1) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    std::clock_t start = std::clock();
    auto r = parse_declaration(tokens);
    best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    EXPECT_TRUE(r) << (r ? "" : r.error().message());
    TokenStream out;
    if (r) r->print(out);
    EXPECT_TRUE(out == tokens);
  }
  return best;
}

TokenStream struct_with_fields(int n) {
  std::string src = "pub struct S<T> where T: Clone {\n";
  for (int i = 0; i < n; ++i) {
    src += "  #[tavelin(rename = \"f" + std::to_string(i) + "\")] pub f" + std::to_string(i) +
           ": Option<Vec<(T, [u8; 4])>>,\n";
  }
  return testing::tokens(src + "}");
}

TokenStream enum_with_variants(int n) {
  std::string src = "enum E {";
  for (int i = 0; i < n; ++i) src += " V" + std::to_string(i) + "(u8) = " + std::to_string(i) + ",";
  return testing::tokens(src + "}");
}

TokenStream long_where_clause(int n) {
  std::string src = "struct S<T> where";
  for (int i = 0; i < n; ++i) src += " T: Tr" + std::to_string(i) + "<u8> + 'static,";
  return testing::tokens(src + " {}");
}

TokenStream long_discriminant(int n) {
  std::string src = "enum E { A = [";
  for (int i = 0; i < n; ++i) src += std::to_string(i) + ", ";
  return testing::tokens(src + "][0] }");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(Performance, TenThousandFieldsParseWellUnderASecond) {
  // Sanitizers slow everything down several times; the bound is for the
  // engine as built for users.
  if (kSanitized) GTEST_SKIP() << "timing bound not checked under sanitizers";
  EXPECT_LT(seconds_to_parse(struct_with_fields(10000), 2), 1.0);
}

TEST(Performance, ParsingTimeGrowsLinearly) {
  // Four times the input takes about four times as long; a quadratic step
  // would take sixteen times. The best of two runs damps scheduling noise.
  for (auto make : {struct_with_fields, enum_with_variants, long_where_clause, long_discriminant}) {
    double small = seconds_to_parse(make(1500), 2);
    double large = seconds_to_parse(make(6000), 2);
    EXPECT_LT(large, 8 * small + 0.01) << small << " s then " << large << " s";
  }
}

}  // namespace
}  // namespace tavelin::syntax
