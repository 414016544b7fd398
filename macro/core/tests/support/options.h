// Reading options records from Rust source in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "options/parse_attribute.h"
#include "support/declared.h"
#include "support/panic_message.h"

namespace tavelin::testing {

// The rendered errors of reading `src` with `Options::new_`, or {"ok"}; a
// panic gives {"panic: <message>"}.
template <class Options>
Lines option_errors(std::string_view src) {
  Declared d(src);
  if (!d.ok()) return {"<does not parse>"};
  Lines lines;
  std::string panic = panic_message([&] {
    auto read = Options::new_(d.decl());
    if (read.ok()) {
      lines = {"ok"};
    } else {
      lines = d.errors(read.take_error());
    }
  });
  if (panic != "<no panic>") return {"panic: " + panic};
  return lines;
}

// Applies the declaration's first attribute (a `tavelin` list) to `record`,
// which keeps whatever its items set even when some fail; the rendered errors.
template <class R>
Lines apply_first_attribute(const Declared& d, R& record) {
  auto applied = options::parse_attr(d.decl().attrs.at(0), record);
  if (applied.ok()) return {};
  return d.errors(applied.take_error());
}

}  // namespace tavelin::testing
