/*
 * Parses paths, with the generic arguments, return types and macro calls attached to them, into
 * syntax nodes and prints those nodes back as tokens. The parse functions fill an output node in
 * place and return false on failure, when the node may be half filled. parse_path and parse_qpath
 * both end in parse_segments, which appends to the path it is given. Punctuation that is read is
 * kept in the nodes, and the print methods emit it again in source order.
 */
#include "syntax/path.h"

#include "syntax/expr.h"
#include "syntax/parse.h"

namespace tavelin::syntax {

namespace {

// Keywords that are path segments of their own; `$crate` is how a macro's
// expansion names its own crate.
bool is_path_keyword(std::string_view w) {
  return w == "self" || w == "Self" || w == "super" || w == "crate" || w == "$crate";
}

// A raw identifier passes even when its text is a keyword, and so do the path keywords; other
// keywords and `_` fail. A null token gives false.
bool is_segment_ident(const Token* t) {
  return t && t->kind == TokenKind::Ident &&
         (t->raw || is_path_keyword(t->text) || (!is_keyword(t->text) && t->text != "_"));
}

bool parse_segment_ident(Parser& p, Ident& out) {
  if (!is_segment_ident(p.token())) return parse_ident(p, out);
  out = Ident::from_token(*p.token());
  p.advance();
  return true;
}

bool parse_parenthesized_args(Parser& p, ParenthesizedArgs& out) {
  auto inner = p.expect_group(Delimiter::Parenthesis, &out.paren);
  if (!inner) return false;
  // Each input is pushed empty and parsed in its slot. `()` never enters the loop, and the test at
  // the top also accepts a trailing comma: `(A,)` gives one input and one comma.
  while (!inner->eof()) {
    out.inputs.push_value(Type{});
    if (!parse_type(*inner, out.inputs.back())) return false;
    if (inner->eof()) break;
    Tok comma;
    if (!inner->expect_punct(',', &comma)) return false;
    out.inputs.push_punct(comma);
  }
  return parse_return_type(p, out.output);
}

bool parse_segment(Parser& p, PathStyle style, PathSegment& out) {
  if (!parse_segment_ident(p, out.ident)) return false;
  if (style == PathStyle::Mod) return true;
  // `::` is two tokens, so the `<` of a turbofish is the third, at ahead(2). In expression style a
  // bare `<` is left unread, since in `a < b` it is a comparison.
  bool turbofish = p.peek_op("::") && p.ahead(2).is_punct('<');
  if (turbofish || (style == PathStyle::Type && p.peek_punct('<'))) {
    // The arguments are parsed in place.
    AngleBracketedArgs& args = out.arguments.value.emplace<AngleBracketedArgs>();
    if (turbofish) {
      args.colon2.emplace();
      p.eat_op("::", &*args.colon2);
    }
    return parse_angle_bracketed_args(p, args);
  }
  if (style == PathStyle::Type && p.peek_group(Delimiter::Parenthesis)) {
    return parse_parenthesized_args(p, out.arguments.value.emplace<ParenthesizedArgs>());
  }
  return true;
}

// `segment (:: segment)*`, appended to `out`.
bool parse_segments(Parser& p, PathStyle style, Path& out) {
  for (;;) {
    out.segments.push_value(PathSegment{});
    if (!parse_segment(p, style, out.segments.back())) return false;
    // parse_segment has already taken the `::` of a turbofish, so one seen here is a separator and
    // commits the loop to another segment.
    if (!p.peek_op("::")) return true;
    Op<2> sep;
    p.eat_op("::", &sep);
    out.segments.push_punct(sep);
  }
}

// Prints the segments in [from, to) and the separators between them. The separator after the last
// one is left to the caller, as print_qpath has to put a `>` before it.
void print_segments(TokenStream& out, const Path& path, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    path.segments[i].print(out);
    if (i + 1 < to) {
      if (const Op<2>* sep = path.segments.punct(i)) print_op(out, "::", *sep);
    }
  }
}

}  // namespace

bool peek_path_start(const Parser& p) {
  if (p.peek_op("::")) return is_segment_ident(p.ahead(2).get());
  return is_segment_ident(p.token());
}

bool parse_path(Parser& p, PathStyle style, Path& out) {
  if (p.peek_op("::")) {
    out.leading_colon.emplace();
    p.eat_op("::", &*out.leading_colon);
  }
  return parse_segments(p, style, out);
}

