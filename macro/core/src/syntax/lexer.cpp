/*
 * Turns UTF-8 source text into a token stream in one left-to-right pass. `run` first checks the
 * size and the encoding, then `lex_all` alternates between skipping trivia and lexing one token at
 * `pos_`. A scanner that succeeds moves `pos_` past what it read; one that fails records the error
 * through `fail` and returns false, which ends the pass. Open delimiters wait on a stack until
 * their closer arrives. Spans are indices into a table that grows as tokens are made, unless the
 * caller gave one fixed span, in which case the table stays empty.
 */
#include "syntax/lexer.h"

#include <string>

#include "syntax/chars.h"

namespace tavelin::syntax {

bool is_punct_char(char c) {
  switch (c) {
#define TAVELIN_PUNCT(ch) case ch:
#include "syntax/punct.def"
    return true;
    default: return false;
  }
}

const SourceSpan* Lexed::find(Span s) const {
  s = s.location();
  if (s.is_call_site() || s.index >= spans.size()) return nullptr;
  return &spans[s.index];
}

namespace {

// Lies above 0x10FFFF, the last Unicode code point, so no decoded character equals it and the
// digit tests below are false for it.
constexpr char32_t kEof = 0xFFFFFFFF;
// Offsets and lengths are stored as uint32_t, and this limit stays 65536 below 2^32, so the casts
// in `make_span` lose nothing.
constexpr size_t kMaxSource = 0xFFFF0000u;

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char32_t c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The text as written, with the CR of every CRLF dropped, as the compiler
// reads source files.
std::string normalize_newlines(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

// How a message names a character: printable ASCII as itself, anything else
// escaped the way Rust's `char::escape_default` does.
std::string describe_char(char32_t c) {
  std::string out;
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return out;
  }
  switch (c) {
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    default: break;
  }
  static const char hex[] = "0123456789abcdef";
  out += "\\u{";
  bool started = false;
  for (int shift = 20; shift >= 0; shift -= 4) {
    unsigned d = (c >> shift) & 0xF;
    if (d != 0 || started || shift == 0) {
      out += hex[d];
      started = true;
    }
  }
  out += '}';
  return out;
}

class Lexer {
 public:
  Lexer(std::string_view src, std::optional<Span> fixed) : src_(src), fixed_(fixed) {}

