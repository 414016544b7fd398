// Token streams as Rust text for people: the tool's output and the tests'
// expected text. Nothing the derives run needs these, so they are built into
// tavelin-expand and the test suites only, not into the engine users compile.
//
// `pretty` lexes back to the same tokens, spacing included, under the same
// terms as `compact` (syntax/print.h); `spaced` keeps the tokens, not their
// spacing. Neither recurses.
#pragma once

#include <iosfwd>
#include <string>

#include "syntax/token.h"

namespace tavelin::syntax {

// The canonical form of the shared test vectors: every token's text followed
// by one space, the last space dropped, a group written as its opening
// delimiter, its tokens and its closing delimiter, spacing ignored:
// `Vec < T >`, `: : a`, `( a , b )`.
std::string spaced(const TokenStream& stream);

// Readable multi-line Rust for generated code. A non-empty brace group opens
// an indented block (four spaces per level) that the closing brace ends on
// its own line; directly inside braces (or at top level) a `;`, an attribute
// at the start of a line and a closing brace end the line, and so does a `,`
// outside angle brackets directly inside braces. Within a line, spaces follow Rust style where the tokens allow it
// (`a.b()`, `&'a T`, `Vec<T>`, `::tavelin::Error`, `f(a, b)?;`). Ends with a
// line break unless empty.
std::string pretty(const TokenStream& stream);
// The same text written to `out` as it is made, a chunk at a time.
void pretty(const TokenStream& stream, std::ostream& out);

}  // namespace tavelin::syntax
