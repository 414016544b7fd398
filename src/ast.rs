//! The generic shapes the conversions read: items of an attribute's argument
//! list ([`NestedMeta`]) and declaration bodies held as member records
//! ([`Data`], [`Fields`], [`Style`]).

use std::{fmt, slice};

use proc_macro2::{Delimiter, Span, TokenStream};
use quote::ToTokens;
use syn::buffer::Cursor;
use syn::ext::IdentExt;
use syn::parse::{Parse, ParseStream, Parser};
use syn::punctuated::Punctuated;
use syn::{
    Expr, ExprLit, ExprPath, Ident, Lit, LitBool, MacroDelimiter, Meta, MetaList, MetaNameValue,
    Path, PathSegment, Token,
};

use crate::error::Accumulator;
use crate::{Error, FromField, FromVariant, Result};

/// One item of an attribute's argument list: a meta item (`skip`,
/// `supports(named)`, `rename = "x"`) or a literal (`"x"`, `1`, `true`).
///
/// ```
/// use tavelin::ast::NestedMeta;
///
/// let items = NestedMeta::parse_meta_list(quote::quote!(skip, rename = "x", "lit")).unwrap();
/// assert!(matches!(items[0], NestedMeta::Meta(syn::Meta::Path(_))));
/// assert!(matches!(items[1], NestedMeta::Meta(syn::Meta::NameValue(_))));
/// assert!(matches!(items[2], NestedMeta::Lit(_)));
/// ```
// Unboxed, so that callers can match the meta item's own variants directly.
#[allow(clippy::large_enum_variant)]
#[derive(Clone)]
pub enum NestedMeta {
    /// A path, a path with a delimited token list, or `path = expression`.
    Meta(Meta),
    /// A literal.
    Lit(Lit),
}

/// The case and the tokens: `Meta(Meta::Path(skip))`,
/// `Meta(Meta::List(supports(struct_named)))`, `Meta(Meta::NameValue(rename = "x"))`,
/// `Lit(Lit::Str("x"))`. Written by hand, so that syn's `Debug` impls (its
/// `extra-traits`, a cost to every user's build) are not needed.
impl fmt::Debug for NestedMeta {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            NestedMeta::Meta(meta) => {
                let case = match meta {
                    Meta::Path(_) => "Path",
                    Meta::List(_) => "List",
                    Meta::NameValue(_) => "NameValue",
                };
                write!(f, "Meta(Meta::{case}({}))", meta.to_token_stream())
            }
            NestedMeta::Lit(lit) => {
                let case = match lit {
                    Lit::Str(_) => "Str",
                    Lit::ByteStr(_) => "ByteStr",
                    Lit::CStr(_) => "CStr",
                    Lit::Byte(_) => "Byte",
                    Lit::Char(_) => "Char",
                    Lit::Int(_) => "Int",
                    Lit::Float(_) => "Float",
                    Lit::Bool(_) => "Bool",
                    // `Verbatim`, and any kind a later syn adds.
                    _ => "Verbatim",
                };
                write!(f, "Lit(Lit::{case}({}))", lit.to_token_stream())
            }
        }
    }
}

impl NestedMeta {
    /// Splits `tokens` into comma-separated items, with an optional trailing
    /// comma. Every token must be used.
    ///
    /// ```
    /// use tavelin::ast::NestedMeta;
    ///
    /// assert!(NestedMeta::parse_meta_list(quote::quote!()).unwrap().is_empty());
    /// assert_eq!(NestedMeta::parse_meta_list(quote::quote!(a,)).unwrap().len(), 1);
    /// let err = NestedMeta::parse_meta_list(quote::quote!(a,,)).unwrap_err();
    /// assert_eq!(err.to_string(), "expected identifier or literal");
    /// ```
    pub fn parse_meta_list(tokens: TokenStream) -> syn::Result<Vec<Self>> {
        parse_items.parse2(tokens)
    }

