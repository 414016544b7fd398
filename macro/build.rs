//! Compiles the C++ engine from `core/src` (the same sources CMake globs).
//!
//! The sources are compiled as a few unity translation units, one per area of
//! the engine: each source alone spends most of its time parsing the same
//! headers and instantiating the same templates again, so a handful of larger
//! units builds several times faster than one unit per file. A new source joins
//! its folder's unit; sources of one unit must not define clashing helpers in
//! their anonymous namespaces (fold duplicates into a shared one instead).

use std::fmt::Write as _;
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

/// The units, costliest first: compiled in this order, two jobs finish at
/// about the same time.
const UNITS: [&str; 4] = ["syntax", "options", "codegen", "nodes"];

/// The unit a source belongs to, from its path below `src`. The syntax nodes'
/// special members are the costliest source: they build while the rest of the
/// parser does, with the sources that need the syntax tree alone (which type
/// parameters a node uses, token templates), so that each half of a two-job
/// build takes about as long as the other.
fn unit_of(relative: &Path) -> &'static str {
    if relative == Path::new("syntax/nodes.cpp") {
        return "nodes";
    }
    match relative
        .components()
        .next()
        .and_then(|c| c.as_os_str().to_str())
    {
        Some("syntax") => "syntax",
        Some("usage" | "quote") => "nodes",
        Some("options" | "from_meta" | "ast" | "error") => "options",
        _ => "codegen",
    }
}

/// With two jobs or fewer, four units cannot run side by side anyway, and each
/// unit parses the headers and instantiates the templates again: two halves
/// (the syntax tree with its readers, the rest) cost about a sixth less
/// processor time.
fn merged_for_few_jobs(unit: &'static str) -> &'static str {
    match unit {
        "nodes" => "syntax",
        "codegen" => "options",
        other => other,
    }
}

fn main() {
    let jobs = std::env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .unwrap_or(1)
        .max(1);
    let few_jobs = jobs <= 2;
    let manifest = PathBuf::from(std::env::var_os("CARGO_MANIFEST_DIR").expect("manifest dir"));
    let out_dir = PathBuf::from(std::env::var_os("OUT_DIR").expect("out dir"));
    let core = manifest.join("core");
    let src = core.join("src");
    println!("cargo:rerun-if-changed={}", src.display());
    println!("cargo:rerun-if-changed={}", core.join("include").display());

    let mut sources = Vec::new();
    collect(&src, &mut sources);
    let mut units: Vec<(&str, String)> = UNITS.iter().map(|name| (*name, String::new())).collect();
    for s in &sources {
        println!("cargo:rerun-if-changed={}", s.display());
        let mut unit = unit_of(s.strip_prefix(&src).expect("source below src"));
        if few_jobs {
            unit = merged_for_few_jobs(unit);
        }
        let (_, text) = units
            .iter_mut()
            .find(|(name, _)| *name == unit)
            .expect("every unit is listed");
        writeln!(
            text,
            "#include \"{}\"",
            s.display().to_string().replace('\\', "/")
        )
        .expect("write to string");
    }
    let mut files = Vec::new();
    for (name, text) in &units {
        if text.is_empty() {
            continue;
        }
        let path = out_dir.join(format!("tavelin_{name}.cpp"));
        // Rewritten only when changed, so the units' timestamps stay put.
        if std::fs::read_to_string(&path).ok().as_deref() != Some(text.as_str()) {
            std::fs::write(&path, text)
                .unwrap_or_else(|e| panic!("cannot write {}: {e}", path.display()));
        }
        files.push(path);
    }

    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++20")
        .include(&src)
        .include(core.join("include"))
        .warnings(true)
        .extra_warnings(true);
    // The project's own test runs turn warnings into errors, as its CMake
    // build does: a unity unit can warn where the separate sources do not.
    println!("cargo:rerun-if-env-changed=TAVELIN_WERROR");
    if std::env::var_os("TAVELIN_WERROR").is_some_and(|v| v == "1") {
        build.warnings_into_errors(true);
    }
    // The engine runs inside every user build, debug ones included: optimise it
    // regardless of the profile, as a parser should be. -O1 rather than -O2:
    // measured with g++ 12, it compiles the engine in about two thirds of the
    // time and runs a 3,000-field derive in 7% more instructions, which no
    // macro user notices; every cold build of their crate notices the compile
    // time.
    build.opt_level(1);
    if !build.get_compiler().is_like_msvc() {
        build.flag_if_supported("-fvisibility=hidden");
    }
    // The units are compiled side by side here rather than by the `cc` crate's
    // parallel feature: that feature builds two more crates before this
    // script can start, on every user's cold build.
    let queue = std::sync::Mutex::new(files.iter());
    let objects: Vec<PathBuf> = std::thread::scope(|scope| {
        let workers: Vec<_> = (0..jobs.min(files.len()))
            .map(|_| {
                scope.spawn(|| {
                    let mut objects = Vec::new();
                    loop {
                        // The lock is let go before the unit compiles.
                        let next = queue.lock().expect("queue").next();
                        let Some(file) = next else { break };
                        let mut unit = build.clone();
                        unit.file(file);
                        objects.extend(unit.compile_intermediates());
                    }
                    objects
                })
            })
            .collect();
        workers
            .into_iter()
            .flat_map(|worker| worker.join().expect("a compile thread"))
            .collect()
    });
    build.objects(&objects).compile("tavelin_core");
}
