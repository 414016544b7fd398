#include "print/pretty.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "syntax/print.h"

namespace tavelin::syntax {

namespace {

const Token* group_end(const Token* p) { return p + 1 + p->len; }

bool opens_comment(char joint, const Token& next) {
  return joint == '/' && next.kind == TokenKind::Punct && (next.ch == '/' || next.ch == '*');
}

}  // namespace

std::string spaced(const TokenStream& stream) {
  std::string out;
  std::vector<std::pair<const Token*, Delimiter>> stack;
  auto piece = [&](std::string_view text) {
    if (text.empty()) return;
    out += text;
    out += ' ';
  };
  const auto& t = stream.tokens();
  const Token* end = t.data() + t.size();
  for (const Token* p = t.data();; ++p) {
    while (!stack.empty() && stack.back().first == p) {
      piece(delimiter_close(stack.back().second));
      stack.pop_back();
    }
    if (p == end) break;
    piece(token_text(*p));
    if (p->kind == TokenKind::Group) stack.emplace_back(group_end(p), p->delimiter);
  }
  if (!out.empty()) out.pop_back();
  return out;
}

namespace {

// What the printer needs to know of an identifier's text. Only the keywords
// it spaces as keywords count, not `is_keyword`, which also holds the
// reserved words.
enum class Word : uint8_t {
  Name,
  Keyword,
  Value,  // a keyword that starts a path or stands for a value
  Pub,
  Impl,
  For,
  Else,
};

// Asked of every identifier printed, so it looks only at the keywords with
// the identifier's first letter.
Word classify(std::string_view s) {
  using namespace std::string_view_literals;
  auto keyword = [](bool is) { return is ? Word::Keyword : Word::Name; };
  if (s.empty()) return Word::Name;
  switch (s[0]) {
    case 'a': return keyword(s == "as"sv || s == "async"sv || s == "await"sv);
    case 'b': return keyword(s == "break"sv);
    case 'c':
      if (s == "crate"sv) return Word::Value;
      return keyword(s == "const"sv || s == "continue"sv);
    case 'd': return keyword(s == "dyn"sv);
    case 'e':
      if (s == "else"sv) return Word::Else;
      return keyword(s == "enum"sv || s == "extern"sv);
    case 'f':
      if (s == "false"sv) return Word::Value;
      if (s == "for"sv) return Word::For;
      return keyword(s == "fn"sv);
    case 'i':
      if (s == "impl"sv) return Word::Impl;
      return keyword(s == "if"sv || s == "in"sv);
    case 'l': return keyword(s == "let"sv || s == "loop"sv);
    case 'm': return keyword(s == "match"sv || s == "mod"sv || s == "move"sv || s == "mut"sv);
    case 'p': return s == "pub"sv ? Word::Pub : Word::Name;
    case 'r': return keyword(s == "ref"sv || s == "return"sv);
    case 's':
      if (s == "self"sv || s == "super"sv) return Word::Value;
      return keyword(s == "static"sv || s == "struct"sv);
    case 'S': return s == "Self"sv ? Word::Value : Word::Name;
    case 't':
      if (s == "true"sv) return Word::Value;
      return keyword(s == "trait"sv || s == "type"sv);
    case 'u': return keyword(s == "unsafe"sv || s == "use"sv);
    case 'w': return keyword(s == "where"sv || s == "while"sv);
    case 'y': return keyword(s == "yield"sv);
    default: return Word::Name;
  }
}

// An identifier after which `(`, `[`, `::`, `<` and `!` attach: names, and
// the keywords that start paths or stand for values.
bool is_tight_ident(const Token& t, Word word) { return t.raw || word == Word::Name || word == Word::Value; }

// An integer without suffix, in any base: a `.` right after it would be
// read as part of the number.
bool is_plain_int(std::string_view text) {
  std::string_view digits = text;
  bool hex = false;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'o' || digits[1] == 'b')) {
    hex = digits[1] == 'x';
    digits.remove_prefix(2);
  }
  for (char c : digits) {
    bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit && c != '_') return false;
  }
  return !digits.empty();
}

