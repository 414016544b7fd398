// Token streams as one line of Rust text, for messages and assertions.
//
// The form lexes back to the same tokens, spacing included, as long as each
// Joint punct is followed by a punct (always so for lexed tokens; a Joint
// punct before anything else prints like an Alone one). Invisible groups
// print their contents only. It does not recurse: nesting depth costs
// nothing.
#pragma once

#include <string>

#include "syntax/token.h"

namespace tavelin::syntax {

// The text of one token: an identifier (with `r#` when raw), a punct's char,
// a literal's source; for a group its opening delimiter.
std::string token_text(const Token& token);

// Literals print their source text as it is, so a string written across lines
// keeps its line breaks in every form (tools/print/pretty.h has the others).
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

}  // namespace tavelin::syntax