  Lexed run() {
    if (src_.size() > kMaxSource) {
      fail(0, 0, "input too large");
    } else if (check_utf8()) {
      if (src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
      lex_all();
    }
    if (error_) {
      // Tokens made before the error are dropped, but `spans` is kept because the error's span is
      // an index into it.
      out_.tokens = TokenStream();
      out_.error = std::move(error_);
    }
    return std::move(out_);
  }

 private:
  // A group whose closer has not been seen. `handle` is what the token stream needs to close it,
  // and `span` names the table entry whose length `close_group` fills in.
  struct Open {
    size_t handle;
    Delimiter delimiter;
    size_t offset;
    Span span;
  };

  // ---- positions and spans

  char32_t peek_at(size_t i) const {
    char32_t c;
    return decode_utf8(src_, i, c) ? c : kEof;
  }
  size_t width_at(size_t i) const {
    char32_t c;
    return decode_utf8(src_, i, c);
  }
  char32_t peek() const { return peek_at(pos_); }
  char byte_at(size_t i) const { return i < src_.size() ? src_[i] : '\0'; }

  void locate(size_t offset, uint32_t& line, uint32_t& column) {
    // The last position is remembered, so requests in rising order walk the text once in total. A
    // request further back starts again from the first byte.
    if (offset < loc_pos_) loc_pos_ = 0, loc_line_ = 1, loc_col_ = 1;
    for (; loc_pos_ < offset; ++loc_pos_) {
      unsigned char b = static_cast<unsigned char>(src_[loc_pos_]);
      if (b == '\n') {
        ++loc_line_;
        loc_col_ = 1;
      } else if ((b & 0xC0) != 0x80) {
        // Bytes of the form 10xxxxxx continue a character and add no column: in `é=` the `=` has
        // column 2, not 3.
        ++loc_col_;
      }
    }
    line = loc_line_;
    column = loc_col_;
  }

  // Adds an entry per call, even for a range already seen, so tokens meant to share a span must
  // share one result. With a fixed span nothing is added, and code that indexes `out_.spans` has
  // to test `fixed_` first.
  Span make_span(size_t start, size_t end) {
    if (fixed_) return *fixed_;
    SourceSpan s;
    locate(start, s.line, s.column);
    s.offset = static_cast<uint32_t>(start);
    s.length = static_cast<uint32_t>(end - start);
    out_.spans.push_back(s);
    return Span::at(static_cast<uint32_t>(out_.spans.size() - 1));
  }

  // A view, so that a failure with a literal message builds no string where
  // it is written; out of line, so that none of the twenty-six failures
  // carries the error's construction with it.
  [[gnu::noinline, gnu::cold]] bool fail(size_t start, size_t end, std::string_view message) {
    error_.emplace(SpanRange(make_span(start, end)), std::string(message));
    return false;
  }

  // Runs before any scanning because the scanners advance by `width_at`, which is 0 for a
  // malformed sequence and would leave a loop standing still.
  bool check_utf8() {
    for (size_t i = 0; i < src_.size();) {
      size_t n = width_at(i);
      if (n == 0) return fail(i, i + 1, "invalid UTF-8 in source");
      i += n;
    }
    return true;
  }

  // ---- the main loop

  bool lex_all() {
    for (;;) {
      if (!skip_trivia()) return false;
      if (pos_ >= src_.size()) break;
      if (!lex_token()) return false;
    }
    if (!stack_.empty()) {
      const Open& open = stack_.back();
      if (fixed_) return fail(0, 0, "unclosed delimiter");
      // The new entry takes over the line, column and offset of the innermost open group and
      // covers just its opening delimiter. It is a copy because `push_back` may move the table's
      // storage.
      SourceSpan s = out_.spans[open.span.index];
      s.length = 1;
      out_.spans.push_back(s);
      error_.emplace(SpanRange(Span::at(static_cast<uint32_t>(out_.spans.size() - 1))), "unclosed delimiter");
      return false;
    }
    return true;
  }

  // Skips whitespace and plain comments; stops before a doc comment.
  bool skip_trivia() {
    while (pos_ < src_.size()) {
      char32_t c = peek();
      if (is_rust_whitespace(c)) {
        pos_ += width_at(pos_);
        continue;
      }
      if (c != '/') return true;
      char n = byte_at(pos_ + 1);
      if (n == '/') {
        char d = byte_at(pos_ + 2);
        // `//!` and exactly three slashes begin a doc comment; `////` is a plain one. The loop
        // below stops at the LF, which the next round skips as whitespace.
        if (d == '!' || (d == '/' && byte_at(pos_ + 3) != '/')) return true;
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
        continue;
      }
      if (n == '*') {
        if (is_block_doc(pos_)) return true;
        size_t start = pos_;
        if (!skip_block_comment()) return fail(start, start + 2, "unterminated block comment");
        continue;
      }
      return true;
    }
    return true;
  }

  bool is_block_doc(size_t at) const {
    char d = byte_at(at + 2);
    if (d == '!') return true;
    if (d != '*') return false;
    char e = byte_at(at + 3);
    return at + 3 < src_.size() && e != '*' && e != '/';
  }

  // From `/*` to past the matching `*/`, counting nested comments.
  bool skip_block_comment() {
    pos_ += 2;
    size_t depth = 1;
    while (pos_ < src_.size()) {
      if (src_[pos_] == '/' && byte_at(pos_ + 1) == '*') {
        ++depth;
        pos_ += 2;
      } else if (src_[pos_] == '*' && byte_at(pos_ + 1) == '/') {
        pos_ += 2;
        if (--depth == 0) return true;
      } else {
        ++pos_;
      }
    }
    return false;
  }

  bool lex_token() {
    size_t start = pos_;
    char32_t c = peek();
    switch (c) {
      case '(':
      case '[':
      case '{': return open_group(c == '(' ? Delimiter::Parenthesis : c == '[' ? Delimiter::Bracket : Delimiter::Brace);
      case ')': return close_group(Delimiter::Parenthesis);
      case ']': return close_group(Delimiter::Bracket);
      case '}': return close_group(Delimiter::Brace);
      case '\'': return lifetime_or_char();
      case '"': return quoted(start, "unterminated double quote string");
      default: break;
    }
    // `skip_trivia` has passed the plain comments, so a comment opener seen here begins a doc
    // comment.
    if (c == '/' && (byte_at(pos_ + 1) == '/' || byte_at(pos_ + 1) == '*')) return doc_comment();
    if (is_digit(c)) return number();
    if (is_ident_start(c)) return ident_or_prefixed();
    // The ASCII test comes before the cast, which would cut U+012B down to 0x2B and take it for
    // `+`.
    if (c < 0x80 && c != '\'' && is_punct_char(static_cast<char>(c))) {
      // Consumed first because `punct_follows` looks at `pos_`.
      ++pos_;
      out_.tokens.push_punct(static_cast<char>(c), punct_follows() ? Spacing::Joint : Spacing::Alone,
                             make_span(start, pos_));
      return true;
    }
    return fail(start, start + width_at(start), concat({"unknown start of token: ", describe_char(c)}));
  }

  // Whether the token at `pos_` is a punct: another punct char that does not
  // begin a comment (a lifetime or char literal is not a punct).
  bool punct_follows() const {
    char n = byte_at(pos_);
    if (pos_ >= src_.size() || n == '\'' || !is_punct_char(n)) return false;
    if (n == '/' && (byte_at(pos_ + 1) == '/' || byte_at(pos_ + 1) == '*')) return false;
    return true;
  }

  // ---- groups

  bool open_group(Delimiter d) {
    size_t start = pos_++;
    Span span = make_span(start, pos_);  // length set when closed
    size_t handle = out_.tokens.open_group(d, span);
    stack_.push_back(Open{handle, d, start, span});
    return true;
  }

  bool close_group(Delimiter d) {
    size_t start = pos_++;
    std::string text = delimiter_close(d);
    if (stack_.empty()) return fail(start, pos_, concat({"unexpected closing delimiter: `", text, "`"}));
    Open open = stack_.back();
    if (open.delimiter != d) return fail(start, pos_, concat({"mismatched closing delimiter: `", text, "`"}));
    stack_.pop_back();
    // The token holds an index, so changing the entry now also serves the group already in the
    // stream. For `(a)` at offset 4, `pos_` is 7 and the length becomes 3.
    if (!fixed_) out_.spans[open.span.index].length = static_cast<uint32_t>(pos_ - open.offset);
    out_.tokens.close_group(open.handle, make_span(start, pos_));
    return true;
  }

  // ---- identifiers and prefixed literals

  void eat_ident_continue() {
    while (pos_ < src_.size() && is_ident_continue(peek())) pos_ += width_at(pos_);
  }

  // Reads the longest identifier, then lets the character right after it decide between raw
  // identifier, prefixed literal, unknown prefix and plain identifier.
  bool ident_or_prefixed() {
    size_t start = pos_;
    pos_ += width_at(pos_);
    eat_ident_continue();
    std::string_view text = src_.substr(start, pos_ - start);
    char32_t next = peek();
    // Tested before raw strings, which also begin with `r#`: `r#a` is an identifier, `r#"a"#` a
    // string.
    if (text == "r" && next == '#' && is_ident_start(peek_at(pos_ + 1))) {
      ++pos_;
      size_t name_start = pos_;
      pos_ += width_at(pos_);
      eat_ident_continue();
      std::string name(src_.substr(name_start, pos_ - name_start));
      if (!can_be_raw(name)) return fail(start, pos_, concat({"`", name, "` cannot be a raw identifier"}));
      out_.tokens.push_ident(std::move(name), make_span(start, pos_), true);
      return true;
    }
    if ((text == "r" || text == "br" || text == "cr") && (next == '"' || next == '#')) {
      return raw_string(start);
    }
    if (text == "b" && next == '\'') return char_like(start, "unterminated byte constant");
    if (text == "b" && next == '"') return quoted(start, "unterminated double quote byte string");
    if (text == "c" && next == '"') return quoted(start, "unterminated C string");
    // The known prefixes have left by now. What remains touches a `#` or a quote, so `foo"x"`
    // fails while `foo "x"` gives two tokens.
    if (next == '#' || next == '"' || next == '\'') {
      return fail(start, pos_, concat({"prefix `", text, "` is unknown"}));
    }
    out_.tokens.push_ident(TokenText(text), make_span(start, pos_));
    return true;
  }

  // ---- literals

  void eat_suffix() {
    if (pos_ < src_.size() && is_ident_start(peek())) {
      pos_ += width_at(pos_);
      eat_ident_continue();
    }
  }

  // The compiler refuses a CR that does not end a line inside a literal; kept,
  // it would turn into a line end when the literal is printed and lexed again.
  bool push_literal(size_t start) {
    // `pos_` must already be past the suffix. The span counts the bytes as written, so with a CRLF
    // inside it is longer than the token's text.
    std::string text = normalize_newlines(src_.substr(start, pos_ - start));
    if (text.find('\r') != std::string::npos) return fail(start, pos_, "bare CR not allowed in literal");
    out_.tokens.push_literal(std::move(text), make_span(start, pos_));
    return true;
  }

  // A `"`-quoted literal whose opening quote is at `pos_` (after any prefix).
  bool quoted(size_t start, const char* unterminated) {
    // The error span ends here, so an unterminated string marks its prefix and quote, not the rest
    // of the text.
    size_t open_end = pos_ + 1;
    for (size_t i = pos_ + 1; i < src_.size(); ++i) {
      // The byte after a backslash cannot close the literal: in `"a\"b"` the quote at index 3 is
      // stepped over and the one at 5 closes. Scanning bytes is enough because no byte of a
      // multi-byte UTF-8 character equals a quote or a backslash.
      if (src_[i] == '\\') {
        ++i;
      } else if (src_[i] == '"') {
        pos_ = i + 1;
        eat_suffix();
        return push_literal(start);
      }
    }
    return fail(start, open_end, unterminated);
  }

  // `r`, `br` or `cr` has been read; `pos_` is at the first `#` or the `"`.
  bool raw_string(size_t start) {
    size_t hashes = 0;
    while (byte_at(pos_) == '#' && pos_ < src_.size()) ++hashes, ++pos_;
    if (hashes > 255) {
      return fail(start, pos_, "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols");
    }
    if (pos_ >= src_.size()) return fail(start, pos_, "unterminated raw string");
    if (src_[pos_] != '"') {
      return fail(pos_, pos_ + width_at(pos_),
                  concat({"found invalid character; only `#` is allowed in raw string delimitation: ",
                          describe_char(peek())}));
    }
    size_t open_end = ++pos_;
    for (size_t i = pos_; i < src_.size(); ++i) {
      if (src_[i] != '"') continue;
      // A quote closes only when as many hashes follow as opened. In `r#"a"b"#` the quote after
      // `a` has none and is content. Hashes beyond the count are left for the next token.
      size_t k = 0;
      while (k < hashes && byte_at(i + 1 + k) == '#' && i + 1 + k < src_.size()) ++k;
      if (k == hashes) {
        pos_ = i + 1 + hashes;
        eat_suffix();
        return push_literal(start);
      }
    }
    return fail(start, open_end, "unterminated raw string");
  }

  // After a `'` at `pos_`: scans a quoted char body the way the compiler
  // does, stopping early at a line end or a `/` so that an unterminated one
  // does not swallow the rest of the line. True when a closing `'` was found.
  bool single_quoted() {
    size_t i = pos_ + 1;
    char32_t first = peek_at(i);
    // One character with a quote right after it is settled here, because the loop below would stop
    // at the `/` of `'/'` and take the middle quote of `'''` as the closer.
    if (first != '\\' && first != kEof && peek_at(i + width_at(i)) == '\'') {
      pos_ = i + width_at(i) + 1;
      return true;
    }
    while (i < src_.size()) {
      char c = src_[i];
      if (c == '\'') {
        pos_ = i + 1;
        return true;
      }
      if (c == '/') break;
      if (c == '\n' && byte_at(i + 1) != '\'') break;
      if (c == '\\') {
        // The escaped character is skipped whole, so the middle quote of `'\''` does not close.
        ++i;
        if (i < src_.size()) i += width_at(i);
        continue;
      }
      i += width_at(i);
    }
    return false;
  }

  bool char_like(size_t start, const char* unterminated) {
    size_t quote = pos_;
    if (!single_quoted()) return fail(start, quote + 1, unterminated);
    eat_suffix();
    return push_literal(start);
  }

  bool lifetime_or_char() {
    size_t start = pos_;
    char32_t first = peek_at(pos_ + 1);
    size_t first_width = first == kEof ? 0 : width_at(pos_ + 1);
    char32_t second = peek_at(pos_ + 1 + first_width);
    // `'a'` has a quote after its first character and is a char; `'a` and `'ab` go on as possible
    // lifetimes. A digit is let in as well so that `'1` gets its own message further down.
    bool can_be_lifetime = second != '\'' && (is_ident_start(first) || is_digit(first));
    if (!can_be_lifetime) return char_like(start, "unterminated character literal");

    // Comes before the prefix test further down, which would refuse the `#`.
    if (first == 'r' && second == '#' && is_ident_start(peek_at(pos_ + 3))) {
      pos_ += 3;
      size_t name_start = pos_;
      pos_ += width_at(pos_);
      eat_ident_continue();
      std::string name(src_.substr(name_start, pos_ - name_start));
      if (!can_be_raw(name)) return fail(start, pos_, concat({"`", name, "` cannot be a raw lifetime"}));
      out_.tokens.push_punct('\'', Spacing::Joint, make_span(start, start + 1));
      out_.tokens.push_ident(std::move(name), make_span(start + 1, pos_), true);
      return true;
    }

    bool starts_with_number = is_digit(first);
    pos_ += 1 + first_width;
    eat_ident_continue();
    if (byte_at(pos_) == '\'' && pos_ < src_.size()) {
      // Several characters between quotes: a char literal the compiler
      // rejects later; its value check is `Lit`'s.
      ++pos_;
      eat_suffix();
      return push_literal(start);
    }
    std::string name(src_.substr(start + 1, pos_ - start - 1));
    if (byte_at(pos_) == '#' && pos_ < src_.size() && !starts_with_number) {
      return fail(start, pos_, concat({"prefix `'", name, "` is unknown"}));
    }
    // Asked after the search for a closing quote, so `'12'` has already left as a literal and
    // `'12` fails.
    if (starts_with_number) return fail(start, pos_, "lifetimes cannot start with a number");
    out_.tokens.push_punct('\'', Spacing::Joint, make_span(start, start + 1));
    out_.tokens.push_ident(std::move(name), make_span(start + 1, pos_));
    return true;
  }

  // True when at least one real digit was read. Underscores are consumed but do not count, so
  // `0x_` has no digits.
  bool eat_digits(bool hex) {
    bool any = false;
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (c == '_') {
        ++pos_;
      } else if (hex ? is_hex_digit(static_cast<unsigned char>(c)) : is_digit(static_cast<unsigned char>(c))) {
        ++pos_;
        any = true;
      } else {
        break;
      }
    }
    return any;
  }

