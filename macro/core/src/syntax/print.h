// Token streams as Rust text.
//
// Every form lexes back to the same tokens, spacing included, as long as each
// Joint punct is followed by a punct (always so for lexed tokens; a Joint
// punct before anything else prints like an Alone one). Invisible groups
// print their contents only. None of them recurses: nesting depth costs
// nothing.
#pragma once

#include <iosfwd>
#include <string>

#include "syntax/token.h"

namespace tavelin::syntax {

// The text of one token: an identifier (with `r#` when raw), a punct's char,
// a literal's source; for a group its opening delimiter.
std::string token_text(const Token& token);

// Literals print their source text as it is, so a string written across lines
// keeps its line breaks in every form.
//
// One line, for assertions and tool output. Token trees are separated by one
// space, except:
// - nothing follows a Joint punct (`::`, `=>`, `'a`), unless the pair would
//   open a comment (`/` before `/` or `*`);
// - parentheses and brackets hug their contents: `(a , b)`, `[doc = "x"]`;
// - braces pad non-empty contents: `{ a : T }`; empty groups are `()` `[]` `{}`.
// So `struct S<T> { a: T }` prints `struct S < T > { a : T }`, `::core::x!{}`
// prints `:: core :: x ! {}`, and `Vec<T>, u8` prints `Vec < T >, u8`
// (the `>` there is Joint, as the compiler lexes it).
std::string compact(Cursor trees);
std::string compact(const TokenStream& stream);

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
