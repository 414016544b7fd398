//! The error type of every conversion, with its field path, its span, and
//! its rendering as compile errors.
//!
//! An [`Error`] is one problem, or a group of problems found together. Each
//! problem carries a message kind ([`ErrorKind`]), the path of field and
//! variant names at which it occurred, and, once known, the span of the
//! source that caused it. [`Accumulator`] gathers the errors of a walk so that
//! the end user sees all of them at once.
//!
//! ```
//! use tavelin::Error;
//!
//! let err = Error::duplicate_field("rename").at("inner").at("outer");
//! assert_eq!(err.to_string(), "Duplicate field `rename` at outer/inner");
//! ```

mod accumulator;
mod kind;

use std::fmt;
use std::iter;
use std::vec;

use proc_macro2::{Punct, Spacing, Span, TokenStream, TokenTree};
use quote::ToTokens;

pub use self::accumulator::Accumulator;
pub use self::kind::{did_you_mean, ErrorKind, ErrorUnknownField};
use crate::util::path_to_string;

/// One problem, or a group of problems, found while reading attributes or
/// syntax nodes.
///
/// The message is the kind's message, followed by " at " and the field path
/// when the path is not empty. Rendered as compile errors
/// ([`Error::write_errors`]), an error with a span is reported there with the
/// kind's message alone; one without is reported at the call site with the
/// whole message.
///
/// ```
/// use tavelin::Error;
///
/// let lit: syn::Lit = syn::parse_quote!(1);
/// let err = Error::unexpected_lit_type(&lit).at("rename");
/// assert_eq!(err.to_string(), "Unexpected type `int` at rename");
/// assert!(err.has_span());
/// ```
#[derive(Clone, Debug)]
pub struct Error {
    kind: ErrorKind,
    locations: Vec<String>,
    span: Option<SpanRange>,
}

/// The first and last token of a node. Stable Rust cannot join spans, so a
/// compile error is placed from the one to the other.
#[derive(Clone, Copy, Debug)]
struct SpanRange {
    first: Span,
    last: Span,
}

impl SpanRange {
    fn joined(self) -> Span {
        self.first.join(self.last).unwrap_or(self.first)
    }
}

/// Something an error can be placed at: a syntax node, given by reference,
/// or a [`Span`].
///
/// A node covers its printed tokens, from the first to the last; a node that
/// prints no tokens stands at the call site.
///
/// ```
/// use proc_macro2::Span;
/// use tavelin::Error;
///
/// let path: syn::Path = syn::parse_quote!(a::b);
/// assert!(Error::custom("x").with_span(&path).has_span());
/// assert!(Error::custom("x").with_span(Span::call_site()).has_span());
/// ```
pub trait SpanSource {
    /// The spans of the first and the last token.
    fn span_range(&self) -> (Span, Span);
}

impl<T: ToTokens + ?Sized> SpanSource for &T {
    fn span_range(&self) -> (Span, Span) {
        token_range(self.to_token_stream())
    }
}

impl SpanSource for Span {
    fn span_range(&self) -> (Span, Span) {
        (*self, *self)
    }
}

fn token_range(tokens: TokenStream) -> (Span, Span) {
    let mut trees = tokens.into_iter();
    let first = trees.next().map_or_else(Span::call_site, |t| t.span());
    let last = trees.last().map_or(first, |t| t.span());
    (first, last)
}

/// The span that covers a node: its first and last token's spans joined, or
/// the first alone where spans cannot be joined.
pub(crate) fn span_of<S: SpanSource>(source: S) -> Span {
    let (first, last) = source.span_range();
    SpanRange { first, last }.joined()
}

impl Error {
    /// An error of the given kind, without field path or span.
    ///
    /// ```
    /// use tavelin::error::{Error, ErrorKind};
    ///
    /// let err = Error::new(ErrorKind::MissingField("name".into()));
    /// assert_eq!(err.to_string(), "Missing field `name`");
    /// ```
    pub fn new(kind: ErrorKind) -> Self {
        Error {
            kind,
            locations: Vec::new(),
            span: None,
        }
    }

    /// An error whose message is the display text of `msg`.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// assert_eq!(Error::custom("not here").to_string(), "not here");
    /// ```
    pub fn custom<T: fmt::Display>(msg: T) -> Self {
        Error::new(ErrorKind::Custom(msg.to_string()))
    }

