// Nesting is bounded for every kind of node a declaration can nest: groups,
// types, paths, bounds and expressions. Each case builds declarations of a
// growing depth and finds the first depth that fails; that failure must be
// "nesting too deep" where the bound is crossed, input nested far deeper must
// fail there too (the parser stops instead of running out of stack), and
// shallower input must parse. Through the C entry, every derive that
// parses its input answers such input with that error. The suite runs
// under AddressSanitizer in scripts/test, on a thread with the stack the
// compiler gives a derive (8 MiB).
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "derive/bridge_values.h"
#include "support/compile_errors.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "tavelin.h"

namespace tavelin::syntax {
namespace {

struct Case {
  const char* kind;  // groups, types, paths, bounds or expressions
  const char* name;
  // The declaration of depth d: head, d times unit, core, d times tail, end.
  const char* head;
  const char* unit;
  const char* core;
  const char* tail;
  const char* end;
  // Left-associative chains have their own, longer bound (`kMaxChain`): the
  // depth that must still parse and one far beyond the bound.
  int must_parse = 32;
  int probe = 1000;

  std::string source(int depth) const {
    std::string s = head;
    for (int i = 0; i < depth; ++i) s += unit;
    s += core;
    for (int i = 0; i < depth; ++i) s += tail;
    return s + end;
  }
  // Where unit number `level` (1-based) starts and ends in the text.
  size_t unit_begin(int level) const { return std::string(head).size() + (level - 1) * std::string(unit).size(); }
  size_t unit_end(int level) const { return unit_begin(level + 1); }
};

const Case kCases[] = {
    {"groups", "parenthesized types", "struct S { a: ", "(", "u8", ")", " }"},
    {"groups", "tuple types", "struct S { a: ", "(u8, ", "u8", ")", " }"},
    {"groups", "slice types", "struct S { a: ", "[", "u8", "]", " }"},
    {"groups", "array types", "struct S { a: ", "[", "u8", "; 2]", " }"},
    {"groups", "tuple structs", "struct S", "(", "u8", ",)", ";"},
    {"groups", "parenthesized expressions", "enum E { A = ", "(", "1", ")", " }"},
    {"groups", "array expressions", "enum E { A = ", "[", "1", "]", " }"},
    {"groups", "tuple expressions", "enum E { A = ", "(1, ", "1", ")", " }"},
    {"types", "references", "struct S<'a> { a: ", "&'a ", "u8", "", " }"},
    {"types", "raw pointers", "struct S { a: ", "*const ", "u8", "", " }"},
    {"types", "generic arguments", "struct S { a: ", "Vec<", "u8", ">", " }"},
    {"types", "function pointers", "struct S { a: ", "fn() -> ", "u8", "", " }"},
    {"types", "function pointer parameters", "struct S { a: ", "fn(", "u8", ")", " }"},
    {"types", "trait objects", "struct S { a: ", "Box<dyn Fn() -> ", "u8", ">", " }"},
    {"types", "impl Trait", "struct S { a: ", "impl Iterator<Item = ", "u8", ">", " }"},
    {"types", "generic parameter defaults", "struct S<T = ", "Vec<", "u8", ">", "> { a: T }"},
    {"paths", "qualified self types", "struct S { a: ", "<", "T", " as A>::B", " }"},
    {"paths", "generic arguments of path segments", "struct S { a: ", "a::b<", "c::d", ">::e", " }"},
    {"paths", "associated type bindings", "struct S { a: ", "T<A = ", "u8", ">", " }"},
    {"paths", "turbofish in expressions", "enum E { A = ", "f::<", "u8", ">", "() }"},
    {"paths", "qualified paths in expressions", "enum E { A = ", "<", "T", " as A>::B", " }"},
    {"bounds", "associated type bounds", "struct S<T: ", "A<B: ", "C", ">", "> { a: T }"},
    {"bounds", "bounds on impl Trait arguments", "struct S<T: ", "A<B = impl C<", "D", ">>", "> { a: T }"},
    {"bounds", "where clause bounds", "struct S<T> where T: ", "Fn(&dyn ", "Fn(u8)", ")", " { a: T }"},
    {"bounds", "higher-ranked bounds", "struct S<T> where T: ", "for<'a> Fn(&'a dyn ", "Copy", ")", " { a: T }"},
    {"bounds", "trait object bounds", "struct S { a: ", "Box<dyn A<B = dyn ", "C", ">>", " }"},
    {"bounds", "lifetime bound lists", "struct S<'a, T: ", "Tr<'a, ", "U", ">", "> { a: &'a T }"},
    {"expressions", "unary minus", "enum E { A = ", "-", "1", "", " }"},
    {"expressions", "negation", "enum E { A = ", "!", "1", "", " }"},
    {"expressions", "references", "enum E { A = ", "& ", "1", "", " }"},
    {"expressions", "dereferences", "enum E { A = ", "*", "a", "", " }"},
    {"expressions", "calls", "enum E { A = ", "f(", "1", ")", " }"},
    {"expressions", "indexing", "enum E { A = ", "a[", "0", "]", " }"},
    {"expressions", "closures", "enum E { A = ", "|x| ", "1", "", " }"},
    {"expressions", "struct literals", "enum E { A = ", "S { a: ", "1", " }", " }"},
    {"expressions", "ranges", "enum E { A = ", "..(", "1", ")", " }"},
    {"expressions", "returns", "enum E { A = ", "return ", "1", "", " }"},
    {"expressions", "binary operator chains", "enum E { A = 1", " + 1", "", "", " }", kMaxChain, 4 * kMaxChain},
    {"expressions", "assignment chains", "enum E { A = a", " = a", "", "", " }"},
    {"expressions", "casts", "enum E { A = 1", " as u8", "", "", " }", kMaxChain, 4 * kMaxChain},
    {"expressions", "method calls", "enum E { A = a", ".f()", "", "", " }", kMaxChain, 4 * kMaxChain},
    {"expressions", "field accesses", "enum E { A = a", ".b", "", "", " }", kMaxChain, 4 * kMaxChain},
    {"expressions", "logical and chains", "struct S { a: [u8; a", " && a", "", "", "] }", kMaxChain, 4 * kMaxChain},
    {"expressions", "else-if chains", "enum E { A = if a {}", " else if a {}", "", "", " }"},
};

// Far beyond the bound, and far beyond what recursion without a bound would
// survive on this stack with sanitizer frames.
constexpr int kDeep = 3000;

// What parsing one declaration gives: "" if it parses, else the first
// message and the byte offset of its span.
struct Outcome {
  std::string message;
  size_t offset = 0;
};

Outcome parse(const std::string& src) {
  Lexed lexed = lex(src);
  if (!lexed.ok()) return {"does not lex: " + lexed.error->message(), 0};
  auto r = parse_declaration(lexed.tokens);
  if (r) return {};
  const SourceSpan* at = lexed.find(r.error().span().first);
  return {r.error().message(), at ? at->offset : src.size()};
}

// Runs `f` on a thread with the stack a derive gets from the compiler.
void on_compiler_stack(const std::function<void()>& f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8u << 20);
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&f)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

class Nesting : public ::testing::TestWithParam<Case> {};

TEST_P(Nesting, BoundedWithAnErrorWhereTheBoundIsCrossed) {
  const Case& c = GetParam();
  // Failures are collected on the thread and reported here.
  std::vector<std::string> problems;
  on_compiler_stack([&] {
    // The first depth that fails, by bisection between one that parses
    // and one that does not.
    if (std::string m = parse(c.source(1)).message; !m.empty()) {
      problems.push_back("depth 1: " + m);
      return;
    }
    int good = 1, bad = c.probe;
    Outcome failure = parse(c.source(bad));
    if (failure.message.empty()) {
      problems.push_back("depth " + std::to_string(bad) + " still parses");
      return;
    }
    while (bad - good > 1) {
      int mid = (good + bad) / 2;
      Outcome o = parse(c.source(mid));
      if (o.message.empty()) {
        good = mid;
      } else {
        bad = mid;
        failure = o;
      }
    }
    const int first_failing = bad;
    if (std::string m = parse(c.source(first_failing / 2)).message; !m.empty()) {
      problems.push_back("depth " + std::to_string(first_failing / 2) + ": " + m);
    }
    // Nesting that real code has must parse.
    if (first_failing < c.must_parse) problems.push_back("fails already at depth " + std::to_string(first_failing));
    // The bound is crossed by the first node one level deeper than the
    // deepest that parses: in the last level or where the next one begins.
    // Input nested far deeper must fail there too, not further in.
    const size_t from = c.unit_begin(first_failing), to = c.unit_end(first_failing + 1);
    auto place = [&](const Outcome& o, int depth) {
      if (o.message != "nesting too deep") {
        problems.push_back("depth " + std::to_string(depth) + ": " + o.message);
      } else if (o.offset < from || o.offset >= to) {
        problems.push_back("depth " + std::to_string(depth) + ": the error at byte " + std::to_string(o.offset) +
                           " is not where the bound is crossed (bytes " + std::to_string(from) + " to " +
                           std::to_string(to) + ")");
      }
    };
    place(failure, first_failing);
    const int deep_depth = std::max(kDeep, 3 * c.probe);
    const std::string deep = c.source(deep_depth);
    place(parse(deep), deep_depth);

    // The longest chain that parses goes through every derive: copying,
    // printing and destroying it recurse once per link, on this stack too.
    if (c.must_parse > 32) {
      Lexed longest = lex(c.source(first_failing - 1));
      auto bytes = std::get<std::vector<uint8_t>>(
          derive::encode_buffer(longest.tokens, static_cast<uint32_t>(longest.spans.size())));
      tavelin_buffer out{nullptr, 0};
      int status = tavelin_derive(TAVELIN_FROM_META, bytes.data(), bytes.size(), &out);
      auto decoded = derive::decode_buffer({out.data, out.len}, derive::Direction::Answer);
      tavelin_buffer_free(out);
      auto* answer = std::get_if<derive::DecodedBuffer>(&decoded);
      if (status != TAVELIN_TOKENS || !answer || answer->tokens.empty() || !answer->tokens.cursor().is_punct('#')) {
        problems.push_back("the longest chain that parses gets no impl");
      }
    }

    // What the compiler gets back for it: one compile error at that span.
    Lexed lexed = lex(deep);
    auto parsed = parse_declaration(lexed.tokens);
    if (parsed) return;
    const std::string expected = testing::span_text(parsed.error().span()) + ": nesting too deep";
    auto input = std::get<std::vector<uint8_t>>(
        derive::encode_buffer(lexed.tokens, static_cast<uint32_t>(lexed.spans.size())));
    for (int kind : {TAVELIN_FROM_META, TAVELIN_FROM_ATTRIBUTES, TAVELIN_FROM_DERIVE_INPUT, TAVELIN_FROM_FIELD,
                     TAVELIN_FROM_TYPE_PARAM, TAVELIN_FROM_VARIANT}) {
      tavelin_buffer out{nullptr, 0};
      int status = tavelin_derive(kind, input.data(), input.size(), &out);
      std::string answer(reinterpret_cast<const char*>(out.data), out.len);
      auto decoded = derive::decode_buffer({out.data, out.len}, derive::Direction::Answer);
      tavelin_buffer_free(out);
      std::vector<std::string> errors;
      if (status == TAVELIN_TOKENS && std::holds_alternative<derive::DecodedBuffer>(decoded)) {
        errors = testing::compile_errors(std::get<derive::DecodedBuffer>(decoded).tokens);
      } else {
        errors = {"panic: " + answer};
      }
      if (errors != std::vector<std::string>{expected}) {
        std::string got;
        for (const auto& e : errors) got += "\n  " + e;
        problems.push_back("derive " + std::to_string(kind) + " answers otherwise than " + expected + ":" + got);
      }
    }
  });
  for (const auto& p : problems) ADD_FAILURE() << c.kind << ", " << c.name << ": " << p;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Nesting, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = std::string(info.param.kind) + "_" + info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace tavelin::syntax
