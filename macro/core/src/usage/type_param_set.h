// Sets of type-parameter identifiers, hashed with 64-bit FNV-1a over the
// identifier's text. Two identifiers are the same parameter when their texts
// are equal (`r#T` names `T`).
#pragma once

#include <cstddef>
#include <unordered_set>

#include "syntax/ident.h"
#include "text/fnv.h"

namespace tavelin::usage {

struct IdentHash {
  size_t operator()(const syntax::Ident& i) const { return static_cast<size_t>(util::fnv1a64(i.text())); }
  size_t operator()(const syntax::Ident* i) const { return (*this)(*i); }
};

struct IdentTextEq {
  bool operator()(const syntax::Ident& a, const syntax::Ident& b) const { return a.text() == b.text(); }
  bool operator()(const syntax::Ident* a, const syntax::Ident* b) const { return a->text() == b->text(); }
};

// Owned identifiers: the declared parameters, or an owned query result.
using TypeParamSet = std::unordered_set<syntax::Ident, IdentHash, IdentTextEq>;

// Members of a `TypeParamSet`, valid while that set lives (its nodes never
// move).
using TypeParamRefSet = std::unordered_set<const syntax::Ident*, IdentHash, IdentTextEq>;

// Adds every member of `other` to `into`.
inline TypeParamRefSet& union_in_place(TypeParamRefSet& into, const TypeParamRefSet& other) {
  into.insert(other.begin(), other.end());
  return into;
}

}  // namespace tavelin::usage