  bool eat_exponent() {
    if (byte_at(pos_) == '-' || byte_at(pos_) == '+') ++pos_;
    return eat_digits(false);
  }

  bool number() {
    size_t start = pos_;
    int base = 10;
    bool empty_int = false;
    bool is_float = false;
    bool empty_exponent = false;
    char first = src_[pos_++];
    bool done = false;
    if (first == '0') {
      char n = byte_at(pos_);
      if (n == 'b' || n == 'o') {
        base = n == 'b' ? 2 : 8;
        ++pos_;
        // Decimal digits are accepted here so that `0b12` stays one token and the loop at the end
        // can point to the `2`.
        empty_int = !eat_digits(false);
      } else if (n == 'x') {
        base = 16;
        ++pos_;
        empty_int = !eat_digits(true);
      } else if (is_digit(static_cast<unsigned char>(n)) || n == '_') {
        eat_digits(false);
      } else if (n != '.' && n != 'e' && n != 'E') {
        done = true;
      }
    } else {
      eat_digits(false);
    }
    // Marks where the digits stop, so that the check at the end does not read the `8` of `0b1u8`.
    size_t digits_end = pos_;
    if (!done && !empty_int) {
      char n = byte_at(pos_);
      // The dot belongs to the number unless another dot or an identifier follows: `1..2` is a
      // range and `1.abs()` a method call, but `1.` is a float.
      if (n == '.' && pos_ < src_.size() && byte_at(pos_ + 1) != '.' && !is_ident_start(peek_at(pos_ + 1))) {
        ++pos_;
        is_float = true;
        if (is_digit(static_cast<unsigned char>(byte_at(pos_))) && pos_ < src_.size()) {
          eat_digits(false);
          if (byte_at(pos_) == 'e' || byte_at(pos_) == 'E') {
            ++pos_;
            empty_exponent = !eat_exponent();
          }
        }
      } else if (n == 'e' || n == 'E') {
        ++pos_;
        // Not reached for `0x1e3`, where `e` is a digit. `0b1e3` does come here and is refused
        // below as a binary float.
        is_float = true;
        empty_exponent = !eat_exponent();
      }
    }
    // Read before the errors are reported, so that their spans cover the suffix too.
    eat_suffix();
    if (empty_int) return fail(start, pos_, "no valid digits found for number");
    if (empty_exponent) return fail(start, pos_, "expected at least one digit in exponent");
    if (is_float && base != 10) {
      const char* name = base == 2 ? "binary" : base == 8 ? "octal" : "hexadecimal";
      return fail(start, pos_, concat({name, " float literal is not supported"}));
    }
    if (base == 2 || base == 8) {
      for (size_t i = start + 2; i < digits_end; ++i) {
        char c = src_[i];
        if (c != '_' && c - '0' >= base) {
          return fail(i, i + 1, concat({"invalid digit for a base ", base == 2 ? "2" : "8", " literal"}));
        }
      }
    }
    return push_literal(start);
  }

