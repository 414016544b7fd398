// Reads rendered compile errors back as text, so tests can assert what the
// compiler would show and where.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "syntax/token.h"

namespace tavelin::testing {

// "site", a span index such as "3", or "3..5" when first and last differ.
std::string span_text(syntax::SpanRange span);

// One "<span>: <message>" line per `::core::compile_error! { "message" }`
// invocation in `tokens`, in order. Tokens of any other shape, or spans that
// are not first on the leading tokens and last on the braces, give a line
// starting with "malformed".
std::vector<std::string> compile_errors(const syntax::TokenStream& tokens);

// The same, each line "<show(span)>: <message>".
std::vector<std::string> compile_errors(const syntax::TokenStream& tokens,
                                        const std::function<std::string(syntax::SpanRange)>& show);

}  // namespace tavelin::testing
