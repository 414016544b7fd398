// Shared by the fuzz harnesses: a broken invariant must crash, so that
// libFuzzer records the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "syntax/token.h"

#define FUZZ_CHECK(cond, ...)                                                             \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, "" __VA_ARGS__);                                               \
      std::fputc('\n', stderr);                                                           \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

#include <pthread.h>

#include <condition_variable>
#include <functional>
#include <mutex>

// Runs `f` on a thread with a stack of `bytes`, so that recursion the input
// drives without a bound overflows on inputs of a few kilobytes already. One
// thread serves every call (a thread per input would cost more than most
// inputs take); `bytes` is fixed by the first call.
inline void on_small_stack(size_t bytes, const std::function<void()>& f) {
  struct Worker {
    std::mutex m;
    std::condition_variable cv;
    const std::function<void()>* job = nullptr;
    bool done = false;

    explicit Worker(size_t stack) {
      pthread_attr_t attr;
      pthread_attr_init(&attr);
      pthread_attr_setstacksize(&attr, stack);
      pthread_t thread;
      auto loop = [](void* arg) -> void* {
        auto* w = static_cast<Worker*>(arg);
        for (;;) {
          std::unique_lock<std::mutex> lock(w->m);
          w->cv.wait(lock, [w] { return w->job != nullptr; });
          const std::function<void()>* job = w->job;
          lock.unlock();
          (*job)();
          lock.lock();
          w->job = nullptr;
          w->done = true;
          w->cv.notify_all();
        }
        return nullptr;
      };
      FUZZ_CHECK(pthread_create(&thread, &attr, loop, this) == 0);
      pthread_detach(thread);
      pthread_attr_destroy(&attr);
    }
  };
  static Worker* worker = new Worker(bytes);
  std::unique_lock<std::mutex> lock(worker->m);
  worker->done = false;
  worker->job = &f;
  worker->cv.notify_all();
  worker->cv.wait(lock, [] { return worker->done; });
}

// The same entries, spans included (a group's closing span too).
inline bool same_entries(const tavelin::syntax::TokenStream& a, const tavelin::syntax::TokenStream& b) {
  if (!same_tokens(a.cursor(), b.cursor())) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& x = a.tokens()[i];
    const auto& y = b.tokens()[i];
    if (x.span != y.span || (x.kind == tavelin::syntax::TokenKind::Group && x.close != y.close)) return false;
  }
  return true;
}