// For `<T as a::B>::C` the trait path leaves segments a and B, `position` becomes 2, and
// parse_segments appends C to the same list. For `<T>::C` the position stays 0 and C is the only
// segment.
bool parse_qpath(Parser& p, PathStyle style, std::optional<QSelf>& qself, Path& out) {
  if (!p.peek_punct('<')) return parse_path(p, style, out);
  QSelf& q = qself.emplace();
  p.eat_punct('<', &q.lt);
  q.ty = Box<Type>(std::in_place);
  if (!parse_type(p, *q.ty)) return false;
  Span as_token;
  if (p.eat_keyword("as", &as_token)) {
    q.as_token = as_token;
    if (!parse_path(p, PathStyle::Type, out)) return false;
    q.position = out.segments.size();
  }
  if (!p.expect_punct('>', &q.gt)) return false;
  Op<2> sep;
  if (!p.expect_op("::", &sep)) return false;
  // The `::` after `>` is stored where print_qpath looks for it: behind the last trait segment or,
  // with no trait, in `leading_colon`, which nothing has filled in that case.
  if (q.position > 0) {
    out.segments.push_punct(sep);
  } else {
    out.leading_colon = sep;
  }
  return parse_segments(p, style, out);
}

bool parse_meta_path(Parser& p, Path& out) {
  if (p.peek_group(Delimiter::None)) {
    // `#[$path(...)]` with `$path:path` from a macro.
    DepthGuard depth(p);
    if (!depth.ok()) return false;
    auto inner = p.eat_group(Delimiter::None);
    return parse_meta_path(*inner, out) && inner->finish();
  }
  if (p.peek_op("::")) {
    out.leading_colon.emplace();
    p.eat_op("::", &*out.leading_colon);
  }
  for (;;) {
    PathSegment seg;
    if (!parse_any_ident(p, seg.ident)) return false;
    out.segments.push_value(std::move(seg));
    // Goes on only when an identifier follows the `::`; otherwise the `::` stays unread and the
    // path so far is accepted.
    if (!(p.peek_op("::") && !p.ahead(2).eof() && p.ahead(2).get()->kind == TokenKind::Ident)) return true;
    Op<2> sep;
    p.eat_op("::", &sep);
    out.segments.push_punct(sep);
  }
}

bool parse_angle_bracketed_args(Parser& p, AngleBracketedArgs& out) {
  if (!p.expect_punct('<', &out.lt)) return false;
  for (;;) {
    // Tested before each argument, this accepts `<>` and a trailing comma as in `<A,>`; the second
    // test ends a list without one.
    if (p.peek_punct('>')) break;
    out.args.push_value(GenericArgument{});
    if (!parse_generic_argument(p, out.args.back())) return false;
    if (p.peek_punct('>')) break;
    Tok comma;
    if (!p.eat_punct(',', &comma)) {
      p.expected("`>`");
      return p.fail();
    }
    out.args.push_punct(comma);
  }
  return p.expect_punct('>', &out.gt);
}

// Lifetimes and constants are picked by lookahead. The rest is parsed as a type first, and turned
// into another alternative when a `=` or `:` shows that the type was really a name.
bool parse_generic_argument(Parser& p, GenericArgument& out) {
  if (peek_lifetime(p)) return parse_lifetime(p, out.value.emplace<Lifetime>());
  if (peek_const_arg_start(p)) return parse_const_arg(p, *out.value.emplace<Box<Expr>>(std::in_place));
  Type& ty = *out.value.emplace<Box<Type>>(std::in_place);
  if (!parse_type(p, ty)) return false;
  // `Name = ...`, `Name<..> = ...` and `Name: Bounds` begin like a type.
  TypePath* tp = ty.as<TypePath>();
  // Only a single plain segment can be such a name. It may have angle-bracketed arguments, as in
  // `Item<'a> = T`, but `a::B`, `<T>::B` and `Fn(A)` stay types.
  bool named = tp && !tp->qself && !tp->path.leading_colon && tp->path.segments.size() == 1 &&
               !tp->path.segments[0].arguments.parenthesized();
  if (named && (p.peek_op("=") || p.peek_op(":"))) {
    // `seg` lives inside `out.value`, so the identifier and generics are moved into a new node
    // before `out.value` is replaced; the reference is dead after that assignment.
    PathSegment& seg = tp->path.segments[0];
    std::optional<AngleBracketedArgs> generics;
    if (auto* a = seg.arguments.angle_bracketed()) generics.emplace(std::move(*a));
    Tok punct;
    if (p.eat_punct(':', &punct)) {
      // These bounds nest with no type around them to count the level.
      DepthGuard depth(p);
      if (!depth.ok()) return false;
      Constraint c{std::move(seg.ident), std::move(generics), punct, {}};
      if (!parse_bounds(p, c.bounds)) return false;
      out.value = std::move(c);
      return true;
    }
    p.eat_punct('=', &punct);
    if (peek_const_arg_start(p)) {
      Expr e;
      if (!parse_const_arg(p, e)) return false;
      out.value = AssocConst{std::move(seg.ident), std::move(generics), punct, std::move(e)};
      return true;
    }
    Type bound;
    if (!parse_type(p, bound)) return false;
    out.value = AssocType{std::move(seg.ident), std::move(generics), punct, std::move(bound)};
    return true;
  }
  return true;
}

