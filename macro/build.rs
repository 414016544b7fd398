//! Compiles the C++ engine from `core/src` (the same sources CMake globs).

use std::path::{Path, PathBuf};

fn collect(dir: &Path, out: &mut Vec<PathBuf>) {
    let mut entries: Vec<_> = std::fs::read_dir(dir)
        .unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()))
        .map(|e| e.expect("directory entry").path())
        .collect();
    entries.sort();
    for path in entries {
        if path.is_dir() {
            collect(&path, out);
        } else if path.extension().is_some_and(|x| x == "cpp") {
            out.push(path);
        }
    }
}

fn main() {
    let manifest = PathBuf::from(std::env::var_os("CARGO_MANIFEST_DIR").expect("manifest dir"));
    let core = manifest.join("core");
    let src = core.join("src");
    println!("cargo:rerun-if-changed={}", src.display());
    println!("cargo:rerun-if-changed={}", core.join("include").display());

    let mut sources = Vec::new();
    collect(&src, &mut sources);
    for s in &sources {
        println!("cargo:rerun-if-changed={}", s.display());
    }

    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++20")
        .include(&src)
        .include(core.join("include"))
        .warnings(true)
        .extra_warnings(true)
        .files(&sources);
    // The engine runs inside every user build, debug ones included: optimise it
    // regardless of the profile, as a parser should be.
    build.opt_level(2);
    if !build.get_compiler().is_like_msvc() {
        build.flag_if_supported("-fvisibility=hidden");
    }
    build.compile("tavelin_core");
}