    /// "Duplicate field `{}`": an option given twice.
    pub fn duplicate_field(name: &str) -> Self {
        Error::new(ErrorKind::DuplicateField(name.to_owned()))
    }

    /// "Duplicate field `{}`" with the text of a path ([`path_to_string`]).
    pub fn duplicate_field_path(path: &syn::Path) -> Self {
        Error::new(ErrorKind::DuplicateField(path_to_string(path)))
    }

    /// "Missing field `{}`": a required option that was not given.
    pub fn missing_field(name: &str) -> Self {
        Error::new(ErrorKind::MissingField(name.to_owned()))
    }

    /// "Unknown field: `{}`", without suggestion.
    pub fn unknown_field(name: &str) -> Self {
        Error::new(ErrorKind::UnknownField(name.into()))
    }

    /// "Unknown field: `{}`" with the text of a path, without suggestion.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let path: syn::Path = syn::parse_quote!(::a::b<T>);
    /// assert_eq!(Error::unknown_field_path(&path).to_string(), "Unknown field: `a::b`");
    /// ```
    pub fn unknown_field_path(path: &syn::Path) -> Self {
        Error::unknown_field(&path_to_string(path))
    }

    /// "Unknown field: `{}`", followed by ". Did you mean `{}`?" when one of
    /// the `alternates` is close enough ([`did_you_mean`]).
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let err = Error::unknown_field_with_alts("wiht", &["rename", "with"]);
    /// assert_eq!(err.to_string(), "Unknown field: `wiht`. Did you mean `with`?");
    /// ```
    pub fn unknown_field_with_alts<'a, T, I>(field: &str, alternates: I) -> Self
    where
        T: AsRef<str> + ?Sized + 'a,
        I: IntoIterator<Item = &'a T>,
    {
        Error::new(ErrorUnknownField::with_alts(field, alternates).into())
    }

    /// [`Error::unknown_field_with_alts`] for the text of a path.
    pub fn unknown_field_path_with_alts<'a, T, I>(path: &syn::Path, alternates: I) -> Self
    where
        T: AsRef<str> + ?Sized + 'a,
        I: IntoIterator<Item = &'a T>,
    {
        Error::unknown_field_with_alts(&path_to_string(path), alternates)
    }

    /// "Unsupported shape `{}`. Expected {}.": a body or field list of a
    /// shape that is not accepted, with the accepted shapes as text.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let err = Error::unsupported_shape_with_expected("enum", &"struct with named fields");
    /// assert_eq!(
    ///     err.to_string(),
    ///     "Unsupported shape `enum`. Expected struct with named fields."
    /// );
    /// ```
    pub fn unsupported_shape_with_expected<T: fmt::Display + ?Sized>(
        shape: &str,
        expected: &T,
    ) -> Self {
        Error::new(ErrorKind::UnsupportedShape {
            observed: shape.to_owned(),
            expected: Some(expected.to_string()),
        })
    }

    /// "Unexpected meta-item format `{}`": a form (such as "word" or "list")
    /// that the target does not accept.
    pub fn unsupported_format(format: &str) -> Self {
        Error::new(ErrorKind::UnsupportedFormat(format.to_owned()))
    }

    /// "Unexpected type `{}`": a value of a kind the target does not accept.
    pub fn unexpected_type(ty: &str) -> Self {
        Error::new(ErrorKind::UnexpectedType(ty.to_owned()))
    }

    /// "Unexpected type `{}`" named after the expression's kind ("array",
    /// "path", "paren", ...), at the expression.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let expr: syn::Expr = syn::parse_quote!(("x"));
    /// assert_eq!(Error::unexpected_expr_type(&expr).to_string(), "Unexpected type `paren`");
    /// ```
    pub fn unexpected_expr_type(expr: &syn::Expr) -> Self {
        Error::unexpected_type(expr_kind_name(expr)).with_span(expr)
    }

    /// "Unexpected type `{}`" named after the literal's kind ("string",
    /// "byte string", "byte", "char", "int", "float", "bool", "verbatim", or
    /// "unknown"), at the literal.
    pub fn unexpected_lit_type(lit: &syn::Lit) -> Self {
        Error::unexpected_type(lit_kind_name(lit)).with_span(lit)
    }