bool parse_return_type(Parser& p, ReturnType& out) {
  if (!p.peek_op("->")) return true;
  out.arrow.emplace();
  p.eat_op("->", &*out.arrow);
  Type t;
  // The type may not take a `+`: in `Fn() -> A + B` the `+ B` belongs to the enclosing bound list.
  if (!parse_type_no_plus(p, t)) return false;
  out.ty = std::move(t);
  return true;
}

bool parse_macro_rest(Parser& p, Path path, Macro& out) {
  out.path = std::move(path);
  if (!p.expect_punct('!', &out.bang)) return false;
  const Token* g = p.token();
  // An invisible group is refused just like a missing one, and the failure lists the three visible
  // delimiters.
  if (!g || g->kind != TokenKind::Group || g->delimiter == Delimiter::None) {
    p.expected("`(`");
    p.expected("`[`");
    p.expected("`{`");
    return p.fail();
  }
  out.delimiter = Delim::of(*g);
  out.tokens = TokenStream::from(p.cursor().enter());
  p.advance();
  return true;
}

const Ident* Path::get_ident() const {
  // The result points into `segments`, so it lasts only while the path is left unchanged.
  if (leading_colon || segments.size() != 1 || !segments[0].arguments.is_none()) return nullptr;
  return &segments[0].ident;
}

bool Path::is_ident(std::string_view text) const {
  const Ident* i = get_ident();
  return i && *i == text;
}

const Type* GenericArgument::type() const {
  auto* b = value.get_if<Box<Type>>();
  return b ? b->get() : nullptr;
}

const Expr* GenericArgument::const_expr() const {
  auto* b = value.get_if<Box<Expr>>();
  return b ? b->get() : nullptr;
}

void AngleBracketedArgs::print(TokenStream& out) const {
  if (colon2) print_op(out, "::", *colon2);
  print_punct(out, '<', lt);
  print_punctuated(out, args, ',');
  print_punct(out, '>', gt);
}

void ReturnType::print(TokenStream& out) const {
  if (!arrow) return;
  print_op(out, "->", *arrow);
  // `ty` is dereferenced on the strength of `arrow` alone, so code that builds a ReturnType must
  // set both.
  ty->print(out);
}

void ParenthesizedArgs::print(TokenStream& out) const {
  size_t g = open_delim(out, paren);
  print_punctuated(out, inputs, ',');
  out.close_group(g);
  output.print(out);
}

void PathArguments::print(TokenStream& out) const {
  if (auto* a = angle_bracketed()) a->print(out);
  if (auto* a = parenthesized()) a->print(out);
}

void PathSegment::print(TokenStream& out) const {
  ident.print(out);
  arguments.print(out);
}

void Path::print(TokenStream& out) const {
  if (leading_colon) print_op(out, "::", *leading_colon);
  print_segments(out, *this, 0, segments.size());
}

void print_qpath(TokenStream& out, const std::optional<QSelf>& qself, const Path& path) {
  if (!qself) {
    path.print(out);
    return;
  }
  print_punct(out, '<', qself->lt);
  qself->ty->print(out);
  size_t pos = qself->position;
  if (qself->as_token) {
    print_keyword(out, "as", *qself->as_token);
    if (path.leading_colon) print_op(out, "::", *path.leading_colon);
    print_segments(out, path, 0, pos);
  }
  print_punct(out, '>', qself->gt);
  // With a trait, the `::` after `>` is the separator behind the last trait segment: punct(1) for
  // `<T as a::B>::C`. Any `leading_colon` then belonged to the trait path and is already printed.
  if (pos > 0) {
    if (const Op<2>* sep = path.segments.punct(pos - 1)) print_op(out, "::", *sep);
  } else if (path.leading_colon) {
    print_op(out, "::", *path.leading_colon);
  }
  print_segments(out, path, pos, path.segments.size());
}

void GenericArgument::print(TokenStream& out) const {
  struct {
    TokenStream& out;
    void operator()(const Lifetime& l) { l.print(out); }
    void operator()(const Box<Type>& t) { t->print(out); }
    void operator()(const Box<Expr>& e) { e->print(out); }
    void operator()(const AssocType& a) {
      a.ident.print(out);
      if (a.generics) a.generics->print(out);
      print_punct(out, '=', a.eq);
      a.ty->print(out);
    }
    void operator()(const AssocConst& a) {
      a.ident.print(out);
      if (a.generics) a.generics->print(out);
      print_punct(out, '=', a.eq);
      a.value->print(out);
    }
    void operator()(const Constraint& c) {
      c.ident.print(out);
      if (c.generics) c.generics->print(out);
      print_punct(out, ':', c.colon);
      print_punctuated(out, c.bounds, '+');
    }
  } visitor{out};
  value.visit(visitor);
}

void Macro::print(TokenStream& out) const {
  path.print(out);
  print_punct(out, '!', bang);
  size_t g = open_delim(out, delimiter);
  // close_group works out the length from what was added since the group was opened, so the tokens
  // go in between.
  out.append(tokens);
  out.close_group(g);
}

}  // namespace tavelin::syntax
