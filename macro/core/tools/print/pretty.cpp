#include "print/pretty.h"

#include <algorithm>
#include <array>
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

// What the printer needs to know of a punct's char, looked up once a token.
enum PunctTrait : uint8_t {
  kUnary = 1 << 0,         // `&` `*` `!` `-`: a prefix where no operand ends before it
  kRole = 1 << 1,          // its role depends on what is around it: `<` `>` `:` `?` `!` `|` `#`
  kAttaches = 1 << 2,      // no space before it: `,` `;` `?`
  kSpaceRule = 1 << 3,     // its space before depends on more: `'` `#` `.` `:` `!` `<` `>` `|`
  kLineEnd = 1 << 4,       // may end a line: `;` `,`
  kNoWordAfter = 1 << 5,   // a word attaches after it: `.`
  kNoCallAfter = 1 << 6,   // a group attaches after it: `!`
  kNoIndexAfter = 1 << 7,  // brackets attach after it: `!` `#`
};

constexpr std::array<uint8_t, 256> kPunctTraits = [] {
  std::array<uint8_t, 256> t{};
  auto set = [&](std::string_view chars, uint8_t trait) {
    for (char c : chars) t[static_cast<unsigned char>(c)] |= trait;
  };
  set("&*!-", kUnary);
  set("<>:?!|#", kRole);
  set(",;?", kAttaches);
  set("'#.:!<>|", kSpaceRule);
  set(";,", kLineEnd);
  set(".", kNoWordAfter);
  set("!", kNoCallAfter);
  set("!#", kNoIndexAfter);
  return t;
}();

uint8_t punct_traits(char c) { return kPunctTraits[static_cast<unsigned char>(c)]; }

class Pretty {
 public:
  // The text goes to `stream` or `text` a buffer at a time, so that large
  // output is never held whole unless it is asked for as one string.
  Pretty(std::ostream* stream, std::string* text)
      : stream_(stream), text_(text), buf_(new char8_t[kBuffer]), at_(buf_.get()), full_(at_ + kBuffer - kSlack) {}