// A closing delimiter's char, or 0 for an invisible group.
char close_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return ')';
    case Delimiter::Brace: return '}';
    case Delimiter::Bracket: return ']';
    case Delimiter::None: break;
  }
  return 0;
}

char open_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return '(';
    case Delimiter::Brace: return '{';
    case Delimiter::Bracket: return '[';
    case Delimiter::None: break;
  }
  return 0;
}

// Identifiers repeat, and a token's four text bytes (the text in place, or
// its interned id) stand for its text: the class of each, and short text
// itself, are looked up by them before they are worked out or read again.
// An entry's zero key is the empty text, which is a plain name.
struct WordCache {
  static constexpr unsigned kBits = 10;
  static constexpr size_t kText = 24;  // text this short is copied from the entry
  struct Entry {
    uint32_t key = 0;
    Word word = Word::Name;
    uint8_t size = 0;  // of `text`, or kLong when the text is read from the token
    char text[kText] = {};
  };
  static constexpr uint8_t kLong = 0xFF;
  Entry entries[size_t{1} << kBits];
};
static_assert(sizeof(TokenText) == sizeof(uint32_t));

class Pretty {
 public:
  // The text goes to `stream` or `text` a buffer at a time, so that large
  // output is never held whole unless it is asked for as one string.
  Pretty(std::ostream* stream, std::string* text) : stream_(stream), text_(text), buf_(new char8_t[kBuffer]) {}

  void run(const TokenStream& stream) {
    const auto& t = stream.tokens();
    const Token* end = t.data() + t.size();
    frames_.push_back(Frame{nullptr, Delimiter::Brace, true, false});
    for (const Token* p = t.data();; ++p) {
      // An empty stream's tokens are null, as is the top level's end.
      while (close_at_ == p && frames_.size() > 1) close_frame();
      if (p == end) break;
      room();
      token(p, end);
    }
    while (frames_.size() > 1) close_frame();
    room();
    if (!line_start_) put('\n');
    flush();
  }

 private:
  struct Frame {
    const Token* end;
    Delimiter delimiter;
    bool block;  // contents are lines: top level, or a non-empty brace group
    bool empty;
    int angles = 0;
    bool closure_params = false;
    const Token* attribute_end = nullptr;
  };

  // Set for every token printed: a few words, so that it copies cheaply.
  struct Prev {
    enum Kind : uint8_t { Start, Ident, Literal, Punct, Open, Close };
    const Token* token = nullptr;
    Kind kind = Start;
    char ch = 0;
    // Whole bytes, not bit-fields: each is set on its own, once a token.
    bool joint = false;
    bool tight = false;          // an identifier that calls, indexes and paths attach to
    bool operand_end = false;    // a value or type ends here
    bool prefix = false;         // unary `&` `*` `!` `-`
    bool generic_open = false;   // `<` of generics
    bool generic_close = false;  // `>` of generics
    bool path_sep = false;       // the second `:` of `::`
    bool closure_open = false;   // the `|` that opens closure parameters
    bool bang = false;           // `!` of a macro call
    Word word = Word::Name;      // an identifier's
  };
  static constexpr size_t kBuffer = size_t{1} << 16;
  // Bytes a token may write past the room check made before it: its own
  // chars and a space and a line break around them, and the fixed-size copy
  // of a short text. Indentation and long text check for themselves.
  static constexpr size_t kSlack = 64;

  void flush() { emit(reinterpret_cast<const char*>(buf_.get()), len_), len_ = 0; }

  void emit(const char* s, size_t n) {
    if (stream_) {
      stream_->write(s, static_cast<std::streamsize>(n));
    } else {
      text_->append(s, n);
    }
  }

  void room() {
    if (len_ > kBuffer - kSlack) flush();
  }

