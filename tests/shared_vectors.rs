//! Runs the vectors of testdata/ that the engine's suites run too (each
//! file's header defines its format) against the support crate: kind names
//! and did-you-mean suggestions, errors with their field paths and spans.
//! The bridge buffers (testdata/bridge.txt) are run by the engine's suites
//! alone: the proc-macro side's codec works on the compiler's own token types,
//! which exist only inside a macro call.

mod common;

use std::iter::Peekable;
use std::str::SplitWhitespace;

use proc_macro2::{TokenStream, TokenTree};
use tavelin::Error;

/// The cases of a vector file: its non-comment lines split at TABs, with
/// their line numbers.
fn cases(contents: &str, fields: usize) -> Vec<(usize, Vec<&str>)> {
    contents
        .lines()
        .enumerate()
        .filter(|(_, line)| !line.is_empty() && !line.starts_with('#'))
        .map(|(i, line)| {
            let split: Vec<&str> = line.split('\t').collect();
            assert_eq!(split.len(), fields, "line {}: {:?}", i + 1, line);
            (i + 1, split)
        })
        .collect()
}

fn testdata(name: &str) -> String {
    let path = format!("{}/testdata/{}", env!("CARGO_MANIFEST_DIR"), name);
    std::fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {}", path, e))
}

#[test]
fn kind_names() {
    let contents = testdata("kinds.txt");
    let all = cases(&contents, 3);
    assert!(all.len() > 40);
    let mut failures = Vec::new();
    for (line, case) in all {
        let (what, source, name) = (case[0], case[1], case[2]);
        let error: Error = match what {
            "expr" => match syn::parse_str::<syn::Expr>(source) {
                Ok(expr) => Error::unexpected_expr_type(&expr),
                Err(e) => panic!("line {}: {:?} does not parse: {}", line, source, e),
            },
            "lit" => match syn::parse_str::<syn::Lit>(source) {
                Ok(lit) => Error::unexpected_lit_type(&lit),
                Err(e) => panic!("line {}: {:?} does not parse: {}", line, source, e),
            },
            other => panic!("line {}: no such kind of node {:?}", line, other),
        };
        let expected = format!("Unexpected type `{}`", name);
        if error.to_string() != expected {
            failures.push(format!("line {}: {} {:?}: {}", line, what, source, error));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

#[test]
fn did_you_mean() {
    let contents = testdata("did_you_mean.txt");
    let all = cases(&contents, 3);
    assert!(all.len() > 10);
    let mut failures = Vec::new();
    for (line, case) in all {
        let alternatives: Vec<&str> = match case[1] {
            "-" => Vec::new(),
            list => list.split(' ').collect(),
        };
        let suggestion = tavelin::error::did_you_mean(case[0], &alternatives).map(|(_, s)| s);
        let expected = (case[2] != "-").then(|| case[2].to_owned());
        if suggestion != expected {
            failures.push(format!(
                "line {}: {:?} among {:?}: {:?}",
                line, case[0], alternatives, suggestion
            ));
        }
        // The message says the same.
        let message = Error::unknown_field_with_alts(case[0], &alternatives).to_string();
        let expected_message = match &expected {
            Some(s) => format!("Unknown field: `{}`. Did you mean `{}`?", case[0], s),
            None => format!("Unknown field: `{}`", case[0]),
        };
        if message != expected_message {
            failures.push(format!("line {}: {}", line, message));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

/// Builds an error from the vectors' notation (see testdata/errors.txt).
fn error(words: &mut Peekable<SplitWhitespace>, trees: &[TokenTree]) -> Error {
    let mut err = match words.next() {
        Some("[") => {
            let mut errors = vec![error(words, trees)];
            loop {
                match words.next() {
                    Some(",") => errors.push(error(words, trees)),
                    Some("]") => break,
                    other => panic!("expected `,` or `]`, found {:?}", other),
                }
            }
            Error::multiple(errors)
        }
        Some(leaf) => {
            let (kind, arg) = leaf
                .split_once(':')
                .unwrap_or_else(|| panic!("not a leaf: {}", leaf));
            let count = || arg.parse::<usize>().expect("a count");
            match kind {
                "custom" => Error::custom(arg),
                "duplicate" => Error::duplicate_field(arg),
                "missing" => Error::missing_field(arg),
                "unknown" => Error::unknown_field(arg),
                "format" => Error::unsupported_format(arg),
                "type" => Error::unexpected_type(arg),
                "value" => Error::unknown_value(arg),
                "few" => Error::too_few_items(count()),
                "many" => Error::too_many_items(count()),
                other => panic!("no such leaf {:?}", other),
            }
        }
        None => panic!("an error expected"),
    };
    loop {
        match words.peek().copied() {
            Some("at") => {
                words.next();
                err = err.at(words.next().expect("a path segment"));
            }
            Some(range) if range.starts_with('@') => {
                words.next();
                let (first, last) = match range[1..].split_once('-') {
                    Some((a, b)) => (a.parse::<usize>().unwrap(), b.parse::<usize>().unwrap()),
                    None => {
                        let i = range[1..].parse::<usize>().unwrap();
                        (i, i)
                    }
                };
                let covered: TokenStream = trees[first..=last].iter().cloned().collect();
                err = err.with_span(&covered);
            }
            _ => return err,
        }
    }
}

#[test]
fn errors_with_paths_and_spans() {
    let contents = testdata("errors.txt");
    let mut count = 0;
    let mut failures = Vec::new();
    for (i, line) in contents.lines().enumerate() {
        if line.is_empty() || line.starts_with('#') {
            continue;
        }
        count += 1;
        let fields: Vec<&str> = line.split('\t').collect();
        assert!(fields.len() >= 4, "line {}: {:?}", i + 1, line);
        let (source, notation, display) = (fields[0], fields[1], fields[2]);
        let trees: Vec<TokenTree> = source.parse::<TokenStream>().unwrap().into_iter().collect();
        let err = error(&mut notation.split_whitespace().peekable(), &trees);
        let shown = err.to_string();
        let rendered: Vec<String> = common::rendered(err.write_errors(), source)
            .into_iter()
            .map(|(message, covered)| format!("{}: {}", covered, message))
            .collect();
        if shown != display || rendered != fields[3..] {
            failures.push(format!(
                "line {}: {}\n  shown {:?}\n  rendered {:?}",
                i + 1,
                notation,
                shown,
                rendered
            ));
        }
    }
    assert!(count > 5);
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}