    /// "Unknown literal value `{}`": a value outside the accepted ones.
    pub fn unknown_value(value: &str) -> Self {
        Error::new(ErrorKind::UnknownValue(value.to_owned()))
    }

    /// "Unknown literal value `{}`" with the string literal's value, at the
    /// literal.
    pub fn unknown_lit_str_value(lit: &syn::LitStr) -> Self {
        Error::unknown_value(&lit.value()).with_span(lit)
    }

    /// "Too few items: Expected at least {}".
    pub fn too_few_items(min: usize) -> Self {
        Error::new(ErrorKind::TooFewItems(min))
    }

    /// "Too many items: Expected no more than {}".
    pub fn too_many_items(max: usize) -> Self {
        Error::new(ErrorKind::TooManyItems(max))
    }

    /// The errors as one: a single error is returned unchanged, several
    /// become a group, in the given order.
    ///
    /// # Panics
    ///
    /// With "Can't deal with 0 errors" when `errors` is empty.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let group = Error::multiple(vec![Error::custom("A"), Error::custom("B")]);
    /// assert_eq!(group.to_string(), "Multiple errors: (A, B)");
    /// assert_eq!(group.len(), 2);
    /// ```
    pub fn multiple(mut errors: Vec<Error>) -> Self {
        match errors.len() {
            0 => panic!("Can't deal with 0 errors"),
            1 => errors.pop().expect("one error"),
            _ => Error::new(ErrorKind::Multiple(errors)),
        }
    }

    /// A new, empty [`Accumulator`].
    pub fn accumulator() -> Accumulator {
        Accumulator::default()
    }

    /// Whether a span is stored.
    pub fn has_span(&self) -> bool {
        self.span.is_some()
    }

    /// Places the error at `node` unless it already has a span: spans are
    /// attached from the innermost node outwards, so the innermost wins.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let inner: syn::Lit = syn::parse_quote!("x");
    /// let outer: syn::Meta = syn::parse_quote!(rename = "x");
    /// let err = Error::custom("bad").with_span(&inner).with_span(&outer);
    /// // Still at the literal: the first span stays.
    /// assert!(err.has_span());
    /// ```
    pub fn with_span<S: SpanSource>(mut self, node: S) -> Self {
        if self.span.is_none() {
            let (first, last) = node.span_range();
            self.span = Some(SpanRange { first, last });
        }
        self
    }

    /// The stored span, or the call site when none is stored.
    pub fn span(&self) -> Span {
        self.explicit_span().unwrap_or_else(Span::call_site)
    }

    /// The stored span, if any.
    pub fn explicit_span(&self) -> Option<Span> {
        self.span.map(SpanRange::joined)
    }

    /// The number of leaf errors: 1 for a single error, the number of leaves
    /// at any depth for a group.
    #[allow(clippy::len_without_is_empty)] // an error is never empty
    pub fn len(&self) -> usize {
        self.kind.len()
    }

    /// Puts `location` in front of the field path. Calls made from the
    /// innermost field outwards therefore read outermost first.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let err = Error::missing_field("name").at(&format!("{}[{}]", "items", 2)).at("outer");
    /// assert_eq!(err.to_string(), "Missing field `name` at outer/items[2]");
    /// ```
    ///
    /// A position in a list (`[2]`, as the list conversions place their
    /// items' errors) joins the segment put in front of it: `items[2]`.
    pub fn at<T: fmt::Display>(mut self, location: T) -> Self {
        let location = location.to_string();
        match self.locations.first_mut() {
            Some(first) if first.starts_with('[') => first.insert_str(0, &location),
            _ => self.locations.insert(0, location),
        }
        self
    }

    /// Puts the segments of `path` in front of the field path, joining a
    /// leading position as [`Error::at`] does.
    pub fn prepend_at(mut self, mut path: Vec<String>) -> Self {
        if let Some(last) = path.pop() {
            self = self.at(last);
            path.append(&mut self.locations);
            self.locations = path;
        }
        self
    }

