// The C entry called from many threads at once gives exactly the answers of
// serial calls: the compiler's parallel front end may run derives
// concurrently. scripts/test also runs this suite under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "support/entry_inputs.h"
#include "tavelin.h"

namespace tavelin::testing {
namespace {

TEST(Concurrency, EightThreadsGiveTheSerialAnswers) {
  const std::vector<EntryInput> inputs = entry_inputs();
  std::vector<EntryAnswer> serial;
  std::set<std::vector<uint8_t>> distinct;
  bool tokens = false, panics = false;
  for (const auto& in : inputs) {
    serial.push_back(call_entry(in));
    distinct.insert(serial.back().bytes);
    tokens |= serial.back().status == TAVELIN_TOKENS;
    panics |= serial.back().status == TAVELIN_PANIC;
  }
  // The inputs must tell answers apart, or a mix-up between threads would pass.
  ASSERT_TRUE(tokens && panics);
  ASSERT_GE(distinct.size(), 7u + 5u);

  constexpr size_t kThreads = 8, kCalls = 1000;
  std::atomic<size_t> waiting{kThreads};
  std::vector<std::vector<size_t>> wrong(kThreads);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Start together, so that the calls overlap.
      waiting.fetch_sub(1);
      while (waiting.load() != 0) std::this_thread::yield();
      for (size_t i = 0; i < kCalls; ++i) {
        // Each thread walks the inputs in its own order and stride.
        size_t k = (t * 131 + i * (2 * t + 1)) % inputs.size();
        if (call_entry(inputs[k]) != serial[k]) wrong[t].push_back(k);
      }
    });
  }
  for (auto& th : threads) th.join();
  for (size_t t = 0; t < kThreads; ++t) {
    for (size_t k : wrong[t]) ADD_FAILURE() << "thread " << t << ": another answer for " << inputs[k].name;
  }
}

}  // namespace
}  // namespace tavelin::testing
