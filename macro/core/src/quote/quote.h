// Quasi-quotation: token templates written as Rust source, filled at print time.
//
//   void ErrorCheck::print(TokenStream& out) const {
//     static constinit const quote::StaticTemplate check(R"(
//       __errors.finish().map_err(|e| e.at(#location))?;
//     )");
//     check.print(out, {{"location", location_}});  // a std::string: a string literal
//   }
//
// Template syntax:
// - `#name` is a hole, filled with the value given for `name`.
// - `#( ... ) SEP *` repeats its contents once per element of the sequences
//   named inside it, with the optional single-token SEP between repetitions:
//   `#(#names),*` prints `"a", "b"`. Every sequence named anywhere inside a
//   repetition advances with it, so all of them must have the same length;
//   plain values named inside stay the same in every round. A repetition
//   inside a repetition iterates the elements (themselves sequences) that the
//   outer round picked.
// - Any other `#` is a plain token (`#[automatically_derived]`).
//
// Values (the printing protocol): anything with `void print(TokenStream&)
// const`, or with a `to_tokens(const T&, TokenStream&)` found by
// argument-dependent lookup; `TokenStream`, `Token` and `Cursor` (appended as
// they are); text (`std::string`, `std::string_view`, `const char*`) as a
// string literal; an integer as an unsuffixed integer literal; `ident(text)`
// as an identifier; `std::optional<T>` and `const T*` print nothing when
// absent or null. Sequences: `std::vector`, `std::array`, `std::span` of
// values, and `each(container, fn)` for the values `fn` makes of the elements.
//
// Spans: tokens the template writes carry the call site, or point at the span
// given to `print_at` while still resolving names at the call site (the
// template's own identifiers never take a user token's hygiene); a value keeps
// its own spans (text and integers have none: they are at the call site).
//
// A template is lexed once, when constructed. A template written in the source
// is a function-local `static constinit const StaticTemplate`: built at compile
// time (no initialisation guard, nothing to destroy at exit; GCC adds the guard
// unless `constinit` says so) and lexed on its first print. Values are
// borrowed for the duration of one print call.
// Misuse is an internal fault and panics: a template that does not lex or
// has a malformed repetition, a hole without a value, a value for no hole, a
// sequence printed outside a repetition, a repetition over sequences of
// different lengths or over none.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/token.h"

namespace tavelin::quote {

using syntax::Span;
using syntax::TokenStream;

// An identifier token at `span`; `r#name` gives a raw identifier. Panics on
// text that is not an identifier.
syntax::Token ident(std::string_view text, Span span = Span::call_site());

// A string literal of `value` at `span` (plain text prints at the call site).
// It owns its text, so a function given to `each` may build it.
struct Str {
  std::string value;
  Span span;
  void print(TokenStream& out) const;
};
inline Str str(std::string value, Span span = Span::call_site()) { return Str{std::move(value), span}; }

class Value;

// A piece of generated code that prints straight into the stream of whatever
// prints it, so that a generator's parts need no stream of their own that is
// then copied into the whole. Keep what the function captures alive until the
// piece is printed.
class Piece {
 public:
  template <class F>
  requires std::is_invocable_v<const F&, TokenStream&>
  explicit Piece(F fn) : call_(&call<F>) {
    if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(small_) && alignof(F) <= alignof(void*)) {
      new (small_) F(std::move(fn));
    } else {
      heap_ = new F(std::move(fn));
      drop_ = &drop<F>;
    }
  }
  Piece(Piece&& other) noexcept
      : heap_(std::exchange(other.heap_, nullptr)), call_(other.call_), drop_(std::exchange(other.drop_, nullptr)) {
    std::memcpy(small_, other.small_, sizeof small_);
  }
  Piece& operator=(Piece&&) = delete;
  ~Piece() {
    if (drop_) drop_(heap_);
  }