    /// Splits the arguments of a delimited meta item as
    /// [`NestedMeta::parse_meta_list`] does, with a list that ends too soon
    /// reported at its closing delimiter, as [`syn::MetaList::parse_args`]
    /// reports it.
    ///
    /// ```
    /// use tavelin::ast::NestedMeta;
    ///
    /// let list: syn::MetaList = syn::parse_quote!(demo(a, b = 1));
    /// assert_eq!(NestedMeta::parse_args(&list).unwrap().len(), 2);
    /// let list: syn::MetaList = syn::parse_quote!(demo(name = ));
    /// let err = NestedMeta::parse_args(&list).unwrap_err();
    /// assert_eq!(err.to_string(), "unexpected end of input, expected an expression");
    /// ```
    pub fn parse_args(list: &MetaList) -> syn::Result<Vec<Self>> {
        list.parse_args_with(parse_items)
    }
}

/// The items of a list, for parsers that set their own scope.
pub(crate) fn parse_items(input: ParseStream) -> syn::Result<Vec<NestedMeta>> {
    let mut depth = DepthCheck::new(input.cursor());
    // Comma-separated with an optional trailing comma, as
    // `Punctuated::parse_terminated` reads them, straight into the list.
    let mut items = Vec::new();
    while !input.is_empty() {
        depth.unless_plain(input)?;
        match parse_item(input, Some(&mut depth)) {
            Ok(item) => items.push(item),
            Err(err) => return Err(depth.before(err)),
        }
        if input.is_empty() {
            break;
        }
        depth.unless_plain(input)?;
        if !skip_comma(input) {
            if let Err(err) = input.parse::<Token![,]>() {
                return Err(depth.before(err));
            }
        }
    }
    Ok(items)
}

/// Steps over a `,`, seen as syn's peeking sees it, or leaves the input alone
/// so that parsing the comma reports what stands there instead.
fn skip_comma(input: ParseStream) -> bool {
    input
        .step(|cursor| match cursor.punct() {
            Some((punct, rest)) if punct.as_char() == ',' => Ok(((), rest)),
            _ => Err(cursor.error("")),
        })
        .is_ok()
}

/// The nesting check of one list, run at most once and only when the parse
/// meets something it would descend into: a group (invisible ones included),
/// an expression for syn's parser, or an error, which the check's own error
/// replaces. The check reads the whole list from its start, so its verdict is
/// the one it would give up front; a list of words, literals and plain
/// name-values, as nearly every attribute is, never pays for the walk.
struct DepthCheck<'a> {
    start: Cursor<'a>,
    done: bool,
}

impl<'a> DepthCheck<'a> {
    fn new(start: Cursor<'a>) -> Self {
        DepthCheck { start, done: false }
    }

    fn run(&mut self) -> syn::Result<()> {
        if self.done {
            return Ok(());
        }
        self.done = true;
        check_depth(self.start)
    }

    /// Runs the check when the next token is a group.
    fn unless_plain(&mut self, input: ParseStream) -> syn::Result<()> {
        if !self.done && input.cursor().any_group().is_some() {
            return self.run();
        }
        Ok(())
    }

    /// The error to return in place of `err`.
    fn before(&mut self, err: syn::Error) -> syn::Error {
        match self.run() {
            Ok(()) => err,
            Err(too_deep) => too_deep,
        }
    }
}

/// Runs the list's check, when there is one, at a point where the parse
/// leaves the plain tokens.
fn leave_plain(depth: &mut Option<&mut DepthCheck>) -> syn::Result<()> {
    match depth {
        Some(depth) => depth.run(),
        None => Ok(()),
    }
}

fn check_plain(depth: &mut Option<&mut DepthCheck>, input: ParseStream) -> syn::Result<()> {
    match depth {
        Some(depth) => depth.unless_plain(input),
        None => Ok(()),
    }
}

impl Parse for NestedMeta {
    /// A literal (a negative number, `-1`, is one literal), unless it is
    /// `true` or `false` followed by `=` (then it is the name of a
    /// name-value item); else a meta item when an identifier,
    /// keywords included, or `::` and an identifier follow; else "expected
    /// identifier or literal".
    fn parse(input: ParseStream) -> syn::Result<Self> {
        parse_item(input, None)
    }
}

