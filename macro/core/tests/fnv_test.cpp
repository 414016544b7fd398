#include "text/fnv.h"

#include <gtest/gtest.h>

namespace tavelin::util {
namespace {

TEST(Fnv1a64, PublishedVectors) {
  struct Case {
    const char* input;
    uint64_t hash;
  };
  const Case cases[] = {
      {"", 0xcbf29ce484222325ull},
      {"a", 0xaf63dc4c8601ec8cull},
      {"foobar", 0x85944171f73967e8ull},
  };
  for (const auto& c : cases) EXPECT_EQ(fnv1a64(c.input), c.hash) << c.input;
}

TEST(Fnv1a64, HashesBytesNotCharacters) {
  // A byte above 0x7f must not be sign-extended before the xor.
  uint64_t expected = (kFnvOffsetBasis ^ 0xffu) * kFnvPrime;
  EXPECT_EQ(fnv1a64("\xff"), expected);
}

}  // namespace
}  // namespace tavelin::util