  void print(TokenStream& out) const { call_(drop_ ? heap_ : small_, out); }
  // The tokens the piece prints, for a caller that keeps them.
  TokenStream tokens() const {
    TokenStream out;
    print(out);
    return out;
  }

 private:
  // A function a type for each operation, rather than `std::function`'s
  // manager and invoker: a function that captures a pointer or two is kept
  // in place, a larger one on the heap.
  template <class F>
  static void call(const void* fn, TokenStream& out) {
    (*static_cast<const F*>(fn))(out);
  }
  template <class F>
  static void drop(void* fn) {
    delete static_cast<F*>(fn);
  }

  alignas(void*) unsigned char small_[2 * sizeof(void*)] = {};
  void* heap_ = nullptr;
  void (*call_)(const void*, TokenStream&);
  void (*drop_)(void*) = nullptr;
};

namespace detail {

// Receives the element values of a sequence, one per call.
class Sink {
 public:
  template <class F>
  explicit Sink(F& f) : obj_(&f), call_([](void* o, const Value& v) { (*static_cast<F*>(o))(v); }) {}
  void operator()(const Value& v) const { call_(obj_, v); }

 private:
  void* obj_;
  void (*call_)(void*, const Value&);
};

template <class T>
concept HasPrint = requires(const T& v, TokenStream& out) {
  v.print(out);
};

template <class T>
concept HasToTokens = requires(const T& v, TokenStream& out) {
  to_tokens(v, out);
};

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view>;

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
                  !std::is_same_v<T, wchar_t>;

template <class T>
concept Sequence = !Text<T> && !std::is_same_v<T, TokenStream> && requires(const T& c, size_t i) {
  typename T::value_type;
  { c.size() } -> std::convertible_to<size_t>;
  c[i];
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

void print_integer(long long v, TokenStream& out);
void print_unsigned(unsigned long long v, TokenStream& out);
void print_text(std::string_view s, TokenStream& out);

}  // namespace detail

template <class C, class F>
struct Each {
  using EachTag = void;
  const C& container;
  F fn;
};

// The sequence of `fn(element)` for the elements of `container`.
template <class C, class F>
Each<C, F> each(const C& container, F fn) {
  return Each<C, F>{container, std::move(fn)};
}

// A borrowed value to print: one printable thing, or a sequence of values.
class Value {
 public:
  template <class T>
  Value(const T& v) : obj_(&v) {  // NOLINT: values convert implicitly in argument lists
    using U = std::remove_cvref_t<T>;
    if constexpr (is_sequence_type<U>()) {
      size_ = &size_of<U>;
      visit_ = &visit_in<U>;
    } else {
      print_ = &print_as<U>;
    }
  }

 private:
  // One function a type and operation, rather than a lambda and its
  // conversion to a pointer for each.
  template <class U>
  static constexpr bool is_sequence_type() {
    if constexpr (std::is_same_v<U, TokenStream> || std::is_same_v<U, syntax::Token> ||
                  std::is_same_v<U, syntax::Cursor> || detail::HasPrint<U> || detail::HasToTokens<U> ||
                  detail::Text<U> || detail::Integer<U> || detail::IsOptional<U>::value || std::is_pointer_v<U>) {
      return false;
    } else if constexpr (detail::Sequence<U> || requires { typename U::EachTag; }) {
      return true;
    } else {
      static_assert(sizeof(U) == 0, "quote: no way to print this type; give it print(TokenStream&) const");
      return false;
    }
  }

  template <class U>
  static void print_as(const void* o, TokenStream& out) {
    const U& v = *static_cast<const U*>(o);
    if constexpr (std::is_same_v<U, TokenStream> || std::is_same_v<U, syntax::Cursor>) {
      out.append(v);
    } else if constexpr (std::is_same_v<U, syntax::Token>) {
      out.push(v);
    } else if constexpr (detail::HasPrint<U>) {
      v.print(out);
    } else if constexpr (detail::HasToTokens<U>) {
      to_tokens(v, out);
    } else if constexpr (detail::Text<U>) {
      detail::print_text(std::string_view(v), out);
    } else if constexpr (detail::Integer<U>) {
      if constexpr (std::is_signed_v<U>) {
        detail::print_integer(static_cast<long long>(v), out);
      } else {
        detail::print_unsigned(static_cast<unsigned long long>(v), out);
      }
    } else {
      // An optional or a pointer: nothing when absent.
      if (v) Value(*v).print(out);
    }
  }

