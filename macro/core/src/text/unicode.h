// The little of Unicode that identifier case conversion needs.
#pragma once

namespace tavelin::util {

// The Unicode `Uppercase` property.
bool is_uppercase(char32_t c);

}  // namespace tavelin::util
