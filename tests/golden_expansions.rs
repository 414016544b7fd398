//! Compiles every golden expansion of the engine (macro/core/tests/golden)
//! with its declaration against the support crate, so that generated code
//! which does not compile fails here rather than in a user's crate.
//!
//! All cases go into one crate, one module per case, built once with cargo in
//! this build's own target directory. Cargo keys a path dependency's build by
//! its place relative to the workspace root, so the crate's dependencies (the
//! engine included) are built once more for it on a cold target directory and
//! are up to date from then on.
//!
//! Helper items that declarations name (functions given to `with`, `map`,
//! `default`; field types) are in tests/golden/prelude.rs, shared by every
//! case, and in tests/golden/<derive>/<case>.rs for one case alone.

use std::collections::{BTreeMap, BTreeSet};
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

use proc_macro2::{Delimiter, Group, TokenStream, TokenTree};

/// Cases whose expansion does not build clean today: the case, the headline
/// of each diagnostic it may give, and why. Every diagnostic of a listed case
/// must match one of its headlines and every headline must still occur, so a
/// new fault is not hidden behind a known one and a fixed fault means
/// deleting its line.
const KNOWN_FAULTS: &[(&str, &[&str], &str)] = &[
    (
        "from_derive_input/receiver_fields",
        &["the trait bound `U: FromField` is not satisfied"],
        "the type parameter of the reserved `data` field's fields gets no `FromField` bound",
    ),
    (
        "from_meta/generics",
        &[
            "`V` is not an iterator",
            "`V: Iterator` is not satisfied",
            "the trait bound `&[V; N]: FromMeta` is not satisfied",
            "the trait bound `&'a [V; N]: FromMeta` is not satisfied",
            "the trait bound `U: std::default::Default` is not satisfied",
        ],
        "the declaration is no valid type on its own (`<V as Iterator>::Item` without `V: Iterator`, \
         a reference field that nothing converts to); and the skipped `U` is filled with \
         `Default::default()` under no `U: Default` bound",
    ),
];

struct Case {
    /// `<derive>/<name>`, as under the golden folder.
    name: String,
    declaration: String,
    expansion: String,
    helpers: Option<String>,
}

fn root() -> PathBuf {
    PathBuf::from(env!("CARGO_MANIFEST_DIR"))
}

fn cases() -> Vec<Case> {
    let golden = root().join("macro/core/tests/golden");
    let helpers = root().join("tests/golden");
    let mut out = Vec::new();
    for folder in sorted(&golden) {
        let derive = file_name(&folder);
        for file in sorted(&folder) {
            let name = file_name(&file);
            let Some(stem) = name.strip_suffix(".rs") else {
                continue;
            };
            if stem.ends_with(".expanded") || stem.starts_with("fail_") {
                continue;
            }
            let read = |path: &Path| {
                fs::read_to_string(path).unwrap_or_else(|e| panic!("{}: {}", path.display(), e))
            };
            let helper_file = helpers.join(&derive).join(&name);
            out.push(Case {
                name: format!("{}/{}", derive, stem),
                declaration: read(&file),
                expansion: read(&folder.join(format!("{}.expanded.rs", stem))),
                helpers: helper_file.exists().then(|| read(&helper_file)),
            });
        }
    }
    out
}

fn sorted(dir: &Path) -> Vec<PathBuf> {
    let mut entries: Vec<PathBuf> = fs::read_dir(dir)
        .unwrap_or_else(|e| panic!("{}: {}", dir.display(), e))
        .map(|entry| entry.unwrap().path())
        .collect();
    entries.sort();
    entries
}

fn file_name(path: &Path) -> String {
    path.file_name().unwrap().to_string_lossy().into_owned()
}

/// The declaration without its `#[tavelin(...)]` attributes: only the derive
/// makes them valid, and the derive's output is already beside it.
fn strip_helper_attributes(tokens: TokenStream) -> TokenStream {
    let mut out = Vec::new();
    let mut trees = tokens.into_iter().peekable();
    while let Some(tree) = trees.next() {
        match tree {
            TokenTree::Punct(ref p) if p.as_char() == '#' => {
                if let Some(TokenTree::Group(g)) = trees.peek() {
                    let helper = g.delimiter() == Delimiter::Bracket
                        && matches!(g.stream().into_iter().next(),
                            Some(TokenTree::Ident(ref i)) if i == "tavelin");
                    if helper {
                        trees.next();
                        continue;
                    }
                }
                out.push(tree);
            }
            TokenTree::Group(g) => {
                let mut inner = Group::new(g.delimiter(), strip_helper_attributes(g.stream()));
                inner.set_span(g.span());
                out.push(TokenTree::Group(inner));
            }
            other => out.push(other),
        }
    }
    out.into_iter().collect()
}

fn module_path(case: &str) -> PathBuf {
    PathBuf::from(format!("src/{}.rs", case))
}

