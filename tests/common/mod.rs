//! Helpers shared by the integration tests: parsing source text with spans
//! that map back to it, and reading rendered compile errors.

#![allow(dead_code)]

use proc_macro2::{Span, TokenStream, TokenTree};

/// The source text a span covers, or "-" for the call site.
pub fn span_text(span: Span, source: &str) -> String {
    let range = span.byte_range();
    if range.is_empty() {
        "-".to_owned()
    } else {
        source[range].to_owned()
    }
}

/// Each `compile_error!` invocation of `tokens` as (message, covered source
/// text): from the start of its leading tokens to the end of its group.
pub fn rendered(tokens: TokenStream, source: &str) -> Vec<(String, String)> {
    let trees: Vec<TokenTree> = tokens.into_iter().collect();
    assert_eq!(
        trees.len() % 8,
        0,
        "not a list of compile_error! invocations: {:?}",
        trees
    );
    trees
        .chunks(8)
        .map(|call| {
            let text: Vec<String> = call[..7].iter().map(|t| t.to_string()).collect();
            assert_eq!(text.concat(), "::core::compile_error!");
            let TokenTree::Group(group) = &call[7] else {
                panic!("no message group")
            };
            let message: syn::LitStr = syn::parse2(group.stream()).expect("a string message");
            let (start, end) = (call[0].span().byte_range(), group.span().byte_range());
            let covered = if start.is_empty() && end.is_empty() {
                "-".to_owned()
            } else {
                source[start.start..end.end].to_owned()
            };
            (message.value(), covered)
        })
        .collect()
}

/// Displays of an error's leaves, for comparisons.
pub fn leaves(err: tavelin::Error) -> Vec<String> {
    err.into_vec().into_iter().map(|e| e.to_string()).collect()
}

/// Each leaf of `err` as (display with field path, the source text its span
/// covers, "-" for none).
pub fn problems(err: tavelin::Error, source: &str) -> Vec<(String, String)> {
    err.into_vec()
        .into_iter()
        .map(|e| {
            let covered = e
                .explicit_span()
                .map_or("-".to_owned(), |s| span_text(s, source));
            (e.to_string(), covered)
        })
        .collect()
}

/// Expected `problems`, written as string pairs.
pub fn pairs(expected: &[(&str, &str)]) -> Vec<(String, String)> {
    expected
        .iter()
        .map(|(message, covered)| (message.to_string(), covered.to_string()))
        .collect()
}