    /// Offers `alternates` as further suggestions to every unknown-field
    /// error in this error; a suggestion already made stays unless an
    /// alternative scores strictly higher.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let err = Error::unknown_field("wiht").add_sibling_alts_for_unknown_field(&["with"]);
    /// assert_eq!(err.to_string(), "Unknown field: `wiht`. Did you mean `with`?");
    /// ```
    pub fn add_sibling_alts_for_unknown_field<'a, T, I>(mut self, alternates: I) -> Self
    where
        T: AsRef<str> + ?Sized + 'a,
        I: IntoIterator<Item = &'a T>,
    {
        let alternates: Vec<&str> = alternates.into_iter().map(AsRef::as_ref).collect();
        self.add_alts(&alternates);
        self
    }

    fn add_alts(&mut self, alternates: &[&str]) {
        match &mut self.kind {
            ErrorKind::UnknownField(field) => field.add_alts(alternates),
            ErrorKind::Multiple(errors) => {
                for error in errors {
                    error.add_alts(alternates);
                }
            }
            _ => {}
        }
    }

    /// The leaf errors, depth first, each with the field paths of its
    /// enclosing groups in front of its own. The span of a group is dropped.
    pub fn into_vec(self) -> Vec<Error> {
        let mut leaves = Vec::with_capacity(self.len());
        self.collect_leaves(&mut leaves);
        leaves
    }

    fn collect_leaves(self, leaves: &mut Vec<Error>) {
        match self.kind {
            ErrorKind::Multiple(children) => {
                for child in children {
                    child
                        .prepend_at(self.locations.clone())
                        .collect_leaves(leaves);
                }
            }
            kind => leaves.push(Error { kind, ..self }),
        }
    }

    /// One error whose groups are all resolved into leaves
    /// ([`Error::into_vec`]): a leaf stays itself, a group becomes one group
    /// of leaves.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let inner = Error::multiple(vec![Error::custom("A"), Error::custom("B")]).at("x");
    /// let flat: Vec<String> = Error::multiple(vec![inner, Error::custom("C")])
    ///     .flatten()
    ///     .into_iter()
    ///     .map(|e| e.to_string())
    ///     .collect();
    /// assert_eq!(flat, ["A at x", "B at x", "C"]);
    /// ```
    pub fn flatten(self) -> Self {
        Error::multiple(self.into_vec())
    }

    /// The compile errors of this error, one `compile_error!` invocation per
    /// leaf ([`Error::into_vec`]) in order: a leaf with a span is placed there
    /// with its kind's message; one without is placed at the call site with
    /// the message and, when the field path is not empty, " at " and the path.
    ///
    /// ```
    /// use tavelin::Error;
    ///
    /// let err = Error::multiple(vec![Error::custom("A"), Error::missing_field("b").at("x")]);
    /// let tokens = err.write_errors().to_string();
    /// assert!(tokens.contains("compile_error"));
    /// assert!(tokens.contains(r#""Missing field `b` at x""#));
    /// ```
    pub fn write_errors(self) -> TokenStream {
        syn::Error::from(self).into_compile_error()
    }

    fn leaf_into_syn(self) -> syn::Error {
        match self.span {
            Some(SpanRange { first, last }) => {
                let ends: TokenStream = [first, last]
                    .into_iter()
                    .map(|span| {
                        let mut punct = Punct::new('.', Spacing::Alone);
                        punct.set_span(span);
                        TokenTree::Punct(punct)
                    })
                    .collect();
                syn::Error::new_spanned(ends, &self.kind)
            }
            None => syn::Error::new(Span::call_site(), &self),
        }
    }
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.kind.fmt(f)?;
        if !self.locations.is_empty() {
            write!(f, " at {}", self.locations.join("/"))?;
        }
        Ok(())
    }
}

impl std::error::Error for Error {}

/// The syntax parser's error as an [`Error`]: its first message as free text,
/// at that message's span.
impl From<syn::Error> for Error {
    fn from(err: syn::Error) -> Self {
        let first = err
            .into_iter()
            .next()
            .expect("a syntax error has a message");
        let (first_span, last_span) = token_range(first.to_compile_error());
        Error {
            kind: ErrorKind::Custom(first.to_string()),
            locations: Vec::new(),
            span: Some(SpanRange {
                first: first_span,
                last: last_span,
            }),
        }
    }
}

