// Building blocks shared by every syntax-tree node: the spans of the tokens a
// node consists of, owned recursive children, and separated lists.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/one_of.h"
#include "syntax/token.h"

namespace tavelin::syntax {

// How deeply types, expressions and groups may nest. The parser answers deeper
// input with an error instead of recursing further, so printing, copying and
// destroying a tree never recurse deeper than this either.
inline constexpr int kMaxDepth = 128;
// How many links a left-associative chain (`a + b + c`, `a.b().c`, `x as A as
// B`) may have, counted along the chains that hold each other apart from
// `kMaxDepth`: the parser reads a chain in a loop, and answers a longer one
// with an error at the link that exceeds it.
inline constexpr int kMaxChain = 2048;

// One punctuation character as it was written: its span and whether it was
// joined to the next character.
struct Tok {
  Span span;
  Spacing spacing = Spacing::Alone;
};

// A punctuation sequence such as `::` or `..=`, one entry per character.
template <size_t N>
using Op = std::array<Tok, N>;

// A delimited group's spans: the whole group and its closing delimiter.
struct Delim {
  Delimiter delimiter = Delimiter::Parenthesis;
  Span span;
  Span close;

  static Delim of(const Token& group) { return Delim{group.delimiter, group.span, group.close}; }
};

struct Type;
struct TypeBareFn;
struct Expr;

// Cloning and deleting the recursive nodes is done out of line, so that a
// `Box` of them can be copied where only their declaration is visible.
Type* box_clone(const Type& t);
void box_delete(Type* t) noexcept;
TypeBareFn* box_clone(const TypeBareFn& t);
void box_delete(TypeBareFn* t) noexcept;
Expr* box_clone(const Expr& e);
void box_delete(Expr* e) noexcept;

// Declares the copy, move and destroy of a node that holds other large nodes;
// `nodes.cpp` defaults them, once. Left implicit, they would be
// instantiated and inlined again in every source that copies or destroys a
// node, with every member they hold. Nothing assigns a copy to a node, so
// that is not compiled at all.
#define TAVELIN_NODE_SPECIAL_MEMBERS(Node) \
  Node(const Node&);                       \
  TAVELIN_NODE_MOVE_AND_DESTROY(Node)

// As above, for the nodes of a declaration's body (fields, variants): the
// engine reads them where they stand and copies only their types and
// generics, so their copies, the largest of all, are not compiled.
#define TAVELIN_NODE_MOVE_ONLY_MEMBERS(Node) \
  Node(const Node&) = delete;                \
  TAVELIN_NODE_MOVE_AND_DESTROY(Node)

#define TAVELIN_NODE_MOVE_AND_DESTROY(Node) \
  Node() noexcept;                          \
  Node(Node&&) noexcept;                    \
  Node& operator=(const Node&) = delete;    \
  Node& operator=(Node&&) noexcept;         \
  ~Node()

// An owned child node with value semantics: copying a `Box` copies the node.
// A default-constructed or moved-from box is empty; the parser leaves none
// empty in a tree it returns.
template <class T>
class Box {
 public:
  Box() = default;
  // A box of a default-constructed node, to be filled in place.
  explicit Box(std::in_place_t) : ptr_(new T()) {}
  template <class U>
  requires(!std::is_same_v<std::remove_cvref_t<U>, Box> && std::is_constructible_v<T, U&&>)
      Box(U&& value)  // NOLINT: a node converts to its box
      : ptr_(new T(std::forward<U>(value))) {}
  Box(const Box& other) : ptr_(other.ptr_ ? box_clone(*other.ptr_) : nullptr) {}
  Box(Box&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Box& operator=(Box other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Box() {
    if (ptr_) box_delete(ptr_);
  }

  bool has_value() const { return ptr_ != nullptr; }
  T& operator*() { return *ptr_; }
  const T& operator*() const { return *ptr_; }
  T* operator->() { return ptr_; }
  const T* operator->() const { return ptr_; }
  T* get() { return ptr_; }
  const T* get() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
};

// A list of items with the punctuation between them, and possibly after the
// last one. Iterating visits the items.
template <class T, class P = Tok>
class Punctuated {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& front() { return items_.front(); }
  const T& front() const { return items_.front(); }
  T& back() { return items_.back(); }
  const T& back() const { return items_.back(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const std::vector<T>& items() const { return items_; }

  // Appends an item; a separator is added first when the previous item has
  // none.
  void push(T item, P separator = P{}) {
    if (items_.size() > puncts_.size()) puncts_.push_back(separator);
    items_.push_back(std::move(item));
  }
  // Appends an item directly after a separator (or as the first item).
  void push_value(T item) { items_.push_back(std::move(item)); }
  // Room for `n` items and their separators.
  void reserve(size_t n) {
    items_.reserve(n);
    puncts_.reserve(n);
  }
  void push_punct(P separator) { puncts_.push_back(separator); }
  // The separator after item `i`, when one was written.
  const P* punct(size_t i) const { return i < puncts_.size() ? &puncts_[i] : nullptr; }
  P* punct(size_t i) { return i < puncts_.size() ? &puncts_[i] : nullptr; }
  bool trailing_punct() const { return !items_.empty() && puncts_.size() == items_.size(); }
  // Drops a separator after the last item.
  void pop_trailing() {
    if (trailing_punct()) puncts_.pop_back();
  }
  void clear() {
    items_.clear();
    puncts_.clear();
  }

 private:
  std::vector<T> items_;
  std::vector<P> puncts_;  // puncts_[i] follows items_[i]
};

// Printing the tokens a node keeps spans for.
void print_punct(TokenStream& out, char c, const Tok& tok);
// The characters of an operator are joint whatever the spans say; only the
// last one keeps its own spacing.
template <size_t M>
void print_op(TokenStream& out, const char (&op)[M], const Op<M - 1>& toks) {
  for (size_t i = 0; i + 1 < M; ++i) {
    out.push_punct(op[i], i + 2 < M ? Spacing::Joint : toks[i].spacing, toks[i].span);
  }
}
// An operator printed where the parser kept no spans for it.
void print_op_at(TokenStream& out, std::string_view op, Span span);
void print_keyword(TokenStream& out, const char* keyword, Span span);
// Opens a group with the kept spans; `close_group` of the stream ends it.
size_t open_delim(TokenStream& out, const Delim& delim);

// Items with `sep` between them (and after the last one when it was written).
template <class T>
void print_punctuated(TokenStream& out, const Punctuated<T, Tok>& list, char sep) {
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].print(out);
    if (const Tok* t = list.punct(i)) print_punct(out, sep, *t);
  }
}

// The first and last span of what a printable node prints (the call site for
// a node that prints nothing). Linear in the node's size.
template <class Node>
SpanRange span_of(const Node& node);

// First and last top-level token trees of a stream, as a span range.
SpanRange stream_span(const TokenStream& tokens);

template <class Node>
SpanRange span_of(const Node& node) {
  TokenStream out;
  node.print(out);
  return stream_span(out);
}

}  // namespace tavelin::syntax
