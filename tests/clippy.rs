//! The generated code is clean under clippy's pedantic lints in a user's
//! crate: clippy runs on tests/lints, a crate of receivers of every kind that
//! warns on `clippy::pedantic`, with warnings denied.

use std::path::Path;
use std::process::Command;

#[test]
fn generated_code_is_clean_under_pedantic_lints() {
    let root = Path::new(env!("CARGO_MANIFEST_DIR"));
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    // A target directory of its own, so that the outer `cargo test` and this
    // run never wait on each other's lock.
    let output = Command::new(&cargo)
        .current_dir(root)
        .args([
            "clippy",
            "--quiet",
            "--locked",
            "--no-deps",
            "-p",
            "tavelin_lints",
        ])
        .arg("--target-dir")
        .arg(root.join("target").join("tests").join("clippy"))
        .args(["--", "-D", "warnings"])
        .env_remove("RUSTFLAGS")
        .env_remove("CARGO_ENCODED_RUSTFLAGS")
        .output()
        .expect("cargo runs");
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(
        !stderr.contains("no such command: `clippy`"),
        "clippy is needed for this test: `rustup component add clippy`"
    );
    assert!(
        output.status.success(),
        "clippy found problems in the generated code:\n{stderr}"
    );
}
