/*
 * Compiles a token template into a flat list of ops and fills it from named values. The
 * constructor lexes the source into `source_`, and `compile` walks those tokens into ops that
 * refer to tokens and holes by index. `fill` matches the arguments to the holes in a `Run`, then
 * `run` executes the ops into the output stream, with `repeat` rebinding hole values for each
 * round. Printing leaves the template unchanged, as its state lives in `Run`, so `StaticTemplate`
 * can share one between threads after compiling it on first use.
 */
#include "quote/quote.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "error/panic.h"
#include "syntax/chars.h"
#include "syntax/lexer.h"
#include "syntax/print.h"

namespace tavelin::quote {

using syntax::Token;
using syntax::TokenKind;

syntax::Token ident(std::string_view text, Span span) {
  bool raw = text.substr(0, 2) == "r#";
  if (raw) text.remove_prefix(2);
  // The prefix is off by now, so the check sees only the name; `can_be_raw` applies only when the
  // caller asked for a raw identifier.
  if (!syntax::is_ident_text(text) || (raw && !syntax::can_be_raw(text))) {
    panic("quote: `" + std::string(text) + "` is not an identifier");
  }
  return Token::ident(std::string(text), span, raw);
}

void Str::print(TokenStream& out) const { out.push_literal(syntax::string_literal_source(value), span); }

namespace detail {

void print_unsigned(unsigned long long v, TokenStream& out) { out.push_literal(std::to_string(v)); }

void print_integer(long long v, TokenStream& out) {
  // The sign is a token of its own: -5 becomes the punct `-` and the literal `5`.
  if (v < 0) {
    out.push_punct('-');
    // Negating the minimum would overflow; its magnitude fits unsigned.
    out.push_literal(std::to_string(0ull - static_cast<unsigned long long>(v)));
    return;
  }
  out.push_literal(std::to_string(v));
}

void print_text(std::string_view s, TokenStream& out) { out.push_literal(syntax::string_literal_source(s)); }

}  // namespace detail

void Value::print(TokenStream& out) const {
  if (!print_) panic("quote: a sequence can only be printed inside a repetition `#(...)*`");
  print_(obj_, out);
}

namespace {

// A group token is followed directly by its `len` content tokens, with no closing token. For `(a
// b)` at p, `len` is 2 and the tree ends at p + 3.
const Token* tree_end(const Token* p) { return p + 1 + (p->kind == TokenKind::Group ? p->len : 0); }

bool is_punct(const Token* p, const Token* end, char c) { return p < end && p->kind == TokenKind::Punct && p->ch == c; }

}  // namespace

Template::Template(std::string_view source) {
  syntax::Lexed lexed = syntax::lex_at(source, Span::call_site());
  if (!lexed.ok()) panic("quote: template does not lex: " + lexed.error->message() + " in: " + std::string(source));
  // A punct written right before a hole is Joint only because the `#`
  // follows it; the value that takes the `#`'s place must not join it.
  const auto& lexed_tokens = lexed.tokens.tokens();
  for (size_t i = 0; i < lexed_tokens.size(); ++i) {
    Token t = lexed_tokens[i];
    const Token* next = i + 1 < lexed_tokens.size() ? &lexed_tokens[i + 1] : nullptr;
    if (t.kind == TokenKind::Punct && t.spacing == syntax::Spacing::Joint && next && next->kind == TokenKind::Punct &&
        next->ch == '#' && i + 2 < lexed_tokens.size() &&
        (lexed_tokens[i + 2].kind == TokenKind::Ident ||
         (lexed_tokens[i + 2].kind == TokenKind::Group &&
          lexed_tokens[i + 2].delimiter == syntax::Delimiter::Parenthesis))) {
      t.spacing = syntax::Spacing::Alone;
    }
    source_.push(std::move(t));
  }
  // Compiled only once `source_` is complete, because `compile` holds raw pointers into its
  // storage and another push could move it. The ops keep indexes instead.
  const Token* base = source_.tokens().data();
  compile(base, base + source_.size(), nullptr);
}

// A name used several times gets one index, so a single argument fills each of its places.
uint32_t Template::hole_index(const std::string& name) {
  for (size_t i = 0; i < holes_.size(); ++i) {
    if (holes_[i] == name) return static_cast<uint32_t>(i);
  }
  holes_.push_back(name);
  return static_cast<uint32_t>(holes_.size() - 1);
}

// Compiles the trees of [begin, end) into ops; `seen` collects the holes
// named, for an enclosing repetition. Recursion follows the template's own
// nesting, which is code, not input.
void Template::compile(const Token* begin, const Token* end, std::vector<uint32_t>* seen) {
  const Token* base = source_.tokens().data();
  auto index = [&](const Token* p) { return static_cast<uint32_t>(p - base); };
  // Adds each hole once: `repeat` would bind a sequence listed twice a second time in the same
  // round, going into its element instead.
  auto note = [&](uint32_t hole) {
    if (!seen) return;
    for (uint32_t h : *seen) {
      if (h == hole) return;
    }
    seen->push_back(hole);
  };
  auto has_hash = [](const Token* b, const Token* e) {
    for (const Token* p = b; p < e; ++p) {
      if (p->kind == TokenKind::Punct && p->ch == '#') return true;
    }
    return false;
  };
  // Extends the previous copy when the new tokens follow it directly. Tokens after a repetition
  // cannot join the last copy of its body, since the `*` lies between them.
  auto copy = [&](const Token* b, const Token* e) {
    if (!ops_.empty() && ops_.back().kind == Op::Copy && ops_.back().b == index(b)) {
      ops_.back().b = index(e);
    } else {
      ops_.push_back(Op{Op::Copy, index(b), index(e), {}});
    }
  };

  for (const Token* p = begin; p < end;) {
    if (is_punct(p, end, '#') && p + 1 < end && p[1].kind == TokenKind::Ident) {
      // A raw name keeps its `r#`, so the argument for `#r#type` must be named "r#type".
      std::string name = p[1].raw ? "r#" + p[1].text : p[1].text.str();
      uint32_t h = hole_index(name);
      note(h);
      ops_.push_back(Op{Op::Hole, h, 0, {}});
      p += 2;
      continue;
    }
    if (is_punct(p, end, '#') && p + 1 < end && p[1].kind == TokenKind::Group &&
        p[1].delimiter == syntax::Delimiter::Parenthesis) {
      const Token* group = p + 1;
      const Token* after = tree_end(group);
      uint32_t sep = kNone;
      const Token* next;
      // Tested before the separator, so a `*` right after the group ends the repetition and cannot
      // itself be a separator.
      if (is_punct(after, end, '*')) {
        next = after + 1;
      } else if (after < end && after->kind != TokenKind::Group && is_punct(after + 1, end, '*')) {
        sep = index(after);
        next = after + 2;
      } else {
        panic("quote: `#(...)` must be followed by `*` or by one separator token and `*`");
      }
      // An index, not a reference: compiling the body appends to `ops_`, which may move its
      // entries.
      size_t at = ops_.size();
      ops_.push_back(Op{Op::Repeat, 0, sep, {}});
      std::vector<uint32_t> inner;
      compile(group + 1, after, &inner);
      // Holes of an inner repetition count for the outer one too, so the outer round picks the
      // elements that the inner one iterates.
      for (uint32_t h : inner) note(h);
      ops_[at].a = static_cast<uint32_t>(ops_.size());
      ops_[at].holes = std::move(inner);
      p = next;
      continue;
    }
    const Token* e = tree_end(p);
    // Only a group with a `#` somewhere inside is opened and closed by ops; others are copied
    // whole, together with their neighbours.
    if (p->kind == TokenKind::Group && has_hash(p + 1, e)) {
      ops_.push_back(Op{Op::Open, index(p), 0, {}});
      compile(p + 1, e, seen);
      ops_.push_back(Op{Op::Close, index(p), 0, {}});
    } else {
      copy(p, e);
    }
    p = e;
  }
}

// Not in an anonymous namespace: `Template::Run`, which holds these, is
// declared in the header.
namespace detail {

// A few entries held in place, more on the heap: a template has few holes
// and shallow groups, and a fill runs for every piece of generated code.
template <class T, size_t N>
class Small {
  static_assert(std::is_trivially_copyable_v<T>, "entries are copied as bytes");

