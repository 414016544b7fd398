// Mutations of a decoded token stream, for harnesses whose input is a bridge
// buffer: byte flips rarely keep a buffer decodable, these always do, and
// they reach tokens the lexer never makes (invisible groups, `$crate`, odd
// literal texts, spans of the call site). As rustc hands over a
// `macro_rules!` expansion, a run of trees (a lifetime, a path, a type, an
// expression, a meta item, a visibility) may be wrapped in an invisible group
// and a visibility may be an empty one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "syntax/token.h"

namespace tavelin::fuzz {

using syntax::Delimiter;
using syntax::Span;
using syntax::Spacing;
using syntax::Token;
using syntax::TokenKind;

// Words that fresh() draws from with equal chance: Rust keywords, type names and option words, so
// that a single step can hit a branch a random name would hardly reach. The list is built once, on
// the first call, and shared from then on. An entry spelled with `r#` is not used as it stands:
// fresh() turns it into a raw identifier.
inline const std::vector<std::string>& ident_pool() {
  static const std::vector<std::string> pool = {"tavelin",
                                                "struct",
                                                "enum",
                                                "union",
                                                "pub",
                                                "crate",
                                                "where",
                                                "for",
                                                "dyn",
                                                "impl",
                                                "fn",
                                                "Self",
                                                "self",
                                                "super",
                                                "as",
                                                "mut",
                                                "const",
                                                "unsafe",
                                                "extern",
                                                "_",
                                                "T",
                                                "u8",
                                                "Option",
                                                "Vec",
                                                "String",
                                                "derive",
                                                "default",
                                                "rename",
                                                "rename_all",
                                                "map",
                                                "and_then",
                                                "bound",
                                                "allow_unknown_fields",
                                                "attributes",
                                                "forward_attrs",
                                                "from_ident",
                                                "supports",
                                                "skip",
                                                "word",
                                                "multiple",
                                                "with",
                                                "flatten",
                                                "ident",
                                                "attrs",
                                                "vis",
                                                "generics",
                                                "data",
                                                "ty",
                                                "bounds",
                                                "discriminant",
                                                "fields",
                                                "any",
                                                "struct_named",
                                                "enum_unit",
                                                "true",
                                                "false",
                                                "doc",
                                                "cfg",
                                                "static",
                                                "a",
                                                "b",
                                                "$crate",
                                                "r#type",
                                                "raw"};
  return pool;
}

inline const std::vector<std::string>& literal_pool() {
  static const std::vector<std::string> pool = {"\"\"",
                                                "\"x\"",
                                                "\"kebab-case\"",
                                                "\"T: Clone\"",
                                                "\"a::b\"",
                                                "\"Self::f\"",
                                                "\"1 +\"",
                                                "\"\\u{110000}\"",
                                                "\"\\x80\"",
                                                "\"\\\n  x\"",
                                                "\"unterminated",
                                                "r\"raw\"",
                                                "r#\"x\"#",
                                                "r##\"",
                                                "b\"b\"",
                                                "br\"x\"",
                                                "c\"c\"",
                                                "c\"\\0\"",
                                                "'c'",
                                                "'ab'",
                                                "''",
                                                "b'\\xFF'",
                                                "'\\u{D800}'",
                                                "1",
                                                "0",
                                                "1u8",
                                                "256u8",
                                                "0x",
                                                "0b2",
                                                "1e",
                                                "1.5e-3f64",
                                                "1_000",
                                                "18446744073709551616",
                                                "1.",
                                                "1.0.0",
                                                "true",
                                                "x",
                                                "1 2",
                                                "\"a\" \"b\"",
                                                "\xC3\xA9"};
  return pool;
}

// Holds the stream as one flat list in which a group entry is followed directly by its contents,
// and the group's `len` counts those entries, nested ones included. Every edit has to keep each
// enclosing `len` in step with the list, or a group would swallow or lose its neighbours. mutate()
// runs a few random steps in place, and the result is read back through tokens().
class TokenMutator {
 public:
  // `tokens` must already be well nested, because the steps trust each group's `len` without
  // checking it against the end of the list.
  TokenMutator(std::vector<Token> tokens, uint32_t span_count, unsigned seed)
      : t_(std::move(tokens)), span_count_(span_count), rng_(seed) {}

  // A view of the live list, so the next mutate() changes what it shows.
  const std::vector<Token>& tokens() const { return t_; }
  // Stays as given: mutations point tokens at other spans of the table but never grow or shrink
  // it.
  uint32_t span_count() const { return span_count_; }

