// Error values built from arbitrary names, field paths, spans and groupings,
// rendered as the compiler gets them. The harness keeps its own model of each
// leaf (message, path, span) and checks the rendering against it: one
// `::core::compile_error!` per leaf, depth first, a spanned leaf at its span
// with its message alone, any other at the call site with " at " and its full
// path; each message a string literal whose value is the message itself. It
// also checks the similarity figures behind "did you mean".
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "error/error.h"
#include "error/similarity.h"
#include "harness.h"
#include "syntax/lexer.h"
#include "syntax/syntax_error.h"
#include "syntax_extra/syntax_extra.h"

namespace {

using namespace tavelin;
using syntax::Span;
using syntax::SpanRange;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Valid UTF-8, as every name taken from the compiler's tokens is; mostly
// ASCII, with the characters that need escaping in a literal.
std::string text(FuzzedDataProvider& in) {
  std::string out;
  size_t n = in.ConsumeIntegralInRange<size_t>(0, 24);
  for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
    uint8_t b = in.ConsumeIntegral<uint8_t>();
    if (b < 0xE0) {
      out += static_cast<char>(b & 0x7F);
    } else {
      char32_t c = in.ConsumeIntegralInRange<char32_t>(0x80, 0x10FFFF);
      if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
      append_utf8(out, c);
    }
  }
  return out;
}

Span span(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? Span::call_site() : Span::at(in.ConsumeIntegralInRange<uint32_t>(0, 1000));
}

// The model of one rendered leaf.
struct Leaf {
  std::string message;
  std::vector<std::string> path;
  std::optional<SpanRange> span;
};

struct Built {
  error::Error error;
  std::vector<Leaf> leaves;
};

Built build(FuzzedDataProvider& in, int depth) {
  std::optional<Built> b;
  int choice = in.ConsumeIntegralInRange(0, depth < 5 ? 7 : 5);
  if (choice >= 6) {
    std::vector<error::Error> errors;
    std::vector<Leaf> leaves;
    size_t n = in.ConsumeIntegralInRange<size_t>(1, 4);
    for (size_t i = 0; i < n; ++i) {
      Built child = build(in, depth + 1);
      errors.push_back(std::move(child.error));
      leaves.insert(leaves.end(), child.leaves.begin(), child.leaves.end());
    }
    b.emplace(Built{error::Error::multiple(std::move(errors)), std::move(leaves)});
  } else {
    std::string t = text(in);
    error::Error e = [&] {
      switch (choice) {
        case 0: return error::Error::custom(t);
        case 1: return error::Error::duplicate_field(t);
        case 2: return error::Error::unknown_field(t);
        case 3: return error::Error::unsupported_format(t);
        case 4: return error::Error::unexpected_type(t);
        default: return error::Error::unknown_value(t);
      }
    }();
    std::string message = e.kind().to_string();
    b.emplace(Built{std::move(e), {Leaf{message, {}, std::nullopt}}});
  }
  // Then spans and path segments, in any order, as callers attach them.
  size_t steps = in.ConsumeIntegralInRange<size_t>(0, 3);
  for (size_t i = 0; i < steps; ++i) {
    const bool group = b->error.len() > 1;
    if (in.ConsumeBool()) {
      SpanRange s(span(in), span(in));
      b->error = std::move(b->error).with_span(s);
      // A group's own span never reaches its members; a leaf keeps its first.
      if (!group && !b->leaves[0].span) b->leaves[0].span = s;
    } else {
      std::vector<std::string> segments;
      size_t n = in.ConsumeIntegralInRange<size_t>(0, 2);
      for (size_t k = 0; k < n; ++k) segments.push_back(text(in));
      b->error = std::move(b->error).prepend_at(segments);
      for (auto& leaf : b->leaves) leaf.path.insert(leaf.path.begin(), segments.begin(), segments.end());
    }
  }
  return std::move(*b);
}

std::string expected_message(const Leaf& leaf) {
  if (leaf.span || leaf.path.empty()) return leaf.message;
  std::string out = leaf.message + " at ";
  for (size_t i = 0; i < leaf.path.size(); ++i) out += (i ? "/" : "") + leaf.path[i];
  return out;
}

void check_rendering(const syntax::TokenStream& tokens, const std::vector<Leaf>& leaves) {
  syntax::Cursor c = tokens.cursor();
  for (size_t i = 0; i < leaves.size(); ++i) {
    auto error = syntax::read_compile_error(c);
    FUZZ_CHECK(error, "error %zu: not a compile_error! invocation with its spans where they belong", i);
    const SpanRange want = leaves[i].span.value_or(SpanRange::call_site());
    FUZZ_CHECK(error->span.first == want.first && error->span.last == want.last, "error %zu: not at its span", i);
    FUZZ_CHECK(error->text == expected_message(leaves[i]), "error %zu: message\n%s\ninstead of\n%s", i,
               error->text.c_str(), expected_message(leaves[i]).c_str());
    // And the compiler lexes the literal, the one token in the braces, as that one token.
    const syntax::Token& literal = *(c.begin() - 1);
    FUZZ_CHECK(literal.kind == syntax::TokenKind::Literal && literal.text.str().front() == '"');
    syntax::Lexed lexed = syntax::lex(literal.text);
    FUZZ_CHECK(lexed.ok() && lexed.tokens.size() == 1 && lexed.tokens.tokens()[0].text == literal.text);
  }
  FUZZ_CHECK(c.eof(), "tokens after the %zu errors", leaves.size());
}

void check_similarity(const std::string& a, const std::string& b) {
  double j = error::jaro(a, b), jw = error::jaro_winkler(a, b);
  FUZZ_CHECK(j >= 0 && j <= 1 && jw >= j && jw <= 1, "jaro %f, jaro-winkler %f", j, jw);
  FUZZ_CHECK(j == error::jaro(b, a), "jaro is not symmetric");
  FUZZ_CHECK(error::jaro(a, a) == 1 && error::jaro_winkler(a, a) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::string a = text(in), b = text(in);
  check_similarity(a, b);
  Built built = build(in, 0);
  FUZZ_CHECK(built.error.len() == built.leaves.size());
  check_rendering(std::move(built.error).write_errors(), built.leaves);
  return 0;
}
