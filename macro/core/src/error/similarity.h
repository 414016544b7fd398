// String similarity for "did you mean" suggestions: Jaro and Jaro-Winkler over
// Unicode scalar values. The support crate computes the same figures, so the
// arithmetic is done in the order written in similarity.cpp and must stay so.
#pragma once

#include <string_view>

namespace tavelin::error {

// Jaro similarity in [0, 1]; both texts empty score 1, exactly one empty 0.
// Invalid UTF-8 bytes count as one U+FFFD each.
double jaro(std::string_view a, std::string_view b);

// Jaro-Winkler: above a Jaro score of 0.7, a common prefix of up to four
// characters raises the score towards 1.
double jaro_winkler(std::string_view a, std::string_view b);

}  // namespace tavelin::error
