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
/// cost about a sixth less processor time. The syntax tree with its readers
/// and the text rules is one; the rest is the other, with the token templates
/// the generators print through and the type-parameter usage, whose sets the
/// generators instantiate anyway. That makes the two about equally costly.
fn merged_for_few_jobs(relative: &Path, unit: &'static str) -> &'static str {
    if relative.starts_with("quote") || relative.starts_with("usage") {
        return "options";
    }
    if relative.starts_with("text") {
        return "syntax";
    }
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
        let relative = s.strip_prefix(&src).expect("source below src");
        let mut unit = unit_of(relative);
        if few_jobs {
            unit = merged_for_few_jobs(relative, unit);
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

    // The project's own test runs turn warnings into errors, as its CMake
    // build does: a unity unit can warn where the separate sources do not.
    println!("cargo:rerun-if-env-changed=TAVELIN_WERROR");
    let werror = std::env::var_os("TAVELIN_WERROR").is_some_and(|v| v == "1");
    let includes = [src, core.join("include")];
    #[cfg(windows)]
    with_cc::build(&files, &includes, werror, jobs);
    #[cfg(not(windows))]
    driver::build(&files, &includes, werror, jobs, &out_dir);
}

/// Windows hosts build with the `cc` crate, which knows MSVC and its
/// environment; the units are compiled side by side here rather than by its
/// parallel feature, which builds two more crates before this script starts.
#[cfg(windows)]
mod with_cc {
    use std::path::{Path, PathBuf};

    pub fn build(files: &[PathBuf], includes: &[PathBuf], werror: bool, jobs: usize) {
        let mut build = cc::Build::new();
        build
            .cpp(true)
            .std("c++20")
            .includes(includes)
            .warnings(true)
            .extra_warnings(true)
            .warnings_into_errors(werror)
            .opt_level(super::OPT_LEVEL);
        if !build.get_compiler().is_like_msvc() {
            build.flag_if_supported("-fvisibility=hidden");
        }
        let objects: Vec<PathBuf> = compile_all(files, jobs, |file| {
            let mut unit = build.clone();
            unit.file(file);
            unit.compile_intermediates()
        })
        .into_iter()
        .flatten()
        .collect();
        build.objects(&objects).compile("tavelin_core");
    }

    /// Compiles `files` on `jobs` threads, taken in order, with `compile`; the
    /// queue's lock is let go before a unit compiles.
    fn compile_all<T: Send>(
        files: &[PathBuf],
        jobs: usize,
        compile: impl Fn(&Path) -> T + Sync,
    ) -> Vec<T> {
        let queue = std::sync::Mutex::new(files.iter());
        std::thread::scope(|scope| {
            let workers: Vec<_> = (0..jobs.min(files.len()))
                .map(|_| {
                    scope.spawn(|| {
                        let mut done = Vec::new();
                        loop {
                            let next = queue.lock().expect("queue").next();
                            let Some(file) = next else { break };
                            done.push(compile(file));
                        }
                        done
                    })
                })
                .collect();
            workers
                .into_iter()
                .flat_map(|worker| worker.join().expect("a compile thread"))
                .collect()
        })
    }
}

/// The engine runs inside every user build, debug ones included: optimise it
/// regardless of the profile, as a parser should be. -O1 rather than -O2:
/// measured with g++ 12, it compiles the engine in about two thirds of the
/// time and runs a 3,000-field derive in 7% more instructions, which no macro
/// user notices; every cold build of their crate notices the compile time.
const OPT_LEVEL: u32 = 1;

/// Elsewhere the compiler is driven directly: a GCC-like C++ compiler and
/// `ar`, picked and given flags through the variables that Rust build scripts
/// honour, so that what users and packagers set works as it does for other
/// crates. (The `cc` crate would do the same, but compiling it first delays
/// the engine by seconds on every cold build.)
#[cfg(not(windows))]
mod driver {
    use std::fs::File;
    use std::io::ErrorKind;
    use std::path::{Path, PathBuf};
    use std::process::{exit, Child, Command, ExitStatus, Output, Stdio};

    /// What a C++20 compiler is said to be wherever a compile fails.
    const NEEDED: &str = "a C++20 compiler (GCC 12 or Clang 14, or newer)";

    /// A variable read in build-script fashion: `NAME_<target>`,
    /// `NAME_<target_with_underscores>`, `HOST_NAME` (the engine runs in the
    /// compiler, so it is always built for the host; `TARGET_NAME` where the
    /// two differ), then `NAME`.
    struct Vars {
        target: String,
        kind: &'static str,
    }

    impl Vars {
        fn from_env() -> Vars {
            let target = var("TARGET").expect("cargo sets TARGET");
            let kind = if var("HOST").as_deref() == Some(target.as_str()) {
                "HOST"
            } else {
                "TARGET"
            };
            Vars { target, kind }
        }

        /// Most specific first.
        fn names(&self, name: &str) -> [String; 4] {
            [
                format!("{name}_{}", self.target),
                format!("{name}_{}", self.target.replace('-', "_")),
                format!("{}_{name}", self.kind),
                name.to_owned(),
            ]
        }

        /// The most specific one set, with its name.
        fn first(&self, name: &str) -> Option<(String, String)> {
            let mut found = None;
            for key in self.names(name) {
                println!("cargo:rerun-if-env-changed={key}");
                if found.is_none() {
                    found = var(&key).map(|value| (key, value));
                }
            }
            found
        }

        /// The words of every one set, most general first, so that the more
        /// specific ones have the last word.
        fn flags(&self, name: &str) -> Vec<String> {
            let mut names = self.names(name);
            names.reverse();
            names
                .iter()
                .inspect(|key| println!("cargo:rerun-if-env-changed={key}"))
                .filter_map(|key| var(key))
                .flat_map(|value| {
                    value
                        .split_whitespace()
                        .map(str::to_owned)
                        .collect::<Vec<_>>()
                })
                .collect()
        }

        /// A program picked by `name` (with words of its own, such as a
        /// wrapper: `ccache c++`), else `default`.
        fn tool(&self, name: &str, default: &str) -> Tool {
            match self.first(name) {
                Some((key, value)) if !value.trim().is_empty() => {
                    let mut words = value.split_whitespace().map(str::to_owned);
                    Tool {
                        program: words.next().expect("a word"),
                        args: words.collect(),
                        picked_by: format!("picked by {key}"),
                        name: name.to_owned(),
                    }
                }
                _ => Tool {
                    program: default.to_owned(),
                    args: Vec::new(),
                    picked_by: format!("the default; {name} picks another"),
                    name: name.to_owned(),
                },
            }
        }
    }

    fn var(key: &str) -> Option<String> {
        let value = std::env::var_os(key)?;
        match value.into_string() {
            Ok(value) => Some(value),
            Err(value) => fail(&format!("{key} is not valid UTF-8: {value:?}")),
        }
    }

    struct Tool {
        program: String,
        args: Vec<String>,
        picked_by: String,
        name: String,
    }

    impl Tool {
        fn command(&self) -> Command {
            let mut command = Command::new(&self.program);
            command.args(&self.args);
            command
        }

        fn describe(&self) -> String {
            format!("`{}` ({})", self.program, self.picked_by)
        }

        /// Starts the command; for a tool that cannot be started, what to say
        /// about `what` it was needed for.
        fn start(&self, mut command: Command, what: &str) -> Result<Child, String> {
            command.spawn().map_err(|e| self.unstarted(&e, what))
        }

        /// Runs the command to its end, its output captured.
        fn run(&self, mut command: Command, what: &str) -> Result<Output, String> {
            command.output().map_err(|e| self.unstarted(&e, what))
        }

        fn unstarted(&self, e: &std::io::Error, what: &str) -> String {
            if e.kind() == ErrorKind::NotFound {
                format!(
                    "tavelin_macro needs {what} to build its engine: {} was not found. \
                     Install one, or name it in {} (or HOST_{}, {}_<target>).",
                    self.describe(),
                    self.name,
                    self.name,
                    self.name
                )
            } else {
                format!(
                    "tavelin_macro needs {what} to build its engine: {} could not be run: {e}",
                    self.describe()
                )
            }
        }
    }

    fn fail(message: &str) -> ! {
        eprintln!("error: {message}");
        exit(1)
    }

    /// The compiler's diagnostics, as build-script warnings (shown for
    /// local packages, as cargo shows warnings).
    fn forward(stderr: &[u8]) {
        for line in String::from_utf8_lossy(stderr).lines() {
            println!("cargo:warning={line}");
        }
    }

    pub fn build(
        files: &[PathBuf],
        includes: &[PathBuf],
        werror: bool,
        jobs: usize,
        out_dir: &Path,
    ) {
        let vars = Vars::from_env();
        let cxx = vars.tool("CXX", "c++");
        let mut flags: Vec<String> = [
            "-std=c++20",
            // The assembler then works while the compiler still writes.
            "-pipe",
            "-fPIC",
            "-fvisibility=hidden",
            "-ffunction-sections",
            "-fdata-sections",
            "-Wall",
            "-Wextra",
        ]
        .map(str::to_owned)
        .into();
        flags.push(format!("-O{}", super::OPT_LEVEL));
        if werror {
            flags.push("-Werror".to_owned());
        }
        if std::env::var_os("DEBUG").is_some_and(|v| v == "true") {
            flags.push("-g".to_owned());
        }
        for dir in includes {
            flags.push(format!("-I{}", dir.display()));
        }
        // Theirs last, so that they win.
        flags.extend(vars.flags("CPPFLAGS"));
        flags.extend(vars.flags("CXXFLAGS"));
        // Each compile's diagnostics go to a file: a pipe that nobody reads
        // while another unit is awaited could fill and stall the compiler.
        let compile = |source: &Path| -> Child {
            let log = source.with_extension("log");
            let log = File::create(&log)
                .unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", log.display())));
            let mut command = cxx.command();
            command
                .args(&flags)
                .arg("-c")
                .arg(source)
                .arg("-o")
                .arg(source.with_extension("o"))
                .stdout(Stdio::null())
                .stderr(log);
            cxx.start(command, NEEDED)
                .unwrap_or_else(|message| fail(&message))
        };

        // Child processes rather than threads: at most `jobs` at a time,
        // started in the order given (costliest first).
        let mut status: Vec<Option<ExitStatus>> = vec![None; files.len()];
        let mut running: Vec<(usize, Child)> = Vec::new();
        let mut next = 0;
        while next < files.len() || !running.is_empty() {
            while running.len() < jobs && next < files.len() {
                running.push((next, compile(&files[next])));
                next += 1;
            }
            let before = running.len();
            running.retain_mut(|(unit, child)| match child.try_wait() {
                Ok(None) => true,
                Ok(done) => {
                    status[*unit] = done;
                    false
                }
                Err(e) => fail(&format!("cannot wait for the compiler: {e}")),
            });
            if running.len() == before {
                std::thread::sleep(std::time::Duration::from_millis(20));
            }
        }
        let mut objects = Vec::new();
        let mut failed = false;
        for (file, status) in files.iter().zip(status) {
            let stderr = std::fs::read(file.with_extension("log")).unwrap_or_default();
            let status = status.expect("every compile was awaited");
            if status.success() {
                forward(&stderr);
                objects.push(file.with_extension("o"));
            } else {
                eprint!("{}", String::from_utf8_lossy(&stderr));
                eprintln!("{} failed ({status})", file.display());
                failed = true;
            }
        }
        if failed {
            // Worded by whether the compiler knows C++20 at all.
            let probe = out_dir.join("tavelin_probe.cpp");
            std::fs::write(&probe, PROBE).expect("write the probe");
            let known = compile(&probe).wait().is_ok_and(|status| status.success());
            fail(&if known {
                format!(
                    "the engine did not compile with {}; it is built with {NEEDED}",
                    cxx.describe()
                )
            } else {
                format!(
                    "tavelin_macro needs {NEEDED} to build its engine: {} does not compile C++20 \
                     (given -std=c++20 and the CXXFLAGS set). Install one, or name it in CXX (or HOST_CXX, CXX_<target>).",
                    cxx.describe()
                )
            });
        }

        let ar = vars.tool("AR", "ar");
        let library = out_dir.join("libtavelin_core.a");
        // `ar` adds to an existing archive.
        let _ = std::fs::remove_file(&library);
        let mut command = ar.command();
        command
            .args(vars.flags("ARFLAGS"))
            .arg("crs")
            .arg(&library)
            .args(&objects);
        let output = ar
            .run(command, "an archiver (`ar`)")
            .unwrap_or_else(|message| fail(&message));
        if !output.status.success() {
            eprint!("{}", String::from_utf8_lossy(&output.stderr));
            fail(&format!("{} could not archive the engine", ar.describe()));
        }

        println!("cargo:rustc-link-search=native={}", out_dir.display());
        println!("cargo:rustc-link-lib=static=tavelin_core");
        let stdlib = match vars.first("CXXSTDLIB") {
            Some((_, value)) => value,
            None => default_stdlib().to_owned(),
        };
        // Set and empty: the user links one themselves.
        if !stdlib.trim().is_empty() {
            println!("cargo:rustc-link-lib={}", stdlib.trim());
        }
    }

    /// The C++ standard library the host's compilers link by default.
    fn default_stdlib() -> &'static str {
        let cfg =
            |key: &str| std::env::var("CARGO_CFG_TARGET_".to_owned() + key).unwrap_or_default();
        let os = cfg("OS");
        if cfg("VENDOR") == "apple"
            || matches!(os.as_str(), "freebsd" | "openbsd" | "netbsd" | "dragonfly")
        {
            "c++"
        } else if os == "android" {
            "c++_shared"
        } else {
            "stdc++"
        }
    }

    /// Compiles where the compiler and its library know C++20; checked only
    /// after a failed compile, to say why.
    const PROBE: &str = "#include <concepts>\n#include <span>\n\
        #if __cplusplus < 202002L || !defined(__cpp_concepts) || !defined(__cpp_lib_span)\n\
        #error not C++20\n#endif\n";
}
