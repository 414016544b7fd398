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

#include <pthread.h>

#include <functional>

// Runs `f` on a thread with a stack of `bytes`, so that recursion the input
// drives without a bound overflows on inputs of a few kilobytes already.
inline void on_small_stack(size_t bytes, const std::function<void()>& f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  FUZZ_CHECK(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)) == 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}
