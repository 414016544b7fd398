// An option value that is a list of bare paths: `attributes(a, b::c)`.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "from_meta/from_meta.h"
#include "syntax/path.h"

namespace tavelin::util {

class PathList {
 public:
  PathList() = default;
  explicit PathList(std::vector<syntax::Path> paths) : paths_(std::move(paths)) {}

  const std::vector<syntax::Path>& operator*() const { return paths_; }
  const std::vector<syntax::Path>* operator->() const { return &paths_; }
  auto begin() const { return paths_.begin(); }
  auto end() const { return paths_.end(); }
  size_t size() const { return paths_.size(); }
  bool empty() const { return paths_.empty(); }

  // The text of every path, in order.
  std::vector<std::string> to_strings() const;

 private:
  std::vector<syntax::Path> paths_;
};

}  // namespace tavelin::util

namespace tavelin::from_meta {

// Every item must be a bare path; the first that is not ends the conversion.
template <>
struct FromMeta<util::PathList> : FromMetaDefaults<util::PathList> {
  static Result<util::PathList> from_list(std::span<const ast::NestedMeta> items);
};

}  // namespace tavelin::from_meta
