//! Runs the shared conversion vectors of testdata/from_meta.txt (its header
//! defines the format) against the support crate.

use proc_macro2::{Delimiter, Span, TokenStream, TokenTree};
use quote::ToTokens;
use syn::{Meta, Path, WhereClause, WherePredicate};
use tavelin::util::{Flag, PathList, SpannedValue};
use tavelin::FromMeta;

const VECTORS: &str = include_str!(concat!(
    env!("CARGO_MANIFEST_DIR"),
    "/testdata/from_meta.txt"
));

/// A value in the canonical form of the vectors. `source` is the text the
/// meta item was parsed from, for spans.
trait Canonical {
    fn canonical(&self, source: &str) -> String;
}

impl Canonical for () {
    fn canonical(&self, _: &str) -> String {
        "()".to_owned()
    }
}

impl Canonical for bool {
    fn canonical(&self, _: &str) -> String {
        self.to_string()
    }
}

impl Canonical for String {
    fn canonical(&self, _: &str) -> String {
        format!("{:?}", self)
    }
}

impl Canonical for Path {
    fn canonical(&self, _: &str) -> String {
        tokens(self)
    }
}

impl Canonical for WhereClause {
    fn canonical(&self, _: &str) -> String {
        tokens(self)
    }
}

impl Canonical for Vec<WherePredicate> {
    fn canonical(&self, _: &str) -> String {
        list(self.iter().map(tokens))
    }
}

impl Canonical for Flag {
    fn canonical(&self, _: &str) -> String {
        assert!(self.is_present(), "from_meta gave an absent flag");
        "present".to_owned()
    }
}

impl Canonical for PathList {
    fn canonical(&self, _: &str) -> String {
        list(self.iter().map(tokens))
    }
}

impl<T: Canonical> Canonical for Option<T> {
    fn canonical(&self, source: &str) -> String {
        match self {
            Some(value) => format!("Some({})", value.canonical(source)),
            None => "None".to_owned(),
        }
    }
}

impl<T: Canonical> Canonical for SpannedValue<T> {
    fn canonical(&self, source: &str) -> String {
        format!(
            "{} @ {}",
            (**self).canonical(source),
            span_text(self.span(), source)
        )
    }
}

fn list(items: impl Iterator<Item = String>) -> String {
    format!("[{}]", items.collect::<Vec<_>>().join(", "))
}

/// The source text a span covers, or "-" for the call site.
fn span_text(span: Span, source: &str) -> String {
    let range = span.byte_range();
    if range.is_empty() {
        "-".to_owned()
    } else {
        source[range].to_owned()
    }
}

/// The printed tokens of a node, each followed by one space, trailing space
/// trimmed, spacing ignored: every punctuation character is a token.
fn tokens<T: ToTokens>(node: &T) -> String {
    let mut out = Vec::new();
    push_tokens(node.to_token_stream(), &mut out);
    out.join(" ")
}

fn push_tokens(stream: TokenStream, out: &mut Vec<String>) {
    for tree in stream {
        match tree {
            TokenTree::Ident(ident) => out.push(ident.to_string()),
            TokenTree::Literal(lit) => out.push(lit.to_string()),
            TokenTree::Punct(punct) => out.push(punct.as_char().to_string()),
            TokenTree::Group(group) => {
                let (open, close) = match group.delimiter() {
                    Delimiter::Parenthesis => ("(", ")"),
                    Delimiter::Brace => ("{", "}"),
                    Delimiter::Bracket => ("[", "]"),
                    Delimiter::None => return push_tokens(group.stream(), out),
                };
                out.push(open.to_owned());
                push_tokens(group.stream(), out);
                out.push(close.to_owned());
            }
        }
    }
}

/// What a conversion gave, in the vectors' terms.
#[derive(Debug, PartialEq)]
enum Outcome {
    Ok(String),
    Err { message: String, span: String },
}

fn run<T: FromMeta + Canonical>(meta: &Meta, source: &str) -> Outcome {
    match T::from_meta(meta) {
        Ok(value) => Outcome::Ok(value.canonical(source)),
        Err(err) => Outcome::Err {
            message: err.to_string(),
            span: match err.explicit_span() {
                Some(span) => span_text(span, source),
                None => "-".to_owned(),
            },
        },
    }
}

macro_rules! dispatch {
    ($ty:expr, $meta:expr, $source:expr; $($t:ty),* $(,)?) => {{
        let wanted: String = $ty.split_whitespace().collect();
        $(
            if wanted == stringify!($t).split_whitespace().collect::<String>() {
                return Some(run::<$t>($meta, $source));
            }
        )*
        None
    }};
}

fn convert(ty: &str, meta: &Meta, source: &str) -> Option<Outcome> {
    dispatch!(ty, meta, source;
        (), bool, String, Path, WhereClause, Vec<WherePredicate>, Flag, PathList,
        Option<()>, Option<bool>, Option<String>, Option<Path>, Option<WhereClause>,
        Option<Vec<WherePredicate>>, Option<Flag>, Option<PathList>,
        SpannedValue<()>, SpannedValue<bool>, SpannedValue<String>, SpannedValue<Path>,
        SpannedValue<PathList>, Option<SpannedValue<bool>>,
    )
}

#[test]
fn shared_conversion_vectors() {
    let mut failures = Vec::new();
    let mut count = 0;
    for (number, line) in VECTORS.lines().enumerate() {
        let number = number + 1;
        if line.trim().is_empty() || line.starts_with('#') {
            continue;
        }
        count += 1;
        let fields: Vec<&str> = line.split('\t').collect();
        let expected = match fields[..] {
            [_, _, "ok", value] => Outcome::Ok(value.to_owned()),
            [_, _, "err", message, span] => Outcome::Err {
                message: message.to_owned(),
                span: span.to_owned(),
            },
            _ => panic!("line {}: malformed case: {:?}", number, line),
        };
        let (ty, source) = (fields[0], fields[1]);
        let meta: Meta = syn::parse_str(source)
            .unwrap_or_else(|e| panic!("line {}: `{}` is not a meta item: {}", number, source, e));
        let actual = convert(ty, &meta, source)
            .unwrap_or_else(|| panic!("line {}: no runner for type `{}`", number, ty));
        if actual != expected {
            failures.push(format!(
                "line {}: {}\t{}\n  expected {:?}\n  actual   {:?}",
                number, ty, source, expected, actual
            ));
        }
    }
    assert!(count > 0, "no vectors in testdata/from_meta.txt");
    assert!(
        failures.is_empty(),
        "{} of {} vectors failed:\n{}",
        failures.len(),
        count,
        failures.join("\n")
    );
}

#[test]
fn canonical_tokens() {
    let mut grouped = TokenStream::new();
    grouped.extend([TokenTree::Group(proc_macro2::Group::new(
        Delimiter::None,
        quote::quote!(a b),
    ))]);
    let cases: [(TokenStream, &str); 6] = [
        (quote::quote!(::a::b), ": : a : : b"),
        (quote::quote!(Vec<T>), "Vec < T >"),
        (quote::quote!(where T: 'a), "where T : ' a"),
        (
            quote::quote!(Fn(u8, [u8]) -> r#fn),
            "Fn ( u8 , [ u8 ] ) - > r#fn",
        ),
        (quote::quote!(f() {}), "f ( ) { }"),
        (grouped, "a b"),
    ];
    for (stream, text) in cases {
        assert_eq!(tokens(&stream), text);
    }
}