  // The buffer holds char8_t, which unlike char aliases nothing else: a char
  // stored into it does not make the compiler read the printer's state and
  // the token again.
  void put(char c) { buf_[len_++] = static_cast<char8_t>(c); }

  void put(std::string_view s) {
    if (len_ + s.size() > kBuffer - kSlack) {
      flush();
      if (s.size() > kBuffer - kSlack) return emit(s.data(), s.size());
    }
    std::memcpy(buf_.get() + len_, s.data(), s.size());
    len_ += s.size();
  }

  void indent() {
    static constexpr char kSpaces[] = "                                ";
    constexpr size_t kStep = sizeof kSpaces - 1;
    for (size_t n = static_cast<size_t>(indent_) * 4; n > 0;) {
      if (len_ > kBuffer - kSlack - kStep) flush();
      size_t k = std::min(n, kStep);
      std::memcpy(buf_.get() + len_, kSpaces, kStep);
      len_ += k;
      n -= k;
    }
  }

  void newline() {
    if (!line_start_) {
      put('\n');
      line_start_ = true;
    }
  }

  void start_text() {
    if (line_start_) {
      indent();
      line_start_ = false;
    }
  }

  void write(std::string_view text) {
    start_text();
    put(text);
  }

  void write(char c) {
    start_text();
    put(c);
  }

  // An identifier's or literal's text, short text straight from the cache.
  void write_text(const Token& t, const WordCache::Entry& e) {
    start_text();
    if (t.raw) put("r#");
    if (e.size != WordCache::kLong) {
      std::memcpy(buf_.get() + len_, e.text, WordCache::kText);
      len_ += e.size;
    } else {
      put(t.text.view());
    }
  }

  void open_frame(const Frame& f) {
    frames_.push_back(f);
    close_at_ = f.end;
  }

  void close_frame() {
    room();
    Frame f = frames_.back();
    frames_.pop_back();
    close_at_ = frames_.back().end;
    if (f.delimiter == Delimiter::None) return;
    if (f.block) {
      newline();
      --indent_;
    }
    write(close_char(f.delimiter));
    prev_ = Prev{};
    prev_.kind = Prev::Close;
    prev_.operand_end = true;
    Frame& outer = frames_.back();
    pending_break_ = outer.block && (f.delimiter == Delimiter::Brace || outer.attribute_end == f.end);
  }

  const WordCache::Entry& entry_of(const Token& t) {
    uint32_t key;
    std::memcpy(&key, &t.text, sizeof key);
    WordCache::Entry& e = words_->entries[(key * 2654435761u) >> (32 - WordCache::kBits)];
    if (e.key != key) {
      std::string_view text = t.text.view();
      e.key = key;
      e.word = classify(text);
      if (text.size() < WordCache::kText) {
        e.size = static_cast<uint8_t>(text.size());
        std::memcpy(e.text, text.data(), text.size());
      } else {
        e.size = WordCache::kLong;
      }
    }
    return e;
  }

  static bool next_is(const Token* p, const Token* end, TokenKind kind) { return p + 1 < end && p[1].kind == kind; }

  static bool next_is_punct(const Token* p, const Token* end, char c) {
    return p + 1 < end && p[1].kind == TokenKind::Punct && p[1].ch == c;
  }

