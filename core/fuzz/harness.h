// Shared by the fuzz harnesses: a broken invariant must crash, so that
// libFuzzer records the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, ...)                                             \
  do {                                                                    \
    if (!(cond)) {                                                        \
      std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, \
                   __LINE__, #cond);                                      \
      std::fprintf(stderr, "" __VA_ARGS__);                               \
      std::fputc('\n', stderr);                                           \
      std::abort();                                                       \
    }                                                                     \
  } while (0)
