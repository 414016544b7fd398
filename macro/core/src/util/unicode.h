// The little of Unicode that identifier case conversion needs.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavelin::util {

// The Unicode `Uppercase` property.
bool is_uppercase(char32_t c);

// Decodes the code point at `pos` of UTF-8 text and advances `pos` past it. A
// malformed sequence counts as its first byte alone, read as U+FFFD, so
// callers that copy the bytes they stepped over lose nothing.
char32_t next_code_point(std::string_view text, size_t& pos);

}  // namespace tavelin::util