fn parse_item(input: ParseStream, depth: Option<&mut DepthCheck>) -> syn::Result<NestedMeta> {
    // The usual first tokens are told apart on the cursor: peeking for a
    // literal parses one and builds an error when there is none.
    let cursor = input.cursor();
    if let Some((ident, rest)) = cursor.ident() {
        // Followed by `=`, even `true` and `false` name an item.
        if is_punct(rest, '=') || !is_bool_word(&ident) {
            return parse_meta(input, depth).map(NestedMeta::Meta);
        }
    } else if cursor.literal().is_some() {
        return input.parse().map(NestedMeta::Lit);
    }
    if input.peek(Lit) && !(input.peek(LitBool) && input.peek2(Token![=])) {
        input.parse().map(NestedMeta::Lit)
    } else if input.peek(Ident::peek_any)
        || (input.peek(Token![::]) && input.peek3(Ident::peek_any))
    {
        parse_meta(input, depth).map(NestedMeta::Meta)
    } else {
        Err(input.error("expected identifier or literal"))
    }
}

fn is_bool_word(ident: &Ident) -> bool {
    let text = ident.to_string();
    text == "true" || text == "false"
}

/// Whether the cursor is at `ch`, seen through invisible groups as syn's
/// peeking sees it.
fn is_punct(cursor: Cursor, ch: char) -> bool {
    matches!(cursor.punct(), Some((punct, _)) if punct.as_char() == ch)
}

fn parse_meta(input: ParseStream, mut depth: Option<&mut DepthCheck>) -> syn::Result<Meta> {
    let path = parse_meta_path(input, &mut depth)?;
    let cursor = input.cursor();
    // Told apart on the cursor, which sees through invisible groups as
    // peeking does: the checks run for nearly every item.
    let delimiter = if (cursor.any_group().is_none() && cursor.punct().is_some()) || cursor.eof() {
        None
    } else if cursor.group(Delimiter::Parenthesis).is_some() {
        leave_plain(&mut depth)?;
        let content;
        Some((
            MacroDelimiter::Paren(syn::parenthesized!(content in input)),
            content,
        ))
    } else if cursor.group(Delimiter::Bracket).is_some() {
        leave_plain(&mut depth)?;
        let content;
        Some((
            MacroDelimiter::Bracket(syn::bracketed!(content in input)),
            content,
        ))
    } else if cursor.group(Delimiter::Brace).is_some() {
        leave_plain(&mut depth)?;
        let content;
        Some((
            MacroDelimiter::Brace(syn::braced!(content in input)),
            content,
        ))
    } else {
        None
    };
    if let Some((delimiter, content)) = delimiter {
        return Ok(Meta::List(MetaList {
            path,
            delimiter,
            tokens: content.parse()?,
        }));
    }
    // `=`, but not `==` or `=>`.
    if let Some((eq, rest)) = cursor.punct() {
        if eq.as_char() == '='
            && !(eq.spacing() == proc_macro2::Spacing::Joint
                && (is_punct(rest, '=') || is_punct(rest, '>')))
        {
            check_plain(&mut depth, input)?;
            let eq_token = input.step(|cursor| match cursor.punct() {
                Some((eq, rest)) => Ok((Token![=](eq.span()), rest)),
                None => Err(cursor.error("expected `=`")),
            })?;
            return Ok(Meta::NameValue(MetaNameValue {
                path,
                eq_token,
                value: parse_value(input, depth)?,
            }));
        }
    }
    Ok(Meta::Path(path))
}

/// The value of a name-value item. A lone literal or plain path that ends
/// the item is built here as syn's expression parser would build it: that
/// parser's descent costs far more in the unoptimised builds proc macros
/// usually run in.
fn parse_value(input: ParseStream, mut depth: Option<&mut DepthCheck>) -> syn::Result<Expr> {
    if let Some(expr) = simple_value(input) {
        return Ok(expr);
    }
    leave_plain(&mut depth)?;
    input.parse()
}