  template <class U>
  static size_t size_of(const void* o) {
    if constexpr (detail::Sequence<U>) {
      return static_cast<const U*>(o)->size();
    } else {
      return static_cast<const U*>(o)->container.size();
    }
  }

  template <class U>
  static void visit_in(const void* o, size_t i, detail::Sink k) {
    const U& v = *static_cast<const U*>(o);
    if constexpr (detail::Sequence<U>) {
      k(Value(v[i]));
    } else {
      auto&& element = v.fn(v.container[i]);
      k(Value(element));
    }
  }

 public:
  Value(const Value&) = default;

  bool is_sequence() const { return size_ != nullptr; }
  // A plain value appends its tokens; a sequence panics.
  void print(TokenStream& out) const;
  size_t size() const { return size_ ? size_(obj_) : 0; }
  // Calls `k` with element `i` of a sequence, alive for the call.
  void visit(size_t i, detail::Sink k) const { visit_(obj_, i, k); }

 private:
  const void* obj_;
  void (*print_)(const void*, TokenStream&) = nullptr;
  size_t (*size_)(const void*) = nullptr;
  void (*visit_)(const void*, size_t, detail::Sink) = nullptr;
};

// One named value for a template's holes.
struct Arg {
  std::string_view name;
  Value value;
};

class Template {
 public:
  explicit Template(std::string_view source);

  // Appends the filled template, its own tokens at the call site.
  void print(TokenStream& out, std::initializer_list<Arg> args = {}) const;
  // Appends the filled template, its own tokens located at `span` and resolved
  // at the call site.
  void print_at(TokenStream& out, Span span, std::initializer_list<Arg> args = {}) const;
  TokenStream tokens(std::initializer_list<Arg> args = {}) const;

 private:
  struct Op {
    enum Kind : uint8_t { Copy, Open, Close, Hole, Repeat } kind;
    uint32_t a = 0;               // Copy: first token; Open: the group token; Hole: hole; Repeat: end of body
    uint32_t b = 0;               // Copy: end token; Repeat: separator token, or kNone
    std::vector<uint32_t> holes;  // Repeat: every hole named inside
  };
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Run;

  void compile(const syntax::Token* begin, const syntax::Token* end, std::vector<uint32_t>* seen);
  uint32_t hole_index(const std::string& name);
  void fill(TokenStream& out, std::optional<Span> span, std::initializer_list<Arg> args) const;
  void run(Run& r, size_t begin, size_t end) const;
  void repeat(Run& r, const Op& op, size_t body) const;

  TokenStream source_;
  std::vector<Op> ops_;
  std::vector<std::string> holes_;
};

// A template of the program's own text, kept for the whole run: lexed on first
// use (once, whichever thread gets there first) and never freed.
class StaticTemplate {
 public:
  constexpr explicit StaticTemplate(std::string_view source) : source_(source) {}
  StaticTemplate(const StaticTemplate&) = delete;
  StaticTemplate& operator=(const StaticTemplate&) = delete;

  void print(TokenStream& out, std::initializer_list<Arg> args = {}) const;
  void print_at(TokenStream& out, Span span, std::initializer_list<Arg> args = {}) const;
  TokenStream tokens(std::initializer_list<Arg> args = {}) const;

 private:
  const Template& lexed() const;

  std::string_view source_;
  mutable std::atomic<const Template*> lexed_{nullptr};
};

}  // namespace tavelin::quote
