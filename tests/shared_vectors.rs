//! Runs the vectors of testdata/ that the engine's suites run too (each
//! file's header defines its format) against the support crate: kind names
//! and did-you-mean suggestions, errors with their field paths and spans; and
//! the bridge buffers against the proc-macro side's codec.

// That codec works on the compiler's token types, which exist only inside a
// macro call; here it is compiled over proc-macro2's, which stand in for them
// outside one.
extern crate proc_macro2 as proc_macro;

mod common;

#[allow(dead_code)] // the entry into the engine, which this test does not link
#[path = "../macro/src/bridge.rs"]
mod bridge;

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

/// Why the crate names some integer literals "float": syn keeps `1f32` an
/// integer literal with a float suffix, as the lexer does.
#[test]
fn syn_reads_a_float_suffixed_integer_as_an_integer() {
    for source in ["1f32", "1_f64"] {
        match syn::parse_str::<syn::Lit>(source).unwrap() {
            syn::Lit::Int(int) => assert!(int.suffix().starts_with('f'), "{}", source),
            other => panic!("{}: {:?}", source, other),
        }
    }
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

enum BridgeExpect {
    /// An input: decodes to these tokens and re-encodes to the same bytes.
    Input(String),
    /// An answer: decodes to these tokens.
    Answer(String),
    Rejected,
    /// Refused by the engine as an input; the proc-macro side reads answers.
    RejectedAsInput,
}

struct BridgeCase {
    line: usize,
    name: String,
    expect: BridgeExpect,
    bytes: Vec<u8>,
}

fn bridge_cases(contents: &str) -> Vec<BridgeCase> {
    let mut out: Vec<BridgeCase> = Vec::new();
    let mut lines = contents.lines().enumerate();
    while let Some((i, line)) = lines.next() {
        if let Some(name) = line.strip_prefix("== ") {
            let (_, kind) = lines.next().expect("a line after the case's name");
            let expect = match kind {
                "rejected" => BridgeExpect::Rejected,
                "rejected input" => BridgeExpect::RejectedAsInput,
                _ => match kind.split_once('\t') {
                    Some(("tokens", tokens)) => BridgeExpect::Input(tokens.to_owned()),
                    Some(("answer", tokens)) => BridgeExpect::Answer(tokens.to_owned()),
                    _ => panic!("line {}: neither tokens, answer nor rejected", i + 2),
                },
            };
            out.push(BridgeCase {
                line: i + 1,
                name: name.to_owned(),
                expect,
                bytes: Vec::new(),
            });
            continue;
        }
        let data = line.split('#').next().unwrap_or_default();
        for pair in data.split_whitespace() {
            let byte = u8::from_str_radix(pair, 16)
                .ok()
                .filter(|_| pair.len() == 2)
                .unwrap_or_else(|| panic!("line {}: not a byte: {:?}", i + 1, pair));
            out.last_mut()
                .unwrap_or_else(|| panic!("line {}: bytes before the first case", i + 1))
                .bytes
                .push(byte);
        }
    }
    out
}

/// The vectors' notation of a stream: each token followed by a space.
fn spaced(stream: TokenStream, out: &mut String) {
    use proc_macro2::Delimiter;
    for tree in stream {
        match tree {
            TokenTree::Group(group) => {
                let (open, close) = match group.delimiter() {
                    Delimiter::Parenthesis => ("( ", ") "),
                    Delimiter::Brace => ("{ ", "} "),
                    Delimiter::Bracket => ("[ ", "] "),
                    Delimiter::None => ("", ""),
                };
                out.push_str(open);
                spaced(group.stream(), out);
                out.push_str(close);
            }
            TokenTree::Punct(punct) => {
                out.push(punct.as_char());
                out.push(' ');
            }
            other => {
                out.push_str(&other.to_string());
                out.push(' ');
            }
        }
    }
}

#[test]
fn bridge_buffers() {
    let contents = testdata("bridge.txt");
    let all = bridge_cases(&contents);
    assert!(all.len() > 10);
    let mut failures = Vec::new();
    for case in &all {
        let at = format!("line {}: {}", case.line, case.name);
        if let BridgeExpect::Input(tokens) = &case.expect {
            // proc-macro2's identifiers cannot hold `$crate`, the compiler's
            // can; the end-to-end tests with macro_rules! declarations cover it.
            if tokens.split(' ').any(|t| t == "$crate") {
                continue;
            }
        }
        // The answer's header repeats the input's span count, which the
        // decoder checks against its table.
        let span_count = case
            .bytes
            .get(8..12)
            .map_or(0, |b| u32::from_le_bytes([b[0], b[1], b[2], b[3]]));
        let spans = vec![proc_macro2::Span::call_site(); span_count as usize];
        let decoded = std::panic::catch_unwind(|| bridge::decode(&case.bytes, &spans));
        let (expected, stream) = match (&case.expect, decoded) {
            (BridgeExpect::Rejected, Err(_)) => continue,
            (BridgeExpect::Rejected, Ok(stream)) => {
                failures.push(format!("{at}: decoded to {stream}"));
                continue;
            }
            (BridgeExpect::RejectedAsInput, Ok(_)) => continue,
            (_, Err(_)) => {
                failures.push(format!("{at}: refused"));
                continue;
            }
            (BridgeExpect::Input(tokens) | BridgeExpect::Answer(tokens), Ok(stream)) => {
                (tokens, stream)
            }
        };
        let mut text = String::new();
        spaced(stream.clone(), &mut text);
        if text.trim_end() != expected {
            failures.push(format!("{at}: decoded to {text:?}"));
        }
        if let BridgeExpect::Input(_) = case.expect {
            let mut table = Vec::new();
            let encoded = bridge::encode(stream, &mut table);
            if encoded != case.bytes {
                failures.push(format!("{at}: re-encoded to {encoded:02x?}"));
            }
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}