fn simple_value(input: ParseStream) -> Option<Expr> {
    let cursor = input.cursor();
    // An invisible group is left to the expression parser, which keeps it.
    if cursor.any_group().is_some() {
        return None;
    }
    if let Some((_, rest)) = cursor.literal() {
        if !ends_item(rest) {
            return None;
        }
        let lit = input.parse().ok()?;
        return Some(Expr::Lit(ExprLit {
            attrs: Vec::new(),
            lit,
        }));
    }
    let path = plain_path(input)?;
    Some(Expr::Path(ExprPath {
        attrs: Vec::new(),
        qself: None,
        path,
    }))
}

/// `a`, `a::b`, `::a::b`: identifiers that are not keywords, without
/// generic arguments or groups, ending the item. Read off the cursor, and
/// nothing is consumed unless the whole path is plain.
fn plain_path(input: ParseStream) -> Option<Path> {
    input
        .step(|cursor| {
            let not_plain = || Err(cursor.error(""));
            let mut rest = *cursor;
            let mut path = Path {
                leading_colon: None,
                segments: Punctuated::new(),
            };
            if let Some((colons, next)) = path_sep(rest) {
                path.leading_colon = Some(colons);
                rest = next;
            }
            loop {
                let Some((ident, next)) = rest.ident().filter(|_| rest.any_group().is_none())
                else {
                    return not_plain();
                };
                if is_keyword(&ident.to_string()) {
                    return not_plain();
                }
                path.segments.push_value(PathSegment::from(ident));
                rest = next;
                let Some((colons, next)) = path_sep(rest) else {
                    break;
                };
                path.segments.push_punct(colons);
                rest = next;
            }
            if !ends_item(rest) {
                return not_plain();
            }
            Ok((path, rest))
        })
        .ok()
}

/// `::` outside any group, as syn reads it: a joint `:` and a `:`.
fn path_sep(cursor: Cursor) -> Option<(Token![::], Cursor)> {
    if cursor.any_group().is_some() {
        return None;
    }
    let (first, rest) = cursor.punct()?;
    if first.as_char() != ':' || first.spacing() != proc_macro2::Spacing::Joint {
        return None;
    }
    let (second, rest) = rest.punct()?;
    if second.as_char() != ':' {
        return None;
    }
    Some((Token![::]([first.span(), second.span()]), rest))
}

/// The words syn's identifier parser refuses: an expression parser reads
/// them as something else than a path (`true`, `self`, `_`), so a value that
/// holds one is left to it.
fn is_keyword(text: &str) -> bool {
    matches!(
        text,
        "_" | "abstract"
            | "as"
            | "async"
            | "await"
            | "become"
            | "box"
            | "break"
            | "const"
            | "continue"
            | "crate"
            | "do"
            | "dyn"
            | "else"
            | "enum"
            | "extern"
            | "false"
            | "final"
            | "fn"
            | "for"
            | "if"
            | "impl"
            | "in"
            | "let"
            | "loop"
            | "macro"
            | "match"
            | "mod"
            | "move"
            | "mut"
            | "override"
            | "priv"
            | "pub"
            | "ref"
            | "return"
            | "Self"
            | "self"
            | "static"
            | "struct"
            | "super"
            | "trait"
            | "true"
            | "try"
            | "type"
            | "typeof"
            | "unsafe"
            | "unsized"
            | "use"
            | "virtual"
            | "where"
            | "while"
            | "yield"
    )
}

/// The end of the list, or the comma before the next item.
fn ends_item(cursor: Cursor) -> bool {
    cursor.eof()
        || (cursor.any_group().is_none()
            && matches!(cursor.punct(), Some((punct, _)) if punct.as_char() == ','))
}

/// A path whose segments may be any identifier, keywords included.
fn parse_meta_path(input: ParseStream, depth: &mut Option<&mut DepthCheck>) -> syn::Result<Path> {
    // One identifier outside any group, as nearly every name is.
    let single = input.step(|cursor| {
        if cursor.any_group().is_none() {
            if let Some((ident, rest)) = cursor.ident() {
                if rest.any_group().is_none() && !is_punct(rest, ':') {
                    return Ok((ident, rest));
                }
            }
        }
        Err(cursor.error(""))
    });
    if let Ok(ident) = single {
        let mut segments = Punctuated::new();
        segments.push_value(PathSegment::from(ident));
        return Ok(Path {
            leading_colon: None,
            segments,
        });
    }
    check_plain(depth, input)?;
    let mut path = Path {
        leading_colon: input.parse()?,
        segments: Punctuated::new(),
    };
    loop {
        check_plain(depth, input)?;
        path.segments.push_value(Ident::parse_any(input)?.into());
        check_plain(depth, input)?;
        if !input.peek(Token![::]) {
            return Ok(path);
        }
        path.segments.push_punct(input.parse()?);
    }
}