  void run(const TokenStream& stream) {
    const auto& t = stream.tokens();
    const Token* end = t.data() + t.size();
    frames_.push_back(Frame{nullptr, Delimiter::Brace, true, false});
    for (const Token* p = t.data();; ++p) {
      // An empty stream's tokens are null, as is the top level's end.
      while (close_at_ == p && frames_.size() > 1) close_frame();
      if (p == end) break;
      room();
      switch (p->kind) {
        case TokenKind::Ident:
        case TokenKind::Literal: word(p); break;
        case TokenKind::Punct: punct(p, end); break;
        case TokenKind::Group: group(p); break;
      }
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

  // What the printer keeps of the token before, set whole at every token.
  // Whether a word or a group that follows takes a space depends on it
  // alone, so that is worked out once, here, as `space`; a punct that
  // follows looks at the rest.
  enum Flag : uint16_t {
    kJoint = 1 << 0,
    kTight = 1 << 1,         // an identifier that calls, indexes and paths attach to
    kOperandEnd = 1 << 2,    // a value or type ends here
    kPrefix = 1 << 3,        // unary `&` `*` `!` `-`
    kGenericOpen = 1 << 4,   // `<` of generics
    kGenericClose = 1 << 5,  // `>` of generics
    kPathSep = 1 << 6,       // the second `:` of `::`
    kClosureOpen = 1 << 7,   // the `|` that opens closure parameters
    kBang = 1 << 8,          // `!` of a macro call
  };
  // Which tokens that follow take a space, by the class of the one that follows.
  enum Before : uint8_t {
    kBeforeWord = 1 << 0,  // an identifier or a literal
    kBeforeParen = 1 << static_cast<int>(Delimiter::Parenthesis) << 1,
    kBeforeBrace = 1 << static_cast<int>(Delimiter::Brace) << 1,
    kBeforeBracket = 1 << static_cast<int>(Delimiter::Bracket) << 1,
  };
  static constexpr uint8_t before_group(Delimiter d) { return uint8_t{1} << static_cast<int>(d) << 1; }
  struct Prev {
    enum Kind : uint8_t { Start, Ident, Literal, Punct, Open, Close };
    Kind kind = Start;
    char ch = 0;
    Word word = Word::Name;  // an identifier's
    uint8_t space = 0;       // Before bits
    uint16_t flags = 0;
  };
  static constexpr size_t kBuffer = size_t{1} << 16;
  // Bytes a token may write past the room check made before it: its own
  // chars and a space and a line break around them, and the fixed-size copy
  // of a short text. Indentation and long text check for themselves.
  static constexpr size_t kSlack = 64;

  void flush() {
    emit(reinterpret_cast<const char*>(buf_.get()), static_cast<size_t>(at_ - buf_.get()));
    at_ = buf_.get();
  }

  void emit(const char* s, size_t n) {
    if (stream_) {
      stream_->write(s, static_cast<std::streamsize>(n));
    } else {
      text_->append(s, n);
    }
  }

  void room() {
    if (at_ > full_) flush();
  }

  // The buffer holds char8_t, which unlike char aliases nothing else: a char
  // stored into it does not make the compiler read the printer's state and
  // the token again.
  void put(char c) { *at_++ = static_cast<char8_t>(c); }

  void put(std::string_view s) {
    if (s.size() > static_cast<size_t>(full_ - at_)) {
      flush();
      if (s.size() > kBuffer - kSlack) return emit(s.data(), s.size());
    }
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }

  void indent() {
    static constexpr char kSpaces[] = "                                ";
    constexpr size_t kStep = sizeof kSpaces - 1;
    for (size_t n = static_cast<size_t>(indent_) * 4; n > 0;) {
      if (at_ > full_ - kStep) flush();
      size_t k = std::min(n, kStep);
      std::memcpy(at_, kSpaces, kStep);
      at_ += k;
      n -= k;
    }
  }

  void newline() {
    if (!line_start_) {
      put('\n');
      line_start_ = true;
    }
  }

  // Before a token's text: the indentation at a line's start, or the space
  // the token takes after the one before.
  void separate(bool space) {
    if (line_start_) {
      indent();
      line_start_ = false;
    } else if (space) {
      put(' ');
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
    separate(false);
    put(close_char(f.delimiter));
    prev_ = Prev{Prev::Close, 0, Word::Name, kBeforeWord | kBeforeBrace, kOperandEnd};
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

  // A line break owed after a closing brace or an attribute, unless the
  // token attaches to what came before.
  void take_break(bool attached) {
    pending_break_ = false;
    if (!attached) newline();
  }

  // An identifier or a literal.
  void word(const Token* p) {
    const Token& t = *p;
    const WordCache::Entry& e = entry_of(t);
    bool ident = t.kind == TokenKind::Ident;
    Word word = ident ? e.word : Word::Name;
    if (pending_break_) take_break(ident && !t.raw && word == Word::Else);
    separate(prev_.space & kBeforeWord);
    if (t.raw) put("r#");
    if (e.size != WordCache::kLong) {
      std::memcpy(at_, e.text, WordCache::kText);
      at_ += e.size;
    } else {
      put(t.text.view());
    }
    if (!ident) {
      prev_ = Prev{Prev::Literal, 0, Word::Name, kBeforeWord | kBeforeParen | kBeforeBrace | kBeforeBracket,
                   kOperandEnd};
      literal_ = p;
      return;
    }
    // A lifetime's name starts nothing and ends no operand.
    bool tight = (t.raw || word == Word::Name || word == Word::Value) &&
                 !(prev_.kind == Prev::Punct && prev_.ch == '\'');
    uint8_t space = kBeforeWord | kBeforeBrace;
    if (!(tight || word == Word::Pub)) space |= kBeforeParen | kBeforeBracket;
    prev_ = Prev{Prev::Ident, 0, word, space, static_cast<uint16_t>(tight ? kTight | kOperandEnd : 0)};
  }

  void group(const Token* p) {
    const Token& t = *p;
    if (pending_break_) take_break(false);
    if (t.delimiter == Delimiter::None) {
      open_frame(Frame{group_end(p), Delimiter::None, frames_.back().block, t.len == 0});
      return;
    }
    bool block = t.delimiter == Delimiter::Brace && t.len > 0;
    separate(prev_.space & before_group(t.delimiter));
    put(open_char(t.delimiter));
    prev_ = Prev{Prev::Open, 0, Word::Name, 0, 0};
    open_frame(Frame{group_end(p), t.delimiter, block, t.len == 0});
    if (block) {
      ++indent_;
      newline();
    }
  }

  // Whether a punct takes a space after the token before.
  bool space_before_punct(const Token* p, uint8_t traits, const Token* end) const {
    const Prev& a = prev_;
    const Token& c = *p;
    // What keeps the tokens apart and their spacing as it is.
    if (a.kind == Prev::Punct) {
      if (a.flags & kJoint) return opens_comment(a.ch, c);
      if (c.ch == '\'') return !(a.flags & (kPrefix | kGenericOpen));
      return true;
    }
    if (!(traits & kSpaceRule)) return !(a.kind == Prev::Start || a.kind == Prev::Open || (traits & kAttaches));
    // What follows `p` in the text is in its own group: after the group's
    // last token comes the closing delimiter, not the token after the group.
    const Token* limit = close_at_ ? close_at_ : end;
    if (a.kind == Prev::Ident && (c.ch == '\'' || c.ch == '#')) return true;
    if (a.kind == Prev::Literal && c.ch == '.') {
      // `1` `.` must not become the float `1.`, nor `1.` `.` the range `1..`.
      std::string_view lit = literal_->text;
      if (lit.back() == '.') return true;
      bool safe = (c.spacing == Spacing::Joint && next_is_punct(p, limit, '.')) || next_is(p, limit, TokenKind::Ident);
      if (is_plain_int(lit) && !safe) return true;
    }
    // Style.
    if (a.kind == Prev::Start || a.kind == Prev::Open) return false;
    bool tight_ident = a.kind == Prev::Ident && (a.flags & kTight);
    switch (c.ch) {
      case ',':
      case ';':
      case '?':
      case '.': return false;
      case ':':
        if (c.spacing == Spacing::Joint && next_is_punct(p, limit, ':')) return !tight_ident;
        return false;
      case '!': return !(tight_ident && next_is(p, limit, TokenKind::Group));
      case '<': return !(a.kind == Prev::Ident && is_generic_open());
      // After no punct, a `>` closes generics whenever generics are open.
      case '>': return frames_.back().angles == 0;
      case '|': return !frames_.back().closure_params;
      default: return true;
    }
  }

  // Whether a `<` opens generics rather than comparing.
  bool is_generic_open() const {
    const Prev& a = prev_;
    if (a.kind == Prev::Ident) {
      return (a.flags & kTight) || a.word == Word::Impl || a.word == Word::For;
    }
    if (a.kind == Prev::Punct && a.ch == ':') return true;
    return !(a.flags & kOperandEnd);
  }

  bool closes_generic() const {
    if (frames_.back().angles == 0) return false;
    return !(prev_.kind == Prev::Punct && (prev_.flags & kJoint) && (prev_.ch == '-' || prev_.ch == '='));
  }

  void punct(const Token* p, const Token* end) {
    const Token& t = *p;
    char ch = t.ch;
    uint8_t traits = punct_traits(ch);
    if (pending_break_) take_break(ch == ';' || ch == ',' || ch == '.' || ch == '?');
    bool at_line_start = line_start_;
    separate(!line_start_ && space_before_punct(p, traits, end));

    Frame& frame = frames_.back();
    const Prev& a = prev_;
    bool joint = t.spacing == Spacing::Joint;
    bool after_joint = a.kind == Prev::Punct && (a.flags & kJoint);
    uint16_t flags = joint ? kJoint : 0;
    // Later chars of one operator share its role.
    if (after_joint ? (a.flags & kPrefix) : (traits & kUnary) && !(a.flags & kOperandEnd)) flags |= kPrefix;
    if (traits & kRole) role(p, end, frame, at_line_start, after_joint, flags);
    put(ch);
    uint8_t space = 0;
    if (!(joint && ch == '\'')) {
      space = kBeforeBrace;
      if (!(flags & (kPrefix | kGenericOpen | kPathSep | kClosureOpen) || (traits & kNoWordAfter))) {
        space |= kBeforeWord;
      }
      if (!(flags & (kPrefix | kBang | kGenericOpen | kGenericClose | kClosureOpen) || (traits & kNoCallAfter))) {
        space |= kBeforeParen;
        if (!(traits & kNoIndexAfter)) space |= kBeforeBracket;
      }
    }
    prev_ = Prev{Prev::Punct, ch, Word::Name, space, flags};
    // Commas at top level separate where-clause predicates, not lines.
    if ((traits & kLineEnd) && frame.block && frame.angles == 0 && !joint && (ch == ';' || frame.end != nullptr)) {
      newline();
    }
  }

  // The state a punct whose role depends on its neighbours sets.
  void role(const Token* p, const Token* end, Frame& frame, bool at_line_start, bool after_joint, uint16_t& flags) {
    const Prev& a = prev_;
    bool joint = p->spacing == Spacing::Joint;
    switch (p->ch) {
      case '<':
        if ((!after_joint || a.ch == ':') && is_generic_open()) {
          ++frame.angles;
          flags |= kGenericOpen;
        }
        break;
      case '>':
        if (closes_generic()) {
          --frame.angles;
          flags |= kGenericClose | kOperandEnd;
        }
        break;
      case ':':
        if (after_joint && a.ch == ':') flags |= kPathSep;
        break;
      case '?': flags |= kOperandEnd; break;
      case '!':
        if (a.kind == Prev::Ident && (a.flags & kTight) && next_is(p, end, TokenKind::Group)) flags |= kBang;
        break;
      case '|':
        if (frame.closure_params) {
          frame.closure_params = false;
        } else if (!after_joint && !(a.flags & kOperandEnd) && !joint) {
          frame.closure_params = true;
          flags |= kClosureOpen;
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
  }

  std::ostream* stream_;
  std::string* text_;
  std::unique_ptr<char8_t[]> buf_;
  char8_t* at_;    // where the next byte goes
  char8_t* full_;  // past this, the buffer is flushed before a token
  std::vector<Frame> frames_;
  // The end of the innermost group, where it closes (null at top level).
  const Token* close_at_ = nullptr;
  std::unique_ptr<WordCache> words_ = std::make_unique<WordCache>();  // 32 KiB, off the stack
  Prev prev_;
  const Token* literal_ = nullptr;  // the last literal, read when a `.` follows it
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