  void mutate() {
    // One to three steps, each working on the result of the one before. A step may change nothing,
    // for instance when it is to unwrap a leaf.
    size_t steps = 1 + pick(3);
    for (size_t i = 0; i < steps; ++i) step();
  }

 private:
  // A number below `n`, or 0 without a draw when `n` is 0, which keeps the modulo defined.
  size_t pick(size_t n) { return n == 0 ? 0 : rng_() % n; }
  // Entries taken by the whole tree at `i`: 1 for a leaf, 4 for a group whose `len` is 3.
  size_t tree_width(size_t i) const { return t_[i].kind == TokenKind::Group ? 1 + t_[i].len : 1; }

  // Where the innermost group holding position `i` ends (the stream's end at
  // the top level).
  size_t level_end(size_t i) const {
    size_t end = t_.size();
    for (size_t g = 0; g < i; ++g) {
      // The contents of a group at `g` occupy g + 1 to g + len, so a group at 2 with `len` 3 holds
      // positions 3 to 5 and ends at 6. The smallest end among the holders belongs to the
      // innermost one.
      if (t_[g].kind == TokenKind::Group && i <= g + t_[g].len) end = std::min(end, g + 1 + t_[g].len);
    }
    return end;
  }

  // Puts a group entry before the `width` entries at `at`, which thereby become its contents. They
  // must be whole sibling trees, or the new group would cut across an existing one.
  void insert_group(size_t at, size_t width, Delimiter d) {
    Token g;
    g.kind = TokenKind::Group;
    g.delimiter = d;
    g.len = static_cast<uint32_t>(width);
    g.span = any_span();
    g.close = any_span();
    // Enclosing groups gain only the new entry, since they already count the wrapped ones. This
    // has to come before the insert, while positions still match the old lengths.
    adjust(at, 1);
    t_.insert(t_.begin() + static_cast<long>(at), g);
  }

  // Adds `delta` to the length of every group that holds position `pos`
  // (strictly inside it).
  void adjust(size_t pos, long delta) {
    for (size_t g = 0; g < pos && g < t_.size(); ++g) {
      // A position just past the last entry counts as outside: with a group at 0 of `len` 2, an
      // insert at 2 grows it to 3, while one at 3 lands after it. An insert right behind an empty
      // group is therefore its sibling, not its content.
      if (t_[g].kind == TokenKind::Group && pos <= g + t_[g].len) {
        t_[g].len = static_cast<uint32_t>(static_cast<long>(t_[g].len) + delta);
      }
    }
  }

  Span any_span() {
    // Without a span table no index would be valid, so the call site is the only choice; otherwise
    // it is taken about one time in four.
    if (span_count_ == 0 || pick(4) == 0) return Span::call_site();
    return Span::at(static_cast<uint32_t>(pick(span_count_)));
  }

  Token fresh() {
    switch (pick(3)) {
      case 0: {
        Token t = Token::ident(ident_pool()[pick(ident_pool().size())], any_span(), pick(8) == 0);
        // The token keeps the prefix as a flag, so `r#type` becomes the text `type` with `raw`
        // set.
        if (t.text.view().starts_with("r#")) {
          t.text = t.text.view().substr(2);
          t.raw = true;
        }
        // Rust has no raw form of these words, so the flag drawn at random is dropped for them.
        if (t.raw && (t.text == "_" || t.text == "crate" || t.text == "self" || t.text == "super" || t.text == "Self" ||
                      t.text == "$crate"))
          t.raw = false;
        return t;
      }
      case 1: {
        static const char puncts[] = "=<>!~+-*/%^&|@.,;:#$?'";
        // The size is reduced by one to leave out the string's terminating zero.
        return Token::punct(puncts[pick(sizeof puncts - 1)], pick(2) ? Spacing::Joint : Spacing::Alone, any_span());
      }
      default: return Token::literal(literal_pool()[pick(literal_pool().size())], any_span());
    }
  }