/// How deeply the items of one list may nest before they are parsed.
const MAX_DEPTH: usize = 128;

/// Refuses items nested deeper than [`MAX_DEPTH`] with "nesting too deep" at
/// the token that crosses the bound, before syn's expression parser, which
/// recurses once per level, sees them. A level is a group, a prefix operator
/// or `return`-like keyword in a row of them, and each `=`, `|` or `if` of a
/// list item, which nest the rest of the expression. The walk keeps its own
/// stack, so the check itself never recurses.
fn check_depth(start: Cursor) -> syn::Result<()> {
    // Each level takes a token of its own, so a list of few tokens needs no
    // closer look.
    if !more_tokens_than(start, MAX_DEPTH) {
        return Ok(());
    }
    let too_deep = |span: Span| Err(syn::Error::new(span, "nesting too deep"));
    // Per enclosing group: where its parent goes on, and the parent's depth
    // and cumulative levels there.
    let mut stack = Vec::new();
    let mut cursor = start;
    let (mut base, mut rest, mut run) = (0usize, 0usize, 0usize);
    let mut after_joint = false;
    loop {
        if cursor.eof() {
            let Some((next, outer_base, outer_rest)) = stack.pop() else {
                return Ok(());
            };
            (cursor, base, rest, run, after_joint) = (next, outer_base, outer_rest, 0, false);
            continue;
        }
        if let Some((inside, _, span, next)) = cursor.any_group() {
            let depth = base + rest + run + 1;
            if depth > MAX_DEPTH {
                return too_deep(span.open());
            }
            stack.push((next, base, rest));
            (cursor, base, rest, run, after_joint) = (inside, depth, 0, 0, false);
            continue;
        }
        let (span, next) = if let Some((punct, next)) = cursor.punct() {
            match punct.as_char() {
                ',' | ';' => (rest, run) = (0, 0),
                '=' if !after_joint && punct.spacing() == proc_macro2::Spacing::Alone => rest += 1,
                '|' => rest += 1,
                _ => run += 1,
            }
            after_joint = punct.spacing() == proc_macro2::Spacing::Joint;
            (punct.span(), next)
        } else if let Some((ident, next)) = cursor.ident() {
            match ident.to_string().as_str() {
                "if" => rest += 1,
                "return" | "break" | "yield" | "move" | "let" | "mut" | "const" | "static"
                | "async" => run += 1,
                _ => run = 0,
            }
            after_joint = false;
            (ident.span(), next)
        } else {
            let Some((tree, next)) = cursor.token_tree() else {
                return Ok(());
            };
            (run, after_joint) = (0, false);
            (tree.span(), next)
        };
        if base + rest + run > MAX_DEPTH {
            return too_deep(span);
        }
        cursor = next;
    }
}

/// Whether the list holds more than `limit` tokens, those inside groups
/// included; the walk stops as soon as it knows.
fn more_tokens_than(start: Cursor, limit: usize) -> bool {
    let mut stack = Vec::new();
    let mut cursor = start;
    let mut seen = 0;
    loop {
        if cursor.eof() {
            match stack.pop() {
                Some(next) => cursor = next,
                None => return false,
            }
            continue;
        }
        seen += 1;
        if seen > limit {
            return true;
        }
        if let Some((inside, _, _, next)) = cursor.any_group() {
            stack.push(next);
            cursor = inside;
        } else if let Some((_, next)) = cursor.token_tree() {
            cursor = next;
        } else {
            return false;
        }
    }
}

