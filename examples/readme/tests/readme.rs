//! The README shows this crate's files: each block that follows a
//! `<!-- examples/readme/FILE -->` line must equal FILE, so the README's
//! example is the one that is built and tested here.

use std::fs;
use std::path::Path;

const CRATE: &str = env!("CARGO_MANIFEST_DIR");

/// The fenced blocks of `readme` that follow a marker, as (file, block).
fn marked_blocks(readme: &str) -> Vec<(String, String)> {
    let mut blocks = Vec::new();
    let mut lines = readme.lines();
    while let Some(line) = lines.next() {
        let Some(file) = line
            .strip_prefix("<!-- examples/readme/")
            .and_then(|rest| rest.strip_suffix(" -->"))
        else {
            continue;
        };
        let fence = lines.next().unwrap_or_default();
        assert!(
            fence.starts_with("```"),
            "{file}: no code block after its marker"
        );
        let mut block = String::new();
        for line in lines.by_ref().take_while(|line| *line != "```") {
            block.push_str(line);
            block.push('\n');
        }
        blocks.push((file.to_owned(), block));
    }
    blocks
}

/// What the README shows of this crate's manifest: from `[lib]` on, with
/// the path to the repository's tavelin left out.
fn shown_manifest(manifest: &str) -> String {
    let from = manifest.find("[lib]").expect("a [lib] section");
    manifest[from..].replace(
        r#"tavelin = { version = "0.1", path = "../../facade" }"#,
        r#"tavelin = "0.1""#,
    )
}

#[test]
fn the_readme_shows_this_crate_as_it_is() {
    let readme = fs::read_to_string(Path::new(CRATE).join("../../README.md")).unwrap();
    let blocks = marked_blocks(&readme);
    let files: Vec<&str> = blocks.iter().map(|(file, _)| file.as_str()).collect();
    assert_eq!(files, ["Cargo.toml", "src/lib.rs", "tests/describe.rs"]);
    for (file, block) in &blocks {
        let text = fs::read_to_string(Path::new(CRATE).join(file)).unwrap();
        let shown = if file == "Cargo.toml" {
            shown_manifest(&text)
        } else {
            text
        };
        assert!(
            *block == shown,
            "README block for {file} differs from the file:\n--- README\n{block}--- file\n{shown}"
        );
    }
}
