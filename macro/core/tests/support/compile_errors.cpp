#include "support/compile_errors.h"

#include "syntax/chars.h"

#include <optional>

namespace tavelin::testing {

using syntax::Span;
using syntax::Token;
using syntax::TokenKind;

namespace {

std::string one_span(Span s) { return s.is_call_site() ? "site" : std::to_string(s.index); }

// The value of a plain string literal, or nothing for any other literal.
std::optional<std::string> string_value(const std::string& source) {
  if (source.size() < 2 || source.front() != '"' || source.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < source.size(); ++i) {
    char c = source[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i + 1 >= source.size()) return std::nullopt;
    switch (source[i]) {
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case 'x': {
        if (i + 3 >= source.size()) return std::nullopt;
        out += static_cast<char>(std::stoi(source.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      }
      case 'u': {
        size_t close = source.find('}', i);
        if (source[i + 1] != '{' || close == std::string::npos) return std::nullopt;
        syntax::append_utf8(out, static_cast<char32_t>(std::stoul(source.substr(i + 2, close - i - 2), nullptr, 16)));
        i = close;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

bool is_punct(const Token& t, char c) { return t.kind == TokenKind::Punct && t.ch == c; }
bool is_ident(const Token& t, const char* text) {
  return t.kind == TokenKind::Ident && !t.raw && t.text == text;
}

}  // namespace

std::string span_text(syntax::SpanRange span) {
  if (span.first == span.last) return one_span(span.first);
  return one_span(span.first) + ".." + one_span(span.last);
}

std::vector<std::string> compile_errors(const syntax::TokenStream& tokens) {
  return compile_errors(tokens, [](syntax::SpanRange span) { return span_text(span); });
}

std::vector<std::string> compile_errors(const syntax::TokenStream& tokens,
                                        const std::function<std::string(syntax::SpanRange)>& show) {
  std::vector<std::string> out;
  std::span<const Token> t = tokens.tokens();
  constexpr size_t kLen = 9;  // : : core : : compile_error ! { "..." }
  for (size_t i = 0; i < t.size(); i += kLen) {
    const std::string malformed = "malformed at token " + std::to_string(i);
    if (i + kLen > t.size()) {
      out.push_back(malformed);
      break;
    }
    const Token* p = &t[i];
    const bool shape = is_punct(p[0], ':') && p[0].spacing == syntax::Spacing::Joint && is_punct(p[1], ':') &&
                       is_ident(p[2], "core") && is_punct(p[3], ':') &&
                       p[3].spacing == syntax::Spacing::Joint && is_punct(p[4], ':') &&
                       is_ident(p[5], "compile_error") && is_punct(p[6], '!') &&
                       p[7].kind == TokenKind::Group && p[7].delimiter == syntax::Delimiter::Brace &&
                       p[7].len == 1 && p[8].kind == TokenKind::Literal;
    if (!shape) {
      out.push_back(malformed);
      break;
    }
    const Span first = p[0].span;
    const Span last = p[7].span;
    bool spans = p[8].span == last;
    for (size_t k = 1; k < 7; ++k) spans = spans && p[k].span == first;
    const std::optional<std::string> message = string_value(p[8].text.str());
    if (!spans || !message) {
      out.push_back(malformed);
      break;
    }
    out.push_back(show(syntax::SpanRange(first, last)) + ": " + *message);
  }
  return out;
}

}  // namespace tavelin::testing
