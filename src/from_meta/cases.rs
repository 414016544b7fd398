//! Tables of conversion cases for the tests of the implementations.

use std::fmt::Debug;

use proc_macro2::Span;
use quote::ToTokens;
use syn::Meta;

use crate::FromMeta;

/// What a conversion gave: the value as text, or each leaf error's message
/// and the source text its span covers ("-" for none).
#[derive(Debug, PartialEq)]
pub(crate) enum Outcome {
    Ok(String),
    Err(Vec<(String, String)>),
}

pub(crate) fn ok(value: &str) -> Outcome {
    Outcome::Ok(value.to_owned())
}

pub(crate) fn err(message: &str, span: &str) -> Outcome {
    errs(&[(message, span)])
}

pub(crate) fn errs(leaves: &[(&str, &str)]) -> Outcome {
    Outcome::Err(
        leaves
            .iter()
            .map(|(m, s)| (m.to_string(), s.to_string()))
            .collect(),
    )
}

fn span_text(span: Option<Span>, source: &str) -> String {
    match span.map(|s| s.byte_range()) {
        Some(range) if !range.is_empty() => source[range].to_owned(),
        _ => "-".to_owned(),
    }
}

/// The value's debug form.
pub(crate) fn debug<T: Debug>(value: &T) -> String {
    format!("{:?}", value)
}

/// The value's printed tokens.
pub(crate) fn tokens<T: ToTokens>(value: &T) -> String {
    value.to_token_stream().to_string()
}

/// Converts each meta item of the table with `T::from_meta` and compares
/// what it gave; reports every case that differs.
pub(crate) fn check<T: FromMeta>(show: impl Fn(&T) -> String, cases: &[(&str, Outcome)]) {
    let mut failures = Vec::new();
    for (source, expected) in cases {
        let meta: Meta = syn::parse_str(source).unwrap_or_else(|e| panic!("{}: {}", source, e));
        let actual = match T::from_meta(&meta) {
            Ok(value) => Outcome::Ok(show(&value)),
            Err(e) => Outcome::Err(
                e.into_vec()
                    .into_iter()
                    .map(|e| (e.to_string(), span_text(e.explicit_span(), source)))
                    .collect(),
            ),
        };
        if actual != *expected {
            failures.push(format!(
                "{}\n  expected {:?}\n  actual   {:?}",
                source, expected, actual
            ));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}