/// Writes the crate: src/lib.rs declares a module per derive and one per
/// case inside it.
fn write_crate(dir: &Path, cases: &[Case]) {
    let _ = fs::remove_dir_all(dir.join("src"));
    let tavelin = root();
    let manifest = format!(
        r#"[package]
name = "tavelin-golden-expansions"
version = "0.0.0"
edition = "2021"
publish = false

[lib]
path = "src/lib.rs"

[dependencies]
tavelin = {{ path = {:?} }}
proc-macro2 = {{ version = "1", default-features = false, features = ["span-locations"] }}
syn = {{ version = "3", default-features = false, features = ["full"] }}

[workspace]
"#,
        tavelin.join("facade").display().to_string()
    );
    fs::create_dir_all(dir.join("src")).unwrap();
    fs::write(dir.join("Cargo.toml"), manifest).unwrap();
    // The workspace's lock file pins the versions the tests were built with.
    fs::copy(tavelin.join("Cargo.lock"), dir.join("Cargo.lock")).unwrap();

    let mut by_derive: BTreeMap<&str, Vec<&str>> = BTreeMap::new();
    for case in cases {
        let (derive, name) = case.name.split_once('/').unwrap();
        by_derive.entry(derive).or_default().push(name);
        let declaration: TokenStream = case
            .declaration
            .parse()
            .unwrap_or_else(|e| panic!("{}: {}", case.name, e));
        let mut text = String::from("#[allow(unused_imports)]\nuse crate::prelude::*;\n\n");
        text += &strip_helper_attributes(declaration).to_string();
        text += "\n\n";
        text += &case.expansion;
        if let Some(helpers) = &case.helpers {
            text += "\n";
            text += helpers;
        }
        let path = dir.join(module_path(&case.name));
        fs::create_dir_all(path.parent().unwrap()).unwrap();
        fs::write(path, text).unwrap();
    }
    let mut lib = String::from(
        "// Written by tests/golden_expansions.rs.\n\
         // The declarations' fields are read by nothing but the generated code's users.\n\
         #![allow(dead_code)]\n\n",
    );
    lib += &format!(
        "#[path = {:?}]\nmod prelude;\n",
        tavelin
            .join("tests/golden/prelude.rs")
            .display()
            .to_string()
    );
    for (derive, names) in &by_derive {
        lib += &format!("mod {} {{\n", derive);
        for name in names {
            lib += &format!("    mod {};\n", name);
        }
        lib += "}\n";
    }
    fs::write(dir.join("src/lib.rs"), lib).unwrap();
}

/// The compiler's diagnostics by the case whose module they point into
/// (anything else under its own file name), and cargo's whole output.
fn build(dir: &Path, target: &Path) -> (BTreeMap<String, Vec<String>>, String) {
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let output = Command::new(cargo)
        .current_dir(dir)
        .env("CARGO_TARGET_DIR", target)
        .env_remove("RUSTFLAGS")
        .args(["build", "--offline", "--quiet", "--color=never"])
        .output()
        .expect("cargo runs");
    let stderr = String::from_utf8_lossy(&output.stderr).into_owned();
    let mut by_case: BTreeMap<String, Vec<String>> = BTreeMap::new();
    // A diagnostic starts at an unindented `error`/`warning` line; its first
    // `--> file:line:column` line says where it points.
    let mut blocks: Vec<Vec<&str>> = Vec::new();
    let mut open = false;
    for line in stderr.lines() {
        if line.starts_with("error") || line.starts_with("warning") {
            blocks.push(Vec::new());
            open = true;
        } else if line.starts_with("Some errors") || line.starts_with("For more information") {
            open = false;
        }
        if open {
            blocks.last_mut().unwrap().push(line);
        }
    }
    for block in blocks {
        let file = block
            .iter()
            .find_map(|l| l.trim_start().strip_prefix("--> "));
        let Some(file) = file else { continue };
        let file = file.split(':').next().unwrap().replace('\\', "/");
        let case = file
            .strip_prefix("src/")
            .and_then(|f| f.strip_suffix(".rs"))
            .unwrap_or(&file)
            .to_owned();
        by_case.entry(case).or_default().push(block.join("\n"));
    }
    if !output.status.success() && by_case.is_empty() {
        by_case.insert("<cargo>".to_owned(), vec![stderr.clone()]);
    }
    (by_case, stderr)
}

#[test]
fn golden_expansions_compile_against_the_support_crate() {
    let cases = cases();
    assert!(cases.len() > 10, "golden cases not found");
    let tmp = PathBuf::from(env!("CARGO_TARGET_TMPDIR"));
    let dir = tmp.join("golden-expansions");
    write_crate(&dir, &cases);
    let target = tmp.parent().unwrap();
    let (diagnostics, _) = build(&dir, target);

    let names: BTreeSet<&str> = cases.iter().map(|c| c.name.as_str()).collect();
    let mut report = String::new();
    for (case, headlines, why) in KNOWN_FAULTS {
        assert!(
            names.contains(case),
            "{} is listed as a known fault but is no golden case",
            case
        );
        let found = diagnostics
            .get(*case)
            .map(Vec::as_slice)
            .unwrap_or_default();
        for headline in *headlines {
            if !found
                .iter()
                .any(|d| d.lines().next().unwrap_or_default().contains(headline))
            {
                report += &format!(
                    "== {}\nno longer reports `{}` ({}): update KNOWN_FAULTS\n",
                    case, headline, why
                );
            }
        }
    }
    for (place, found) in &diagnostics {
        let known = KNOWN_FAULTS.iter().find(|(case, _, _)| case == place);
        for diagnostic in found {
            let headline = diagnostic.lines().next().unwrap_or_default();
            let expected = known
                .is_some_and(|(_, headlines, _)| headlines.iter().any(|h| headline.contains(h)));
            if !expected {
                report += &format!("== {}\n{}\n", place, diagnostic);
            }
        }
    }
    assert!(
        report.is_empty(),
        "golden expansions that do not build clean:\n{}",
        report
    );
}
