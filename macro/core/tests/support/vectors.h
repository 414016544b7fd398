// Reader of testdata/from_meta.txt, the conversion vectors shared with the
// support crate's tests (tokens in it are written by `syntax::spaced`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "syntax/lexer.h"
#include "syntax/token.h"

namespace tavelin::testing {

struct ConversionVector {
  int line = 0;
  std::string type;
  std::string meta;
  bool ok = false;
  std::string value;    // ok: the canonical form of the converted value
  std::string message;  // err: the error's display text
  std::string span;     // err: the source text the span covers, or "-"
};

struct VectorFile {
  std::vector<ConversionVector> cases;
  std::vector<std::string> problems;  // malformed lines, as "line N: ..."
};

VectorFile parse_vectors(const std::string& contents);
// Reads TAVELIN_SOURCE_DIR/testdata/<name>.
std::string read_testdata(const std::string& name);

// The text of `src` from the start of the range's first span to the end of
// its last, "-" for the call site, "<bad span>" for a span not in the table.
std::string span_range_text(const syntax::Lexed& lexed, std::string_view src, syntax::SpanRange span);

// Rust's debug form of a string: quoted, with `"`, `\` and control
// characters escaped.
std::string rust_debug_string(const std::string& s);

}  // namespace tavelin::testing
