// Inputs for tests of the C entry as a whole: encoded declarations of many
// shapes for every derive, and malformed buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavelin::testing {

struct EntryInput {
  std::string name;  // says what the input is, for failure messages
  int kind;
  std::vector<uint8_t> bytes;
};

struct EntryAnswer {
  int status;
  std::vector<uint8_t> bytes;
  friend bool operator==(const EntryAnswer&, const EntryAnswer&) = default;
};

std::vector<EntryInput> entry_inputs();

// One call of `tavelin_derive`; the answer is copied and its buffer freed.
EntryAnswer call_entry(const EntryInput& input);

}  // namespace tavelin::testing
