/*
 * Turns a meta list into paths, keeping order and repeats, and gives their texts on request.
 */
#include "util/path_list.h"

namespace tavelin::util {

std::vector<std::string> PathList::to_strings() const {
  std::vector<std::string> out;
  out.reserve(paths_.size());
  for (const auto& path : paths_) out.push_back(error::path_to_string(path));
  return out;
}

}  // namespace tavelin::util

namespace tavelin::from_meta {

Result<util::PathList> FromMeta<util::PathList>::from_list(std::span<const ast::NestedMeta> items) {
  std::vector<syntax::Path> paths;
  paths.reserve(items.size());
  for (const auto& item : items) {
    const syntax::Meta* meta = item.meta();
    const syntax::Path* path = meta ? meta->as_path() : nullptr;
    // An item with no meta also leaves path null, so this one test covers both, and the error
    // points at that item.
    if (!path) return Error::unexpected_type("non-word").with_span(item);
    paths.push_back(*path);
  }
  return util::PathList(std::move(paths));
}

}  // namespace tavelin::from_meta