impl ToTokens for NestedMeta {
    fn to_tokens(&self, tokens: &mut TokenStream) {
        match self {
            NestedMeta::Meta(meta) => meta.to_tokens(tokens),
            NestedMeta::Lit(lit) => lit.to_tokens(tokens),
        }
    }
}

/// A declaration body as member records: one `V` per enum variant, or the
/// struct's [`Fields`] of `F`.
///
/// ```
/// use tavelin::ast::{Data, Style};
///
/// let input: syn::DeriveInput = syn::parse_quote!(struct S(u8, u16););
/// let data = Data::<syn::Variant, syn::Field>::try_from(&input.data).unwrap();
/// match data {
///     Data::Struct(fields) => assert_eq!((fields.style, fields.len()), (Style::Tuple, 2)),
///     Data::Enum(_) => unreachable!(),
/// }
/// ```
#[derive(Clone, Debug)]
pub enum Data<V, F> {
    /// The variants, in declaration order.
    Enum(Vec<V>),
    /// The fields of a struct.
    Struct(Fields<F>),
}

impl<V, F> Data<V, F> {
    /// An empty body of the same shape: an empty variant list, or an empty
    /// field list of the struct's style. A union is refused with
    /// "Unions are not supported".
    pub fn try_empty_from(body: &syn::Data) -> Result<Self> {
        match body {
            syn::Data::Struct(data) => Ok(Data::Struct(Fields::empty_from(&data.fields))),
            syn::Data::Enum(_) => Ok(Data::Enum(Vec::new())),
            syn::Data::Union(_) => Err(Error::custom("Unions are not supported")),
        }
    }

    /// The same body with references to its members.
    pub fn as_ref(&self) -> Data<&V, &F> {
        match self {
            Data::Enum(variants) => Data::Enum(variants.iter().collect()),
            Data::Struct(fields) => Data::Struct(fields.as_ref()),
        }
    }

    /// Applies `f` to every variant of an enum; a struct is returned as it
    /// is.
    pub fn map_enum_variants<T, U: FnMut(V) -> T>(self, f: U) -> Data<T, F> {
        match self {
            Data::Enum(variants) => Data::Enum(variants.into_iter().map(f).collect()),
            Data::Struct(fields) => Data::Struct(fields),
        }
    }

    /// Applies `f` to every field of a struct; an enum is returned as it is.
    pub fn map_struct_fields<T, U: FnMut(F) -> T>(self, f: U) -> Data<V, T> {
        match self {
            Data::Enum(variants) => Data::Enum(variants),
            Data::Struct(fields) => Data::Struct(fields.map(f)),
        }
    }
}

impl<V: FromVariant, F: FromField> Data<V, F> {
    /// Converts every variant with [`FromVariant`], or every field with
    /// [`FromField`], and gives the errors of all members together. A union
    /// is refused with "Unions are not supported".
    pub fn try_from(body: &syn::Data) -> Result<Self> {
        match body {
            syn::Data::Struct(data) => Fields::try_from(&data.fields).map(Data::Struct),
            syn::Data::Enum(data) => {
                let mut errors = Accumulator::default();
                let mut variants = Vec::with_capacity(data.variants.len());
                for variant in &data.variants {
                    if let Some(member) = errors.handle(V::from_variant(variant)) {
                        variants.push(member);
                    }
                }
                errors.finish_with(Data::Enum(variants))
            }
            syn::Data::Union(_) => Err(Error::custom("Unions are not supported")),
        }
    }
}

/// A field list as member records, with the style of the list.
///
/// ```
/// use tavelin::ast::{Fields, Style};
///
/// let variant: syn::Variant = syn::parse_quote!(A(u8));
/// let fields = Fields::<syn::Field>::try_from(&variant.fields).unwrap();
/// assert!(fields.is_newtype());
/// let names: Fields<String> = Fields::new(Style::Struct, vec!["a".into()]);
/// assert!(!names.is_newtype());
/// ```
#[derive(Clone, Debug)]
pub struct Fields<T> {
    /// Named, tuple or unit.
    pub style: Style,
    /// The members, in declaration order.
    pub fields: Vec<T>,
    span: Option<Span>,
}

