/*
 * Works out what a literal token means: its kind, its value with escapes resolved, its suffix and,
 * for numbers, its base. `Lit::from_token` hands the token's text to `LiteralReader`, which picks
 * a reading by the first one or two bytes. The kind is stored only after a reading's checks pass,
 * so a text that fails one keeps the kind it came with. `Lit::negated` joins a minus and a number
 * and takes the same route, while `Lit::new_str` goes the other way and builds the token from the
 * value.
 */
#include "syntax/literal.h"

#include "syntax/chars.h"

namespace tavelin::syntax {

namespace {

enum class Mode { Str, ByteStr, CStr, Char, Byte };

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool bytes_mode(Mode m) { return m == Mode::ByteStr || m == Mode::Byte; }
// True for the single-quoted forms, where a line end, a tab or a `'` must be escaped.
bool quoted_mode(Mode m) { return m == Mode::Char || m == Mode::Byte; }

// Unescapes the body of a quoted literal (between its quotes) into `out`:
// UTF-8 text for Str and Char, bytes for the others. False when the body is
// not valid for the mode.
bool unescape(std::string_view body, Mode mode, std::string& out) {
  for (size_t i = 0; i < body.size();) {
    char32_t c;
    size_t n = decode_utf8(body, i, c);
    if (n == 0) return false;
    if (c != '\\') {
      i += n;
      // The lexer has already turned CRLF into LF, so a CR met here is a bare one.
      if (c == '\r') return false;
      if (quoted_mode(mode) && (c == '\n' || c == '\t' || c == '\'')) return false;
      if (bytes_mode(mode) && c >= 0x80) return false;
      if (mode == Mode::CStr && c == 0) return false;
      append_utf8(out, c);
      continue;
    }
    if (i + 1 >= body.size()) return false;
    char e = body[i + 1];
    i += 2;
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '\'': out += '\''; break;
      case '"': out += '"'; break;
      case '0':
        if (mode == Mode::CStr) return false;
        out += '\0';
        break;
      case 'x': {
        if (i + 2 > body.size()) return false;
        int hi = hex_value(body[i]);
        int lo = hex_value(body[i + 1]);
        if (hi < 0 || lo < 0) return false;
        int v = hi * 16 + lo;
        i += 2;
        // In text, `\x` stops at 7F, where byte and character are the same. The byte and C forms
        // go up to FF and append the raw byte, so their value need not be UTF-8.
        if ((mode == Mode::Str || mode == Mode::Char) && v > 0x7F) return false;
        if (mode == Mode::CStr && v == 0) return false;
        out += static_cast<char>(v);
        break;
      }
      case 'u': {
        if (bytes_mode(mode)) return false;
        if (i >= body.size() || body[i] != '{') return false;
        ++i;
        char32_t v = 0;
        int count = 0;
        bool closed = false;
        for (; i < body.size(); ++i) {
          char d = body[i];
          if (d == '}') {
            closed = true;
            ++i;
            break;
          }
          if (d == '_') {
            if (count == 0) return false;
            continue;
          }
          int h = hex_value(d);
          if (h < 0 || ++count > 6) return false;
          v = v * 16 + static_cast<char32_t>(h);
        }
        if (!closed || count == 0) return false;
        // Surrogates and values past the last code point are not characters.
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        if (mode == Mode::CStr && v == 0) return false;
        append_utf8(out, v);
        break;
      }
      case '\n':
        if (quoted_mode(mode)) return false;
        // A backslash at a line end joins the lines: the line break and all blanks and line ends
        // after it add nothing to the value.
        while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' || body[i] == '\r')) {
          ++i;
        }
        break;
      default: return false;
    }
  }
  return true;
}

bool is_suffix(std::string_view s) { return s.empty() || is_ident_text(s); }

}  // namespace

// Reads a literal token's text into a Lit; leaves it Verbatim when the text is
// not one valid literal.
class LiteralReader {
 public:
  static void read(Lit& lit) {
    std::string_view text = lit.token_.text;
    if (text.empty()) return;
    char c = text[0];
    if (c == '"') {
      quoted(lit, text, 0, Mode::Str, LitKind::Str);
    } else if (c == '\'') {
      quoted(lit, text, 0, Mode::Char, LitKind::Char);
    } else if (c == 'r') {
      raw(lit, text, 1, Mode::Str, LitKind::Str);
    } else if (c == 'b' || c == 'c') {
      bool byte = c == 'b';
      char n = text.size() > 1 ? text[1] : 0;
      if (n == 'r') {
        raw(lit, text, 2, byte ? Mode::ByteStr : Mode::CStr, byte ? LitKind::ByteStr : LitKind::CStr);
      } else if (n == '"') {
        quoted(lit, text, 1, byte ? Mode::ByteStr : Mode::CStr, byte ? LitKind::ByteStr : LitKind::CStr);
      } else if (n == '\'' && byte) {
        quoted(lit, text, 1, Mode::Byte, LitKind::Byte);
      }
    } else if (is_digit(c) || (c == '-' && text.size() > 1 && is_digit(text[1]))) {
      number(lit, text);
    }
  }

