// A tagged union of a few node types, for the syntax tree and the error
// values. `std::variant` would do, but its generated visitation tables and
// layered bases are instantiated for every set of alternatives and make up
// most of the engine's compile time; this one dispatches with one chain of
// comparisons and has no other machinery.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tavelin::syntax {

// The alternative used where a node holds nothing (an inherited visibility, a
// unit body).
struct Nothing {
  friend bool operator==(Nothing, Nothing) { return true; }
};

template <class... Ts>
class OneOf {
  static_assert(sizeof...(Ts) > 0 && sizeof...(Ts) < 256);

  template <class T>
  static constexpr size_t find() {
    size_t i = 0;
    size_t found = sizeof...(Ts);
    ((std::is_same_v<T, Ts> && found == sizeof...(Ts) ? (found = i) : 0, ++i), ...);
    return found;
  }

  static constexpr size_t largest() {
    size_t n = 0;
    ((n = sizeof(Ts) > n ? sizeof(Ts) : n), ...);
    return n;
  }

  template <size_t I, class T, class... Rest>
  struct At {
    using type = typename At<I - 1, Rest...>::type;
  };
  template <class T, class... Rest>
  struct At<0, T, Rest...> {
    using type = T;
  };

 public:
  static constexpr size_t size = sizeof...(Ts);
  // The position of `T` among the alternatives (`size` when it is none).
  template <class T>
  static constexpr size_t index_of = find<T>();
  template <size_t I>
  using alternative = typename At<I, Ts...>::type;

  // The first alternative, default-constructed.
  OneOf() : index_(0) { new (storage_) alternative<0>(); }
  template <class U>
  requires(index_of<std::remove_cvref_t<U>> < size)
      OneOf(U&& value)  // NOLINT(google-explicit-constructor): an alternative converts into the union
      : index_(static_cast<unsigned char>(index_of<std::remove_cvref_t<U>>)) {
    new (storage_) std::remove_cvref_t<U>(std::forward<U>(value));
  }
  template <class T, class... Args>
  requires(index_of<T> < size) explicit OneOf(std::in_place_type_t<T>, Args&&... args)
      : index_(static_cast<unsigned char>(index_of<T>)) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  OneOf(const OneOf& other) : index_(other.index_) {
    other.visit([this](const auto& v) { new (storage_) std::remove_cvref_t<decltype(v)>(v); });
  }
  OneOf(OneOf&& other) noexcept : index_(other.index_) {
    other.visit([this](auto& v) { new (storage_) std::remove_cvref_t<decltype(v)>(std::move(v)); });
  }
  // Assignment builds the new value before the old one goes, so a value may
  // be assigned a part of itself.
  OneOf& operator=(const OneOf& other) {
    if (this != &other) replace(OneOf(other));
    return *this;
  }
  OneOf& operator=(OneOf&& other) noexcept {
    if (this != &other) replace(std::move(other));
    return *this;
  }
  // The value must not be a part of the held one. A copy that may fail is
  // made before the held value goes, so a failure leaves it in place.
  template <class U>
  requires(index_of<std::remove_cvref_t<U>> < size) OneOf& operator=(U&& value) {
    using T = std::remove_cvref_t<U>;
    if constexpr (std::is_nothrow_constructible_v<T, U&&>) {
      destroy();
      new (storage_) T(std::forward<U>(value));
    } else {
      T copy(std::forward<U>(value));
      destroy();
      new (storage_) T(std::move(copy));
    }
    index_ = static_cast<unsigned char>(index_of<T>);
    return *this;
  }
  ~OneOf() { destroy(); }

  size_t index() const { return index_; }
  template <class T>
  bool holds() const {
    return index_ == index_of<T>;
  }
  template <class T>
  T* get_if() {
    static_assert(index_of<T> < size, "not an alternative");
    return index_ == index_of<T> ? std::launder(reinterpret_cast<T*>(storage_)) : nullptr;
  }
  template <class T>
  const T* get_if() const {
    static_assert(index_of<T> < size, "not an alternative");
    return index_ == index_of<T> ? std::launder(reinterpret_cast<const T*>(storage_)) : nullptr;
  }
  // The held value; the caller knows it is a `T`.
  template <class T>
  T& get() {
    return *std::launder(reinterpret_cast<T*>(storage_));
  }
  template <class T>
  const T& get() const {
    return *std::launder(reinterpret_cast<const T*>(storage_));
  }
  // Without arguments the value is made in place, not made and then moved:
  // nothing of the held value can be an argument then.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    if constexpr (sizeof...(Args) == 0 && std::is_nothrow_default_constructible_v<T>) {
      destroy();
      new (storage_) T();
      index_ = static_cast<unsigned char>(index_of<T>);
    } else {
      *this = T(std::forward<Args>(args)...);
    }
    return get<T>();
  }

  // Calls `f` with the held value.
  template <class F>
  void visit(F&& f) const {
    visit_at(f, std::index_sequence_for<Ts...>{});
  }
  template <class F>
  void visit(F&& f) {
    visit_at(f, std::index_sequence_for<Ts...>{});
  }

  friend bool operator==(const OneOf& a, const OneOf& b) {
    if (a.index_ != b.index_) return false;
    bool equal = false;
    a.visit([&](const auto& v) { equal = v == b.get<std::remove_cvref_t<decltype(v)>>(); });
    return equal;
  }

 private:
  template <class F, size_t... I>
  void visit_at(F& f, std::index_sequence<I...>) const {
    (void)((index_ == I && (f(get<Ts>()), true)) || ...);
  }
  template <class F, size_t... I>
  void visit_at(F& f, std::index_sequence<I...>) {
    (void)((index_ == I && (f(get<Ts>()), true)) || ...);
  }
  void destroy() noexcept {
    if constexpr (size > 3) {
      destroy_out_of_line();
    } else {
      destroy_here();
    }
  }
  // A union of many alternatives is destroyed by one call rather than by a
  // dispatch inlined at every assignment.
  [[gnu::noinline]] void destroy_out_of_line() noexcept { destroy_here(); }
  void destroy_here() noexcept {
    visit([](auto& v) {
      using T = std::remove_cvref_t<decltype(v)>;
      v.~T();
    });
  }
  void replace(OneOf&& other) noexcept {
    OneOf taken(std::move(other));
    destroy();
    index_ = taken.index_;
    taken.visit([this](auto& v) { new (storage_) std::remove_cvref_t<decltype(v)>(std::move(v)); });
  }

  alignas(Ts...) unsigned char storage_[largest()];
  unsigned char index_;
};

// Lambdas as one visitor: `visit(Overloaded{[](const A&) {...}, [](const B&) {...}})`.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace tavelin::syntax