 public:
  Small() = default;
  // `T{}` makes pointers null, which `fill` relies on to find holes without a value.
  explicit Small(size_t n) {
    while (size_ < n) push_back(T{});
  }
  ~Small() {
    if (data_ != inline_) std::free(data_);
  }
  // `data_` may point into the object's own `inline_`, so a memberwise copy would point into the
  // source or free its heap block twice.
  Small(const Small&) = delete;
  Small& operator=(const Small&) = delete;

  void push_back(T v) {
    if (size_ == cap_) grow();
    data_[size_++] = v;
  }
  void pop_back() { --size_; }
  T& back() { return data_[size_ - 1]; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  size_t size() const { return size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  bool empty() const { return size_ == 0; }

 private:
  // The heap part is malloc'd, not a std::vector: the entries are plain
  // values, and a vector would be instantiated for each entry type.
  void grow() {
    T* bigger = static_cast<T*>(std::malloc(cap_ * 2 * sizeof(T)));
    if (!bigger) throw std::bad_alloc();
    std::memcpy(bigger, data_, size_ * sizeof(T));
    if (data_ != inline_) std::free(data_);
    data_ = bigger;
    cap_ *= 2;
  }

  T inline_[N];
  T* data_ = inline_;
  size_t size_ = 0;
  size_t cap_ = N;
};

}  // namespace detail

using detail::Small;

// The state of one fill. `values` is indexed by hole and rebound inside repetitions; `groups` is
// the stack of groups still open; without a `span`, copied tokens keep the one they were lexed
// with.
struct Template::Run {
  TokenStream& out;
  std::optional<Span> span;
  Small<const Value*, 16> values;
  Small<size_t, 16> groups;
};

void Template::print(TokenStream& out, std::initializer_list<Arg> args) const { fill(out, std::nullopt, args); }

void Template::print_at(TokenStream& out, Span span, std::initializer_list<Arg> args) const {
  fill(out, Span::located_at(span), args);
}

TokenStream Template::tokens(std::initializer_list<Arg> args) const {
  TokenStream out;
  fill(out, std::nullopt, args);
  return out;
}

void Template::fill(TokenStream& out, std::optional<Span> span, std::initializer_list<Arg> args) const {
  Run r{out, span, Small<const Value*, 16>(holes_.size()), {}};
  size_t at = 0;
  for (const Arg& a : args) {
    // Values mostly come in the order of the holes: that hole is tried first.
    size_t i = at++;
    if (i < holes_.size() && holes_[i] == a.name) {
      r.values[i] = &a.value;
      continue;
    }
    // Reached when the argument is out of order: with holes `a`, `b` and arguments `b`, `a`, both
    // are found by this search.
    bool used = false;
    for (i = 0; i < holes_.size(); ++i) {
      if (holes_[i] == a.name) {
        r.values[i] = &a.value;
        used = true;
      }
    }
    if (!used) panic("quote: the template has no hole `#" + std::string(a.name) + "`");
  }
  // Checked before `run`, so nothing is appended while a hole lacks its value and `run` can use
  // the pointers untested.
  for (size_t i = 0; i < holes_.size(); ++i) {
    if (!r.values[i]) panic("quote: no value for `#" + holes_[i] + "`");
  }
  run(r, 0, ops_.size());
}

void Template::run(Run& r, size_t begin, size_t end) const {
  const auto& tokens = source_.tokens();
  for (size_t i = begin; i < end; ++i) {
    const Op& op = ops_[i];
    switch (op.kind) {
      case Op::Copy:
        if (!r.span) {
          r.out.append(syntax::Cursor(tokens.data() + op.a, tokens.data() + op.b));
        } else {
          // A copied group keeps its `len`, which stays right because its contents are copied with
          // it.
          for (uint32_t k = op.a; k < op.b; ++k) {
            Token t = tokens[k];
            t.span = *r.span;
            t.close = *r.span;
            r.out.push(std::move(t));
          }
        }
        break;
      case Op::Open: {
        Span s = r.span.value_or(Span::call_site());
        r.groups.push_back(r.out.open_group(tokens[op.a].delimiter, s));
        break;
      }
      case Op::Close:
        r.out.close_group(r.groups.back(), r.span.value_or(Span::call_site()));
        r.groups.pop_back();
        break;
      case Op::Hole: r.values[op.a]->print(r.out); break;
      case Op::Repeat:
        repeat(r, op, i + 1);
        // The loop's own increment then lands on the op after the body: a repetition at 2 with
        // body 3 to 4 has `a` = 5, so `i` becomes 4 and then 5.
        i = op.a - 1;
        break;
    }
  }
}

void Template::repeat(Run& r, const Op& op, size_t body) const {
  Small<uint32_t, 8> seqs;
  for (uint32_t h : op.holes) {
    // Plain values are left out and so stay bound in each round. For `#(#(#x),*);*` with x = {{1,
    // 2}, {3}}, the outer rounds bind x to {1, 2} and then {3}, and the inner repetition prints
    // `1, 2; 3`.
    if (r.values[h]->is_sequence()) seqs.push_back(h);
  }
  if (seqs.empty()) panic("quote: a repetition `#(...)*` names no sequence");
  // With empty sequences the count is 0, and neither body nor separator is printed.
  size_t n = r.values[seqs[0]]->size();
  for (uint32_t h : seqs) {
    if (r.values[h]->size() != n) {
      panic("quote: `#" + holes_[seqs[0]] + "` and `#" + holes_[h] + "` have different lengths in one repetition");
    }
  }
  const auto& tokens = source_.tokens();
  for (size_t k = 0; k < n; ++k) {
    if (k > 0 && op.b != kNone) {
      Token sep = tokens[op.b];
      // Joint only with the `*` after it in the template.
      sep.spacing = syntax::Spacing::Alone;
      if (r.span) sep.span = *r.span;
      r.out.push(std::move(sep));
    }
    // Binds element k of each sequence in turn, then prints the body; the
    // depth is the number of sequences in this one repetition.
    struct Binder {
      const Template& t;
      Run& r;
      const Op& op;
      size_t body;
      const Small<uint32_t, 8>& seqs;
      size_t k;
      void bind(size_t j) {
        if (j == seqs.size()) {
          t.run(r, body, op.a);
          return;
        }
        const Value* saved = r.values[seqs[j]];
        auto next = [&](const Value& element) {
          r.values[seqs[j]] = &element;
          bind(j + 1);
        };
        // The element lives only during this call, so the remaining bindings and the body must run
        // inside the callback, not after it.
        saved->visit(k, detail::Sink(next));
        // Put back so that the next round, or a later repetition naming the same hole, finds the
        // sequence and not a dead element.
        r.values[seqs[j]] = saved;
      }
    };
    Binder{*this, r, op, body, seqs, k}.bind(0);
  }
}

const Template& StaticTemplate::lexed() const {
  // The acquire pairs with the release in the exchange below, so a thread that sees the pointer
  // also sees the finished template.
  const Template* seen = lexed_.load(std::memory_order_acquire);
  if (seen) return *seen;
  auto* made = new Template(source_);
  // Several threads may compile at once, but one exchange succeeds. On failure `seen` receives the
  // winner's pointer, which is returned after this thread's copy is deleted.
  if (lexed_.compare_exchange_strong(seen, made, std::memory_order_acq_rel, std::memory_order_acquire)) return *made;
  // Another thread lexed it first.
  delete made;
  return *seen;
}

void StaticTemplate::print(TokenStream& out, std::initializer_list<Arg> args) const { lexed().print(out, args); }

void StaticTemplate::print_at(TokenStream& out, Span span, std::initializer_list<Arg> args) const {
  lexed().print_at(out, span, args);
}

TokenStream StaticTemplate::tokens(std::initializer_list<Arg> args) const { return lexed().tokens(args); }

}  // namespace tavelin::quote