 private:
  // Called last in each reading, since it is what turns a Verbatim literal into one of a known
  // kind.
  static void set(Lit& lit, LitKind kind, std::string value, std::string_view suffix) {
    lit.kind_ = kind;
    lit.value_ = std::move(value);
    lit.suffix_ = std::string(suffix);
  }

  // `text[open]` is the opening quote.
  static void quoted(Lit& lit, std::string_view text, size_t open, Mode mode, LitKind kind) {
    char quote = text[open];
    size_t close = std::string_view::npos;
    for (size_t i = open + 1; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == quote) {
        close = i;
        break;
      }
    }
    if (close == std::string_view::npos) return;
    std::string_view suffix = text.substr(close + 1);
    // Whatever follows the closing quote has to be a suffix as a whole, or the text is not one
    // literal.
    if (!is_suffix(suffix)) return;
    std::string value;
    if (!unescape(text.substr(open + 1, close - open - 1), mode, value)) return;
    if (quoted_mode(mode)) {
      char32_t ch;
      size_t n = decode_utf8(value, 0, ch);
      // The value must be exactly one character. `'ab'` decodes one byte of two and stays
      // Verbatim, as does the empty `''`.
      if (value.empty() || n != value.size()) {
        // The byte mode holds raw bytes: one byte is one value.
        if (!(mode == Mode::Byte && value.size() == 1)) return;
        // `b'\xFF'` comes here: its value is the lone byte FF, which is not UTF-8 but is a valid
        // byte, so `ch` becomes 255.
        ch = static_cast<unsigned char>(value[0]);
      }
      lit.char_ = ch;
      set(lit, kind, "", suffix);
      return;
    }
    set(lit, kind, std::move(value), suffix);
  }

  // `text[hashes_at]` is the first `#` or the opening quote.
  static void raw(Lit& lit, std::string_view text, size_t hashes_at, Mode mode, LitKind kind) {
    size_t i = hashes_at;
    while (i < text.size() && text[i] == '#') ++i;
    size_t hashes = i - hashes_at;
    if (i >= text.size() || text[i] != '"') return;
    size_t body = i + 1;
    // `"` and the hashes. Built in place: GCC 12 at -O2 reports a false
    // overlap (-Wrestrict) for `"\"" + std::string(hashes, '#')`.
    std::string closing(hashes + 1, '#');
    closing[0] = '"';
    // For `r#"a"b"#` the closing text is `"#`. The quote at index 4 is followed by `b`, so the
    // match is at 6 and the value is `a"b`.
    size_t close = text.find(closing, body);
    if (close == std::string_view::npos) return;
    std::string_view suffix = text.substr(close + closing.size());
    if (!is_suffix(suffix)) return;
    std::string_view value = text.substr(body, close - body);
    for (size_t k = 0; k < value.size(); ++k) {
      unsigned char b = static_cast<unsigned char>(value[k]);
      if (b == '\r') return;
      if (mode == Mode::ByteStr && b >= 0x80) return;
      if (mode == Mode::CStr && b == 0) return;
    }
    // The loop looked at bytes singly; this checks that those above 0x7F form whole characters.
    if (!is_valid_utf8(value)) return;
    lit.raw_ = true;
    set(lit, kind, std::string(value), suffix);
  }

  static void number(Lit& lit, std::string_view text) {
    size_t i = 0;
    // Collects the number without prefix and underscores but with its sign: `-0x1_F` gives `-1F`
    // with base 16.
    std::string digits;
    if (text[0] == '-') {
      digits += '-';
      ++i;
    }
    int base = 10;
    if (text.size() >= i + 2 && text[i] == '0') {
      char p = text[i + 1];
      base = p == 'b' ? 2 : p == 'o' ? 8 : p == 'x' ? 16 : 10;
      if (base != 10) i += 2;
    }
    auto digit_ok = [&](char c) {
      if (base == 16) return hex_value(c) >= 0;
      return is_digit(c) && c - '0' < base;
    };
    size_t count = 0;
    for (; i < text.size(); ++i) {
      char c = text[i];
      if (c == '_') continue;
      if (base == 16 ? hex_value(c) < 0 : !is_digit(c)) break;
      // A decimal digit too large for the base spoils the literal instead of starting a suffix, so
      // `0b12` stays Verbatim.
      if (!digit_ok(c)) return;
      digits += c;
      ++count;
    }
    if (count == 0) return;
    bool is_float = false;
    if (base == 10 && i < text.size() && text[i] == '.') {
      // `1.` alone, or a fraction; `1.x` and `1..` are not one literal.
      if (i + 1 < text.size() && !is_digit(text[i + 1])) return;
      is_float = true;
      digits += '.';
      ++i;
      for (; i < text.size() && (is_digit(text[i]) || text[i] == '_'); ++i) {
        if (text[i] != '_') digits += text[i];
      }
    }
    // In a decimal number an `e` here means an exponent, never a suffix, so `1em` has no exponent
    // digits and stays Verbatim.
    if (base == 10 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      is_float = true;
      digits += text[i++];
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
      size_t exp_digits = 0;
      for (; i < text.size() && (is_digit(text[i]) || text[i] == '_'); ++i) {
        if (text[i] != '_') {
          digits += text[i];
          ++exp_digits;
        }
      }
      if (exp_digits == 0) return;
    }
    std::string_view suffix = text.substr(i);
    if (!is_suffix(suffix)) return;
    // An `f` with digits after it makes a float even without a dot, as in `1f32`. In `0x1f32`
    // those characters were read as hex digits, so the suffix is empty and the kind is Int.
    bool float_suffix = suffix.size() > 1 && suffix[0] == 'f' &&
                        suffix.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (float_suffix) {
      if (base != 10) return;
      is_float = true;
    }
    lit.base_ = base;
    set(lit, is_float ? LitKind::Float : LitKind::Int, std::move(digits), suffix);
  }
};

