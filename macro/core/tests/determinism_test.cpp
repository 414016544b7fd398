// The same input gives the same output bytes: call after call in one process,
// whatever the heap looks like, and run after run of the process (other
// addresses, so nothing may depend on where things were allocated).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/entry_inputs.h"

namespace tavelin::testing {
namespace {

// FNV-1a over every answer, status and length included.
std::string digest(const std::vector<EntryInput>& inputs) {
  uint64_t h = 0xcbf29ce484222325u;
  auto mix = [&](uint8_t b) { h = (h ^ b) * 0x100000001b3u; };
  for (const auto& in : inputs) {
    EntryAnswer a = call_entry(in);
    mix(static_cast<uint8_t>(a.status));
    for (int s = 0; s < 64; s += 8) mix(static_cast<uint8_t>(a.bytes.size() >> s));
    for (uint8_t b : a.bytes) mix(b);
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

TEST(Determinism, SameBytesCallAfterCall) {
  const std::vector<EntryInput> inputs = entry_inputs();
  std::vector<EntryAnswer> first;
  for (const auto& in : inputs) first.push_back(call_entry(in));
  // Calls again in reverse order with live allocations of odd sizes in
  // between, so the heap hands out other addresses.
  std::vector<std::unique_ptr<char[]>> ballast;
  for (size_t round = 0; round < 2; ++round) {
    for (size_t i = inputs.size(); i-- > 0;) {
      ballast.emplace_back(new char[1 + (i * 7919 + round * 104729) % 4099]);
      EXPECT_EQ(call_entry(inputs[i]), first[i]) << inputs[i].name << ", round " << round;
    }
  }
}

constexpr const char* kChild = "TAVELIN_DETERMINISM_CHILD";

TEST(Determinism, SameBytesRunAfterRun) {
  const std::vector<EntryInput> inputs = entry_inputs();
  if (std::getenv(kChild)) {
    std::printf("digest %s\n", digest(inputs).c_str());
    return;
  }
#ifndef __linux__
  GTEST_SKIP() << "finds its own executable through /proc/self/exe";
#else
  const std::string own = digest(inputs);
  // Resolved here: in the shell, /proc/self would be the shell.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kChild) + "=1 '" + self +
                              "' --gtest_filter=Determinism.SameBytesRunAfterRun 2>&1";
  for (int run = 0; run < 2; ++run) {
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    ASSERT_EQ(pclose(p), 0) << output;
    EXPECT_NE(output.find("digest " + own + "\n"), std::string::npos) << "this run: " << own << "\n" << output;
  }
#endif
}

}  // namespace
}  // namespace tavelin::testing
