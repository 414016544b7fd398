//! Runs the vectors of testdata/ that the engine's suites run too (each
//! file's header defines its format) against the support crate: kind names
//! and did-you-mean suggestions.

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