std::optional<Lit> Lit::from_token(const Token& token) {
  Lit lit;
  lit.token_ = token;
  if (token.kind == TokenKind::Ident) {
    // `r#true` is an identifier, not a boolean.
    if (token.raw || (token.text != "true" && token.text != "false")) return std::nullopt;
    lit.kind_ = LitKind::Bool;
    lit.bool_ = token.text == "true";
    return lit;
  }
  if (token.kind != TokenKind::Literal) return std::nullopt;
  // A literal token gives a Lit even when its text cannot be read; nullopt is for tokens that are
  // not literals.
  LiteralReader::read(lit);
  return lit;
}

std::optional<Lit> Lit::negated(const Token& minus, const Token& number) {
  // A number that already carries a minus is refused, so no text with two signs is built.
  if (minus.kind != TokenKind::Punct || minus.ch != '-' || number.kind != TokenKind::Literal ||
      number.text.view().starts_with('-')) {
    return std::nullopt;
  }
  std::string source = "-";
  source.append(number.text.view());
  std::optional<Lit> lit = from_token(Token::literal(TokenText(source), number.span));
  // The joined text of `-` and `"a"` starts no number, so it stays Verbatim and is turned away
  // here.
  if (!lit || (lit->kind_ != LitKind::Int && lit->kind_ != LitKind::Float)) return std::nullopt;
  lit->minus_ = minus.span.location();
  return lit;
}

Lit Lit::new_str(std::string_view value, Span span) {
  Lit lit;
  // Kind and value are set directly, without a pass through `LiteralReader`, so the source text
  // must stand for the same value.
  lit.token_ = Token::literal(string_literal_source(value), span);
  lit.kind_ = LitKind::Str;
  lit.value_ = std::string(value);
  return lit;
}

const char* Lit::kind_name() const {
  // Indexed by the numeric value of `LitKind`, so the entries of kinds.def must be in the order of
  // that enum.
  static constexpr const char* kNames[] = {
#define TAVELIN_LIT_KIND(kind, name) name,
#include "syntax/kinds.def"
  };
  return kNames[static_cast<size_t>(kind_)];
}

std::optional<LitStr> Lit::as_str() const { return LitStr::from(*this); }

LitStr::LitStr(std::string_view value, Span span) : lit_(Lit::new_str(value, span)) {}

std::optional<LitStr> LitStr::from(const Lit& lit) {
  // Keeps the rule that a LitStr made from a Lit holds a string.
  if (lit.kind() != LitKind::Str) return std::nullopt;
  return LitStr(lit);
}

// The text lexed is the unescaped value, whose offsets need not match the source, so each token
// gets the literal's own span.
Lexed LitStr::lex_value() const { return lex_at(value(), token().span); }

}  // namespace tavelin::syntax