  [[gnu::always_inline]] bool space_before(const Token* p, const Token* end) const {
    const Prev& a = prev_;
    const Token& c = *p;
    bool c_punct = c.kind == TokenKind::Punct;
    // What keeps the tokens apart and their spacing as it is.
    if (a.kind == Prev::Punct) {
      if (a.joint) {
        if (opens_comment(a.ch, c)) return true;
        if (c_punct || a.ch == '\'') return false;
      } else if (c_punct) {
        if (c.ch == '\'') return !(a.prefix || a.generic_open);
        return true;
      }
    }
    bool a_word = a.kind == Prev::Ident || a.kind == Prev::Literal;
    bool c_word = c.kind == TokenKind::Ident || c.kind == TokenKind::Literal;
    if (a_word && c_word) return true;
    if (a.kind == Prev::Ident && c_punct && (c.ch == '\'' || c.ch == '#')) return true;
    if (a.kind == Prev::Literal && c_punct && c.ch == '.') {
      // `1` `.` must not become the float `1.`, nor `1.` `.` the range `1..`.
      std::string_view lit = a.token->text;
      if (lit.back() == '.') return true;
      bool safe = (c.spacing == Spacing::Joint && next_is_punct(p, end, '.')) || next_is(p, end, TokenKind::Ident);
      if (is_plain_int(lit) && !safe) return true;
    }
    // Style.
    if (a.kind == Prev::Start || a.kind == Prev::Open) return false;
    if (c.kind == TokenKind::Group) {
      if (c.delimiter == Delimiter::Brace) return true;
      switch (a.kind) {
        case Prev::Ident: return !(a.tight || a.word == Word::Pub);
        case Prev::Close: return false;
        case Prev::Punct:
          if (a.prefix || a.bang || a.generic_open || a.generic_close || a.closure_open) return false;
          if (a.ch == '!' || (c.delimiter == Delimiter::Bracket && a.ch == '#')) return false;
          return true;
        default: return true;
      }
    }
    if (c_punct) {
      switch (c.ch) {
        case ',':
        case ';':
        case '?':
        case '.': return false;
        case ':':
          if (c.spacing == Spacing::Joint && next_is_punct(p, end, ':')) {
            return !(a.kind == Prev::Ident && a.tight);
          }
          return false;
        case '!': return !(a.kind == Prev::Ident && a.tight && next_is(p, end, TokenKind::Group));
        case '<': return !(a.kind == Prev::Ident && is_generic_open(p));
        case '>': return !closes_generic(p);
        case '|': return !frames_.back().closure_params;
        default: return true;
      }
    }
    if (a.kind == Prev::Punct) {
      return !(a.prefix || a.generic_open || a.path_sep || a.ch == '.' || a.closure_open);
    }
    return true;
  }

  // Whether the `<` at p opens generics rather than comparing.
  bool is_generic_open(const Token*) const {
    const Prev& a = prev_;
    if (a.kind == Prev::Ident) {
      return a.tight || a.word == Word::Impl || a.word == Word::For;
    }
    if (a.kind == Prev::Punct && a.ch == ':') return true;
    return !a.operand_end;
  }

  bool closes_generic(const Token*) const {
    if (frames_.back().angles == 0) return false;
    return !(prev_.kind == Prev::Punct && prev_.joint && (prev_.ch == '-' || prev_.ch == '='));
  }

  void token(const Token* p, const Token* end) {
    Frame& frame = frames_.back();
    const Token& t = *p;
    const WordCache::Entry* text = t.kind == TokenKind::Ident || t.kind == TokenKind::Literal ? &entry_of(t) : nullptr;
    Word word = t.kind == TokenKind::Ident ? text->word : Word::Name;
    if (pending_break_) {
      pending_break_ = false;
      bool attached = (t.kind == TokenKind::Punct && (t.ch == ';' || t.ch == ',' || t.ch == '.' || t.ch == '?')) ||
                      (t.kind == TokenKind::Ident && !t.raw && word == Word::Else);
      if (!attached) newline();
    }
    if (t.kind == TokenKind::Group && t.delimiter == Delimiter::None) {
      open_frame(Frame{group_end(p), Delimiter::None, frame.block, t.len == 0});
      return;
    }
    bool at_line_start = line_start_;
    // What follows `p` in the text is in its own group: after the group's
    // last token comes the closing delimiter, not the token after the group.
    const Token* limit = frame.end ? frame.end : end;
    if (!line_start_ && space_before(p, limit)) put(' ');

    Prev next;
    next.token = p;
    switch (t.kind) {
      case TokenKind::Group: {
        bool block = t.delimiter == Delimiter::Brace && t.len > 0;
        write(open_char(t.delimiter));
        next.kind = Prev::Open;
        open_frame(Frame{group_end(p), t.delimiter, block, t.len == 0});
        if (block) {
          ++indent_;
          newline();
        }
        break;
      }
      case TokenKind::Ident:
      case TokenKind::Literal:
        write_text(t, *text);
        next.kind = t.kind == TokenKind::Ident ? Prev::Ident : Prev::Literal;
        next.word = word;
        // A lifetime's name starts nothing and ends no operand.
        next.tight = t.kind == TokenKind::Ident && is_tight_ident(t, word) &&
                     !(prev_.kind == Prev::Punct && prev_.ch == '\'');
        next.operand_end = t.kind == TokenKind::Literal || next.tight;
        break;
      case TokenKind::Punct: punct(p, end, frame, at_line_start, next); break;
    }
    prev_ = next;
  }

