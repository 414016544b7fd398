// A declaration body held as member records: one per enum variant, or the
// struct's fields with the style of their list.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "error/error.h"
#include "error/result.h"
#include "syntax/item.h"
#include "syntax/token.h"

namespace tavelin::ast {

class Style {
 public:
  enum Value : unsigned char { Tuple, Struct, Unit };

  constexpr Style(Value v) : value_(v) {}  // NOLINT: a style is its value
  // Named fields are a struct's, unnamed ones a tuple's.
  static Style from(const syntax::Fields& fields) {
    switch (fields.kind()) {
      case syntax::Fields::Kind::Named: return Struct;
      case syntax::Fields::Kind::Unnamed: return Tuple;
      case syntax::Fields::Kind::Unit: return Unit;
    }
    return Unit;
  }
  constexpr Value value() const { return value_; }
  constexpr bool is_unit() const { return value_ == Unit; }
  constexpr bool is_struct() const { return value_ == Struct; }
  friend constexpr bool operator==(Style a, Style b) { return a.value_ == b.value_; }
  friend constexpr bool operator!=(Style a, Style b) { return a.value_ != b.value_; }

 private:
  Value value_;
};

template <class T>
class Fields {
 public:
  Style style = Style::Unit;
  std::vector<T> fields;
  // Kept for callers that locate a whole field list; nothing sets it yet.
  std::optional<syntax::SpanRange> span;

  Fields() = default;
  Fields(Style s, std::vector<T> list) : style(s), fields(std::move(list)) {}
  // No records yet, in the style of `list`.
  static Fields empty_from(const syntax::Fields& list) { return Fields(Style::from(list), {}); }

  bool is_newtype() const { return style == Style::Tuple && fields.size() == 1; }
  bool is_unit() const { return style == Style::Unit; }
  bool is_struct() const { return style == Style::Struct; }

  Fields<const T*> as_ref() const {
    std::vector<const T*> refs;
    refs.reserve(fields.size());
    for (const T& f : fields) refs.push_back(&f);
    Fields<const T*> out(style, std::move(refs));
    out.span = span;
    return out;
  }

  template <class Fn>
  auto map(Fn f) && -> Fields<std::invoke_result_t<Fn&, T&&>> {
    std::vector<std::invoke_result_t<Fn&, T&&>> mapped;
    mapped.reserve(fields.size());
    for (T& field : fields) mapped.push_back(f(std::move(field)));
    Fields<std::invoke_result_t<Fn&, T&&>> out(style, std::move(mapped));
    out.span = span;
    return out;
  }

  std::span<const T> iter() const { return fields; }
  auto begin() const { return fields.begin(); }
  auto end() const { return fields.end(); }
  size_t len() const { return fields.size(); }
};

template <class V, class F>
class Data {
 public:
  static Data Enum(std::vector<V> variants) { return Data(std::move(variants)); }
  static Data Struct(Fields<F> fields) { return Data(std::move(fields)); }
  // No records yet, in the shape of `body`; a union is refused.
  static error::Result<Data> try_empty_from(const syntax::Body& body) {
    switch (body.kind()) {
      case syntax::Body::Kind::Struct: return Struct(Fields<F>::empty_from(body.struct_body()->fields));
      case syntax::Body::Kind::Enum: return Enum({});
      case syntax::Body::Kind::Union: break;
    }
    return error::Error::custom("Unions are not supported");
  }

  bool is_enum() const { return enum_; }
  bool is_struct() const { return !enum_; }
  // Meant for the case the value holds; the other is empty.
  const std::vector<V>& variants() const { return variants_; }
  std::vector<V>& variants() { return variants_; }
  const Fields<F>& struct_fields() const { return fields_; }
  Fields<F>& struct_fields() { return fields_; }

  Data<const V*, const F*> as_ref() const {
    if (is_struct()) return Data<const V*, const F*>::Struct(struct_fields().as_ref());
    std::vector<const V*> refs;
    refs.reserve(variants().size());
    for (const V& v : variants()) refs.push_back(&v);
    return Data<const V*, const F*>::Enum(std::move(refs));
  }

  template <class Fn>
  auto map_enum_variants(Fn f) && -> Data<std::invoke_result_t<Fn&, V&&>, F> {
    using U = std::invoke_result_t<Fn&, V&&>;
    if (is_struct()) return Data<U, F>::Struct(std::move(struct_fields()));
    std::vector<U> mapped;
    mapped.reserve(variants().size());
    for (V& v : variants()) mapped.push_back(f(std::move(v)));
    return Data<U, F>::Enum(std::move(mapped));
  }

  template <class Fn>
  auto map_struct_fields(Fn f) && -> Data<V, std::invoke_result_t<Fn&, F&&>> {
    using U = std::invoke_result_t<Fn&, F&&>;
    if (is_enum()) return Data<V, U>::Enum(std::move(variants()));
    return Data<V, U>::Struct(std::move(struct_fields()).map(std::move(f)));
  }

 private:
  explicit Data(std::vector<V> variants) : enum_(true), variants_(std::move(variants)) {}
  explicit Data(Fields<F> fields) : enum_(false), fields_(std::move(fields)) {}

  // A flag beside both lists rather than a tagged union, whose generic moves,
  // assignments and destruction would be instantiated for every pair of
  // record types: one receiver has one `Data`, so the unused list costs
  // nothing that matters.
  bool enum_;
  std::vector<V> variants_;
  Fields<F> fields_;
};

}  // namespace tavelin::ast