  void step() {
    // The cases below need a tree to act on, and an earlier removal may have emptied the list.
    if (t_.empty()) {
      t_.push_back(fresh());
      return;
    }
    size_t i = pick(t_.size());
    switch (pick(11)) {
      case 8: {  // a run of sibling trees in an invisible group, as a fragment
        size_t end = level_end(i), j = i;
        // Moves by whole trees and stops at the end of the level. With a leaf at 5, a group of
        // `len` 2 at 6 and the level ending at 9, `j` goes to 6 and then 9, giving a width of 4.
        for (size_t n = 1 + pick(4); n > 0 && j < end; --n) j += tree_width(j);
        insert_group(i, j - i, Delimiter::None);
        break;
      }
      case 9:  // an empty invisible group, as an empty `$v:vis`
        insert_group(i, 0, Delimiter::None);
        break;
      case 10: {  // `$crate::` before a tree
        adjust(i, 3);
        Token dollar_crate = Token::ident("$crate", any_span());
        Token colon = Token::punct(':', Spacing::Joint, any_span());
        Token colon2 = Token::punct(':', Spacing::Alone, any_span());
        t_.insert(t_.begin() + static_cast<long>(i), {dollar_crate, colon, colon2});
        break;
      }
      case 0: {  // remove a tree
        size_t w = tree_width(i);
        adjust(i, -static_cast<long>(w));
        t_.erase(t_.begin() + static_cast<long>(i), t_.begin() + static_cast<long>(i + w));
        break;
      }
      case 1: {  // copy a tree to another place
        size_t w = tree_width(i);
        // Taken before adjust(), because the target may lie inside the tree itself. A group at 2
        // with `len` 3 copied to position 4 grows to 7, while the copy inside it keeps 3.
        std::vector<Token> copy(t_.begin() + static_cast<long>(i), t_.begin() + static_cast<long>(i + w));
        // The position may equal the size, which appends at the top level.
        size_t at = pick(t_.size() + 1);
        adjust(at, static_cast<long>(w));
        t_.insert(t_.begin() + static_cast<long>(at), copy.begin(), copy.end());
        break;
      }
      case 2: {  // insert a new token
        size_t at = pick(t_.size() + 1);
        adjust(at, 1);
        t_.insert(t_.begin() + static_cast<long>(at), fresh());
        break;
      }
      case 3:  // replace a leaf
        // A leaf for a leaf leaves all lengths as they are; a group is skipped, since its contents
        // would be left behind.
        if (t_[i].kind != TokenKind::Group) t_[i] = fresh();
        break;
      case 4:  // wrap a tree in a group
        insert_group(i, tree_width(i), static_cast<Delimiter>(pick(4)));
        break;
      case 5:  // unwrap a group
        if (t_[i].kind == TokenKind::Group) {
          // Only the group's own entry goes. Its contents move up one level and stay counted by
          // the groups around it.
          adjust(i, -1);
          t_.erase(t_.begin() + static_cast<long>(i));
        }
        break;
      case 6:  // another delimiter, spacing or span
        if (t_[i].kind == TokenKind::Group) t_[i].delimiter = static_cast<Delimiter>(pick(4));
        if (t_[i].kind == TokenKind::Punct) t_[i].spacing = pick(2) ? Spacing::Joint : Spacing::Alone;
        t_[i].span = any_span();
        break;
      default:  // swap two neighbouring trees at the same level
        if (i + tree_width(i) < t_.size()) {
          size_t j = i + tree_width(i);
          size_t wj = tree_width(j);
          // Only when the second tree lies in the same group as the first.
          bool same_level = true;
          for (size_t g = 0; g < i; ++g) {
            // The second tree is outside a group that holds the first if it ends beyond that
            // group's end; swapping then would move entries across the boundary.
            if (t_[g].kind == TokenKind::Group && i <= g + t_[g].len && j + wj > g + 1 + t_[g].len) same_level = false;
          }
          if (same_level) {
            // Both trees are copied out, as their widths may differ and the writes overlap. With
            // one entry at 4 and three at 5, the three go to 4 to 6 and the one to 7. The total is
            // unchanged, so no length needs adjusting.
            std::vector<Token> a(t_.begin() + static_cast<long>(i), t_.begin() + static_cast<long>(j));
            std::vector<Token> b(t_.begin() + static_cast<long>(j), t_.begin() + static_cast<long>(j + wj));
            std::copy(b.begin(), b.end(), t_.begin() + static_cast<long>(i));
            std::copy(a.begin(), a.end(), t_.begin() + static_cast<long>(i + wj));
          }
        }
        break;
    }
  }

  std::vector<Token> t_;
  uint32_t span_count_;
  // Seeded by the caller, so a run can be repeated from the same tokens, span count and seed.
  std::minstd_rand rng_;
};

}  // namespace tavelin::fuzz