  void punct(const Token* p, const Token* end, Frame& frame, bool at_line_start, Prev& next) {
    const Token& t = *p;
    const Prev& a = prev_;
    bool after_joint = a.kind == Prev::Punct && a.joint;
    next.kind = Prev::Punct;
    next.joint = t.spacing == Spacing::Joint;
    next.ch = t.ch;
    // Later chars of one operator share its role.
    next.prefix = after_joint ? a.prefix : (t.ch == '&' || t.ch == '*' || t.ch == '!' || t.ch == '-') && !a.operand_end;
    switch (t.ch) {
      case '<':
        if (!after_joint || a.ch == ':') {
          if (is_generic_open(p)) {
            ++frame.angles;
            next.generic_open = true;
          }
        }
        break;
      case '>':
        if (closes_generic(p)) {
          --frame.angles;
          next.generic_close = true;
          next.operand_end = true;
        }
        break;
      case ':': next.path_sep = after_joint && a.ch == ':'; break;
      case '?': next.operand_end = true; break;
      case '!': next.bang = a.kind == Prev::Ident && a.tight && next_is(p, end, TokenKind::Group); break;
      case '|':
        if (frame.closure_params) {
          frame.closure_params = false;
        } else if (!after_joint && !a.operand_end && t.spacing == Spacing::Alone) {
          frame.closure_params = true;
          next.closure_open = true;
        }
        break;
      case '#':
        if (frame.block && at_line_start) {
          const Token* q = p + 1;
          if (q < end && q->kind == TokenKind::Punct && q->ch == '!') ++q;
          if (q < end && q->kind == TokenKind::Group && q->delimiter == Delimiter::Bracket) {
            frame.attribute_end = group_end(q);
          }
        }
        break;
      default: break;
    }
    write(t.ch);
    // Commas at top level separate where-clause predicates, not lines.
    bool in_braces = frame.end != nullptr;
    if (frame.block && frame.angles == 0 && t.spacing == Spacing::Alone &&
        (t.ch == ';' || (t.ch == ',' && in_braces))) {
      newline();
    }
  }

  std::ostream* stream_;
  std::string* text_;
  std::unique_ptr<char8_t[]> buf_;
  size_t len_ = 0;
  std::vector<Frame> frames_;
  // The end of the innermost group, where it closes (null at top level).
  const Token* close_at_ = nullptr;
  std::unique_ptr<WordCache> words_ = std::make_unique<WordCache>();  // 32 KiB, off the stack
  Prev prev_;
  int indent_ = 0;
  bool line_start_ = true;
  bool pending_break_ = false;
};

}  // namespace

std::string pretty(const TokenStream& stream) {
  std::string text;
  Pretty(nullptr, &text).run(stream);
  return text;
}

void pretty(const TokenStream& stream, std::ostream& out) { Pretty(&out, nullptr).run(stream); }

}  // namespace tavelin::syntax
