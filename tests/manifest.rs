//! The packages' declared minimum Rust version holds for what they are built
//! from: no locked dependency asks for a newer compiler. (The standard library
//! items the sources use are checked against it by clippy's
//! `incompatible_msrv`, which `scripts/test` runs with warnings denied.)

use std::process::Command;

use serde_json::Value;

fn version(text: &str) -> Vec<u64> {
    text.split('.')
        .map(|part| part.parse().unwrap_or_else(|_| panic!("version {text:?}")))
        .collect()
}

/// `1.71` and `1.71.0` are the same version.
fn at_most(a: &[u64], b: &[u64]) -> bool {
    let len = a.len().max(b.len());
    let pad = |v: &[u64]| {
        (0..len)
            .map(|i| v.get(i).copied().unwrap_or(0))
            .collect::<Vec<_>>()
    };
    pad(a) <= pad(b)
}

#[test]
fn no_dependency_needs_a_newer_rust_than_the_packages_declare() {
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let output = Command::new(cargo)
        .current_dir(env!("CARGO_MANIFEST_DIR"))
        .args(["metadata", "--format-version", "1", "--locked"])
        .output()
        .expect("cargo runs");
    assert!(
        output.status.success(),
        "cargo metadata failed:\n{}",
        String::from_utf8_lossy(&output.stderr)
    );
    let metadata: Value =
        serde_json::from_slice(&output.stdout).expect("cargo metadata prints JSON");
    let packages = metadata["packages"].as_array().expect("a package list");
    let declared = |name: &str| {
        let package = packages
            .iter()
            .find(|p| p["name"] == name)
            .unwrap_or_else(|| panic!("{name} is in the workspace"));
        package["rust_version"]
            .as_str()
            .unwrap_or_else(|| panic!("{name} declares a rust-version"))
            .to_owned()
    };
    let ours = declared("tavelin");
    for package in ["tavelin_runtime", "tavelin_macro"] {
        assert_eq!(
            declared(package),
            ours,
            "{package} declares the version tavelin does"
        );
    }
    let ours = version(&ours);
    let too_new: Vec<String> = packages
        .iter()
        .filter_map(|p| {
            let needed = p["rust_version"].as_str()?;
            (!at_most(&version(needed), &ours))
                .then(|| format!("{} {} needs {needed}", p["name"], p["version"]))
        })
        .collect();
    assert!(
        too_new.is_empty(),
        "dependencies newer than the declared rust-version: {too_new:?}"
    );
}

#[test]
fn versions_compare_by_component() {
    let cases = [
        ("1.71", "1.88", true),
        ("1.88.0", "1.88", true),
        ("1.89", "1.88", false),
        ("1.100", "1.88", false),
    ];
    for (a, b, expected) in cases {
        assert_eq!(at_most(&version(a), &version(b)), expected, "{a} <= {b}");
    }
}