/// One syntax-parser message per leaf, as [`Error::write_errors`] renders
/// them.
impl From<Error> for syn::Error {
    fn from(err: Error) -> Self {
        if err.len() == 1 {
            return err.leaf_into_syn();
        }
        let mut leaves = err.into_vec().into_iter();
        let mut combined = leaves
            .next()
            .unwrap_or_else(|| panic!("tavelin::Error can never be empty"))
            .leaf_into_syn();
        for leaf in leaves {
            combined.combine(leaf.leaf_into_syn());
        }
        combined
    }
}

/// Iterates the errors held by one [`Error`]: the children of a group as they
/// are (without the group's field path), or a single error once.
///
/// ```
/// use tavelin::Error;
///
/// let group = Error::multiple(vec![Error::custom("A"), Error::custom("B")]).at("x");
/// let children: Vec<String> = group.into_iter().map(|e| e.to_string()).collect();
/// assert_eq!(children, ["A", "B"]);
/// ```
pub struct IntoIter {
    inner: IntoIterEnum,
}

enum IntoIterEnum {
    Single(iter::Once<Error>),
    Multiple(vec::IntoIter<Error>),
}

impl Iterator for IntoIter {
    type Item = Error;

    fn next(&mut self) -> Option<Error> {
        match &mut self.inner {
            IntoIterEnum::Single(once) => once.next(),
            IntoIterEnum::Multiple(children) => children.next(),
        }
    }
}

impl IntoIterator for Error {
    type Item = Error;
    type IntoIter = IntoIter;

    fn into_iter(self) -> IntoIter {
        let inner = match self.kind {
            ErrorKind::Multiple(children) => IntoIterEnum::Multiple(children.into_iter()),
            kind => IntoIterEnum::Single(iter::once(Error { kind, ..self })),
        };
        IntoIter { inner }
    }
}

fn expr_kind_name(expr: &syn::Expr) -> &'static str {
    use syn::Expr;
    match expr {
        Expr::Array(_) => "array",
        Expr::Assign(_) => "assign",
        Expr::Async(_) => "async",
        Expr::Await(_) => "await",
        Expr::Binary(_) => "binary",
        Expr::Block(_) => "block",
        Expr::Break(_) => "break",
        Expr::Call(_) => "call",
        Expr::Cast(_) => "cast",
        Expr::Closure(_) => "closure",
        Expr::Const(_) => "const",
        Expr::Continue(_) => "continue",
        Expr::Field(_) => "field",
        Expr::ForLoop(_) => "for_loop",
        Expr::Group(_) => "group",
        Expr::If(_) => "if",
        Expr::Index(_) => "index",
        Expr::Infer(_) => "infer",
        Expr::Let(_) => "let",
        Expr::Lit(_) => "lit",
        Expr::Loop(_) => "loop",
        Expr::Macro(_) => "macro",
        Expr::Match(_) => "match",
        Expr::MethodCall(_) => "method_call",
        Expr::Paren(_) => "paren",
        Expr::Path(_) => "path",
        Expr::Range(_) => "range",
        Expr::RawAddr(_) => "raw_addr",
        Expr::Reference(_) => "reference",
        Expr::Repeat(_) => "repeat",
        Expr::Return(_) => "return",
        Expr::Struct(_) => "struct",
        Expr::Try(_) => "try",
        Expr::TryBlock(_) => "try_block",
        Expr::Tuple(_) => "tuple",
        Expr::Unary(_) => "unary",
        Expr::Unsafe(_) => "unsafe",
        Expr::While(_) => "while",
        Expr::Yield(_) => "yield",
        // Tokens the parser keeps unparsed, and kinds newer than this list.
        _ => "verbatim",
    }
}

fn lit_kind_name(lit: &syn::Lit) -> &'static str {
    use syn::Lit;
    match lit {
        Lit::Str(_) => "string",
        Lit::ByteStr(_) => "byte string",
        Lit::Byte(_) => "byte",
        Lit::Char(_) => "char",
        // The lexer makes `1f32` a decimal integer token with a float
        // suffix; the language reads it as a float literal.
        Lit::Int(int)
            if matches!(int.suffix(), "f32" | "f64")
                && !int.to_string().trim_start_matches('-').starts_with("0b")
                && !int.to_string().trim_start_matches('-').starts_with("0o") =>
        {
            "float"
        }
        Lit::Int(_) => "int",
        Lit::Float(_) => "float",
        Lit::Bool(_) => "bool",
        Lit::Verbatim(_) => "verbatim",
        _ => "unknown",
    }
}