impl<T> Fields<T> {
    /// A field list of the given style and members, without span.
    pub fn new(style: Style, fields: Vec<T>) -> Self {
        Fields {
            style,
            fields,
            span: None,
        }
    }

    /// An empty field list of the style of `fields`.
    pub fn empty_from(fields: &syn::Fields) -> Self {
        Fields::new(fields.into(), Vec::new())
    }

    /// The span of the field list in the source, when it came from one.
    pub fn span(&self) -> Option<Span> {
        self.span
    }

    /// A tuple of exactly one field.
    pub fn is_newtype(&self) -> bool {
        self.style == Style::Tuple && self.fields.len() == 1
    }

    /// No field list at all.
    pub fn is_unit(&self) -> bool {
        self.style.is_unit()
    }

    /// Named fields.
    pub fn is_struct(&self) -> bool {
        self.style.is_struct()
    }

    /// The same list with references to its members.
    pub fn as_ref(&self) -> Fields<&T> {
        Fields {
            style: self.style,
            fields: self.fields.iter().collect(),
            span: self.span,
        }
    }

    /// Applies `f` to every member, keeping style and span.
    pub fn map<U, F: FnMut(T) -> U>(self, f: F) -> Fields<U> {
        Fields {
            style: self.style,
            fields: self.fields.into_iter().map(f).collect(),
            span: self.span,
        }
    }

    /// The members, in order.
    pub fn iter(&self) -> slice::Iter<'_, T> {
        self.fields.iter()
    }

    /// The number of members.
    pub fn len(&self) -> usize {
        self.fields.len()
    }

    /// Whether there is no member.
    pub fn is_empty(&self) -> bool {
        self.fields.is_empty()
    }
}

impl<T: FromField> Fields<T> {
    /// Converts every field with [`FromField`], and gives the errors of all
    /// fields together.
    pub fn try_from(fields: &syn::Fields) -> Result<Self> {
        let mut errors = Accumulator::default();
        // A plain loop: the adapters' layers cost per field in the
        // unoptimised builds proc macros run in.
        let mut members = Vec::with_capacity(fields.len());
        for field in fields {
            if let Some(member) = errors.handle(T::from_field(field)) {
                members.push(member);
            }
        }
        // The delimiters' span covers the list: printing the fields to find
        // their first and last token would cost more than reading them.
        let span = match fields {
            syn::Fields::Named(named) => Some(named.brace_token.span.join()),
            syn::Fields::Unnamed(unnamed) => Some(unnamed.paren_token.span.join()),
            syn::Fields::Unit => None,
        };
        errors.finish_with(Fields {
            style: fields.into(),
            fields: members,
            span,
        })
    }
}

impl<'a, T> IntoIterator for &'a Fields<T> {
    type Item = &'a T;
    type IntoIter = slice::Iter<'a, T>;

    fn into_iter(self) -> Self::IntoIter {
        self.iter()
    }
}

impl<T> IntoIterator for Fields<T> {
    type Item = T;
    type IntoIter = std::vec::IntoIter<T>;

    fn into_iter(self) -> Self::IntoIter {
        self.fields.into_iter()
    }
}

/// The style of a field list.
///
/// ```
/// use tavelin::ast::Style;
///
/// let variant: syn::Variant = syn::parse_quote!(A { a: u8 });
/// assert_eq!(Style::from(&variant.fields), Style::Struct);
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum Style {
    /// Unnamed fields: `(A, B)`.
    Tuple,
    /// Named fields: `{ a: A }`.
    Struct,
    /// No field list.
    Unit,
}

impl Style {
    /// No field list.
    pub fn is_unit(self) -> bool {
        self == Style::Unit
    }

    /// Named fields.
    pub fn is_struct(self) -> bool {
        self == Style::Struct
    }
}

impl From<&syn::Fields> for Style {
    fn from(fields: &syn::Fields) -> Self {
        match fields {
            syn::Fields::Named(_) => Style::Struct,
            syn::Fields::Unnamed(_) => Style::Tuple,
            syn::Fields::Unit => Style::Unit,
        }
    }
}
