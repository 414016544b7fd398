/*
 * Writes punctuation, keywords and delimiters back to a token stream with the spans a node kept,
 * and finds the range a stream covers.
 */
#include "syntax/node.h"

namespace tavelin::syntax {

void print_punct(TokenStream& out, char c, const Tok& tok) { out.push_punct(c, tok.spacing, tok.span); }

void print_op_at(TokenStream& out, std::string_view op, Span span) { out.push_op(op, span); }

void print_keyword(TokenStream& out, const char* keyword, Span span) { out.push_ident(keyword, span); }

size_t open_delim(TokenStream& out, const Delim& delim) {
  return out.open_group(delim.delimiter, delim.span, delim.close);
}

SpanRange stream_span(const TokenStream& tokens) {
  Cursor c = tokens.cursor();
  if (c.eof()) return SpanRange::call_site();
  Span first = c.span();
  Span last = first;
  // A stream of one token returns its span as both ends.
  for (; !c.eof(); c = c.next()) last = c.span();
  return SpanRange(first, last);
}

}  // namespace tavelin::syntax
