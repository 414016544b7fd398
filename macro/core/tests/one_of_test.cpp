// The tagged union under the syntax tree and the error values: it builds,
// copies, moves, replaces and destroys each held value exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "syntax/one_of.h"

namespace tavelin::syntax {
namespace {

// Counts the live values of its kind; each value owns memory, so a missed or
// repeated destruction also shows under the sanitizers.
struct Counted {
  static inline int live = 0;
  std::unique_ptr<std::string> text;

  explicit Counted(std::string t) : text(std::make_unique<std::string>(std::move(t))) { ++live; }
  Counted(const Counted& other) : text(std::make_unique<std::string>(*other.text)) { ++live; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++live; }
  Counted& operator=(const Counted&) = delete;
  Counted& operator=(Counted&&) = delete;
  ~Counted() { --live; }
  friend bool operator==(const Counted& a, const Counted& b) { return *a.text == *b.text; }
};

using U = OneOf<int, Counted, std::string>;

TEST(OneOf, HoldsTheAlternativeItWasGiven) {
  U a;
  EXPECT_EQ(a.index(), 0u);
  EXPECT_EQ(*a.get_if<int>(), 0);
  U b = Counted("c");
  EXPECT_EQ(b.index(), 1u);
  EXPECT_EQ(b.get_if<int>(), nullptr);
  EXPECT_EQ(*b.get_if<Counted>()->text, "c");
  U c(std::in_place_type<std::string>, 3, 'x');
  EXPECT_EQ(*c.get_if<std::string>(), "xxx");
  static_assert(U::index_of<std::string> == 2 && U::index_of<double> == U::size);
}

TEST(OneOf, EveryValueIsDestroyedOnce) {
  Counted::live = 0;
  {
    U a = Counted("a");
    U copy = a;
    U moved = std::move(a);
    EXPECT_EQ(Counted::live, 3);
    EXPECT_EQ(*copy.get_if<Counted>()->text, "a");
    EXPECT_EQ(*moved.get_if<Counted>()->text, "a");
    // Replacing a value by another alternative and back.
    copy = std::string("s");
    EXPECT_EQ(Counted::live, 2);
    copy = moved;
    EXPECT_EQ(Counted::live, 3);
    copy = 7;
    moved.emplace<Counted>("e");
    EXPECT_EQ(Counted::live, 2);
    EXPECT_EQ(*moved.get_if<Counted>()->text, "e");
    U other = Counted("o");
    other = std::move(moved);
    EXPECT_EQ(*other.get_if<Counted>()->text, "e");
    const U& same = other;
    other = same;  // assigned itself, it keeps its value
    EXPECT_EQ(*other.get_if<Counted>()->text, "e");
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(OneOf, EqualOnlyWithTheSameAlternativeAndValue) {
  struct Case {
    U a, b;
    bool equal;
  };
  const Case cases[] = {
      {U(1), U(1), true},
      {U(1), U(2), false},
      {U(Counted("x")), U(Counted("x")), true},
      {U(Counted("x")), U(std::string("x")), false},
      {U(std::string("x")), U(std::string("y")), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal);
}

TEST(OneOf, VisitSeesTheHeldValue) {
  U a = std::string("v");
  std::string seen;
  a.visit([&](const auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>) seen = value;
  });
  EXPECT_EQ(seen, "v");
  a.visit([](auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>) value += "w";
  });
  EXPECT_EQ(*a.get_if<std::string>(), "vw");
}

}  // namespace
}  // namespace tavelin::syntax
