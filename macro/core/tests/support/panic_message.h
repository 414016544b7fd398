// The message of the `Panic` that `f` throws, or "<no panic>".
#pragma once

#include <string>
#include <utility>

#include "error/panic.h"

namespace tavelin::testing {

template <class F>
std::string panic_message(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const Panic& p) {
    return p.message();
  }
  return "<no panic>";
}

}  // namespace tavelin::testing