  // ---- doc comments

  bool doc_comment() {
    size_t start = pos_;
    bool inner = byte_at(pos_ + 2) == '!';
    std::string_view body;
    size_t end;
    if (byte_at(pos_ + 1) == '/') {
      size_t line_end = src_.find('\n', pos_);
      if (line_end == std::string_view::npos) line_end = src_.size();
      end = line_end;
      if (end > start + 3 && src_[end - 1] == '\r') --end;
      body = src_.substr(start + 3, end - start - 3);
      pos_ = line_end;
    } else {
      if (!skip_block_comment()) {
        return fail(start, start + 3, "unterminated block doc-comment");
      }
      end = pos_;
      body = src_.substr(start + 3, end - start - 5);
    }
    std::string text = normalize_newlines(body);
    if (size_t cr = text.find('\r'); cr != std::string::npos) {
      return fail(start, end, "bare CR not allowed in doc-comment");
    }
    // The stream holds literals as source text, so the comment is put between quotes with its
    // characters escaped.
    std::string literal = "\"";
    for (size_t i = 0; i < text.size();) {
      char32_t c;
      size_t n = decode_utf8(text, i, c);
      append_escape_debug(literal, c);
      i += n;
    }
    literal += '"';

    Span span = make_span(start, end);
    TokenStream& t = out_.tokens;
    t.push_punct('#', Spacing::Alone, span);
    if (inner) t.push_punct('!', Spacing::Alone, span);
    size_t group = t.open_group(Delimiter::Bracket, span);
    t.push_ident("doc", span);
    t.push_punct('=', Spacing::Alone, span);
    t.push_literal(std::move(literal), span);
    t.close_group(group, span);
    return true;
  }

  std::string_view src_;
  std::optional<Span> fixed_;
  size_t pos_ = 0;
  Lexed out_;
  std::optional<SyntaxError> error_;
  std::vector<Open> stack_;
  // These three move together: line and column are those of the byte at `loc_pos_`.
  size_t loc_pos_ = 0;
  uint32_t loc_line_ = 1;
  uint32_t loc_col_ = 1;
};

}  // namespace

Lexed lex_text(std::string_view source, std::optional<Span> at) { return Lexer(source, at).run(); }

Lexed lex_at(std::string_view source, Span span) { return lex_text(source, span); }

}  // namespace tavelin::syntax
