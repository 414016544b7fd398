//! `#[derive(FromMeta)]` on real types: the generated code compiles against
//! the support crate without warnings, and reads and refuses attribute
//! arguments as it should.

#![deny(warnings)]

mod common;

use common::pairs;
use syn::Lit;
use tavelin::{Error, FromMeta, Result};

/// A number written as an integer literal.
#[derive(Debug, Default, Clone, Copy, PartialEq)]
struct Count(u32);

impl FromMeta for Count {
    fn from_value(lit: &Lit) -> Result<Self> {
        match lit {
            Lit::Int(int) => Ok(Count(int.base10_parse()?)),
            _ => Err(Error::unexpected_lit_type(lit)),
        }
    }
}

fn read<T: FromMeta>(source: &str) -> Result<T> {
    T::from_meta(&syn::parse_str(source).unwrap())
}

/// The problems of reading `source` as a `T`.
fn problems<T: FromMeta + std::fmt::Debug>(source: &str) -> Vec<(String, String)> {
    common::problems(read::<T>(source).expect_err("an error"), source)
}

#[derive(Debug, PartialEq, FromMeta)]
struct Server {
    host: String,
    #[tavelin(default)]
    verbose: bool,
    #[tavelin(rename = "listenPort")]
    port: Count,
    #[tavelin(multiple, rename = "alias")]
    aliases: Vec<String>,
    note: Option<String>,
    #[tavelin(skip)]
    cache: Option<String>,
}

#[test]
fn named_struct_reads_each_kind_of_field() {
    let server: Server =
        read(r#"server(alias = "a", host = "h", verbose, listenPort = 80, alias = "b")"#).unwrap();
    assert_eq!(
        server,
        Server {
            host: "h".into(),
            verbose: true,
            port: Count(80),
            aliases: vec!["a".into(), "b".into()],
            note: None,
            cache: None,
        }
    );
    let server: Server = read(r#"server(host = "h", listenPort = 1, note = "n")"#).unwrap();
    assert!(!server.verbose);
    assert!(server.aliases.is_empty());
    assert_eq!(server.note.as_deref(), Some("n"));
}

#[test]
fn named_struct_reports_every_problem_at_once() {
    let source = r#"server(hots = "x", host = "a", host = "b", listenPort = "80", alias = 1, alias = "ok", alias = 2, alias = 3, "lit", cache = "c")"#;
    assert_eq!(
        problems::<Server>(source),
        pairs(&[
            (
                "Unknown field: `hots`. Did you mean `host`?",
                r#"hots = "x""#
            ),
            ("Duplicate field `host`", r#"host = "b""#),
            ("Unexpected type `string` at listenPort", r#""80""#),
            ("Unexpected type `int` at alias[0]", "1"),
            // Failed items add nothing, so the next one has the same index.
            ("Unexpected type `int` at alias[1]", "2"),
            ("Unexpected type `int` at alias[1]", "3"),
            ("Unexpected meta-item format `literal`", r#""lit""#),
            // A skipped field is not read, and not suggested either.
            ("Unknown field: `cache`", r#"cache = "c""#),
        ])
    );
}

#[test]
fn missing_fields_have_no_span_and_are_named_as_written() {
    assert_eq!(
        problems::<Server>("server()"),
        pairs(&[
            ("Missing field `host`", "-"),
            ("Missing field `listenPort`", "-")
        ])
    );
    // A field whose first occurrence fails is met: no missing-field error.
    assert_eq!(
        problems::<Server>(r#"server(host = 1, host = "b", listenPort = 1)"#),
        pairs(&[
            ("Unexpected type `int` at host", "1"),
            ("Duplicate field `host`", r#"host = "b""#)
        ])
    );
}

#[test]
fn a_named_struct_is_read_from_a_list_only() {
    assert_eq!(
        problems::<Server>("server"),
        pairs(&[("Unexpected meta-item format `word`", "server")])
    );
    assert_eq!(
        problems::<Server>(r#"server = "x""#),
        pairs(&[("Unexpected type `string`", r#""x""#)])
    );
}

fn shout(item: &syn::Meta) -> Result<String> {
    String::from_meta(item).map(|s| s.to_uppercase())
}

fn trimmed(s: String) -> String {
    s.trim().to_owned()
}

fn non_empty(s: String) -> Result<String> {
    if s.is_empty() {
        Err(Error::custom("must not be empty"))
    } else {
        Ok(s)
    }
}

#[derive(Debug, PartialEq, FromMeta)]
struct Converted {
    #[tavelin(with = shout)]
    loud: String,
    #[tavelin(map = "trimmed")]
    trim: String,
    #[tavelin(and_then = non_empty, default)]
    checked: String,
}

#[test]
fn with_map_and_and_then_apply_the_users_functions() {
    let c: Converted = read(r#"c(loud = "hey", trim = "  x  ", checked = "ok")"#).unwrap();
    assert_eq!(c.loud, "HEY");
    assert_eq!(c.trim, "x");
    assert_eq!(c.checked, "ok");
    // The transform's error is placed and located like a conversion error.
    let source = r#"c(loud = "a", trim = "b", checked = "")"#;
    assert_eq!(
        problems::<Converted>(source),
        pairs(&[("must not be empty at checked", r#"checked = """#)])
    );
}

#[derive(Debug, PartialEq, FromMeta)]
#[tavelin(default = Limits::wide, map = Limits::ordered, rename_all = "camelCase")]
struct Limits {
    low_end: Count,
    high_end: Count,
    #[tavelin(default)]
    strict_mode: bool,
}

impl Limits {
    fn wide() -> Self {
        Limits {
            low_end: Count(0),
            high_end: Count(100),
            strict_mode: true,
        }
    }

    fn ordered(self) -> Self {
        if self.low_end.0 > self.high_end.0 {
            Limits {
                low_end: self.high_end,
                high_end: self.low_end,
                ..self
            }
        } else {
            self
        }
    }
}

#[test]
fn container_default_case_rule_and_transform() {
    let limits: Limits = read("limits(highEnd = 5)").unwrap();
    assert_eq!(limits.low_end, Count(0));
    assert_eq!(limits.high_end, Count(5));
    // The field's own default wins over the container's.
    assert!(!limits.strict_mode);
    let limits: Limits = read("limits(lowEnd = 9, highEnd = 5)").unwrap();
    assert_eq!((limits.low_end, limits.high_end), (Count(5), Count(9)));
    assert_eq!(
        problems::<Limits>("limits(low_end = 1)"),
        pairs(&[(
            "Unknown field: `low_end`. Did you mean `lowEnd`?",
            "low_end = 1"
        )])
    );
}

#[derive(Debug, FromMeta)]
#[tavelin(allow_unknown_fields)]
struct Lenient {
    #[tavelin(default)]
    name: String,
}

#[test]
fn unknown_fields_can_be_allowed_but_literals_never() {
    let l: Lenient = read(r#"l(other = 1, name = "n", more(x))"#).unwrap();
    assert_eq!(l.name, "n");
    assert_eq!(
        problems::<Lenient>("l(1)"),
        pairs(&[("Unexpected meta-item format `literal`", "1")])
    );
}

#[derive(Debug, PartialEq, FromMeta)]
struct Depth {
    depth: Count,
    #[tavelin(default)]
    width: Count,
}

#[derive(Debug, PartialEq, FromMeta)]
struct Layout {
    name: String,
    #[tavelin(flatten)]
    size: Depth,
    #[tavelin(multiple)]
    tag: Vec<String>,
}

#[test]
fn a_flattened_field_takes_the_items_no_other_field_claims() {
    let layout: Layout = read(r#"layout(depth = 3, name = "n", tag = "t")"#).unwrap();
    assert_eq!(
        layout.size,
        Depth {
            depth: Count(3),
            width: Count(0)
        }
    );
    assert_eq!(layout.name, "n");
    // Names of the siblings are suggested too; the flattened type reports
    // what it misses.
    assert_eq!(
        problems::<Layout>(r#"layout(nmae = "n", tags = "t")"#),
        pairs(&[
            (
                "Unknown field: `nmae`. Did you mean `name`?",
                r#"nmae = "n""#
            ),
            (
                "Unknown field: `tags`. Did you mean `tag`?",
                r#"tags = "t""#
            ),
            ("Missing field `depth`", "-"),
            ("Missing field `name`", "-"),
        ])
    );
}

#[derive(Debug, PartialEq, FromMeta)]
struct Marker;

#[derive(Debug, PartialEq, FromMeta)]
struct Name(String);

#[test]
fn unit_and_newtype_structs() {
    assert_eq!(read::<Marker>("marker").unwrap(), Marker);
    assert_eq!(
        problems::<Marker>("marker(x)"),
        pairs(&[("Unexpected meta-item format `list`", "marker(x)")])
    );
    assert_eq!(read::<Name>(r#"name = "n""#).unwrap(), Name("n".into()));
    assert_eq!(
        problems::<Name>("name(n)"),
        pairs(&[("Unexpected meta-item format `list`", "name(n)")])
    );
}

#[derive(Debug, PartialEq, FromMeta)]
#[tavelin(allow_unknown_fields)]
enum Mode {
    #[tavelin(word)]
    Fast,
    SlowAndSteady,
    Named(String),
    Maybe(Option<String>),
    Limits {
        min: Count,
        #[tavelin(default)]
        max: Count,
    },
    #[tavelin(skip)]
    #[allow(dead_code)] // never read, so never built
    Hidden,
    #[tavelin(rename = "other")]
    Renamed,
}

#[test]
fn enum_variants_are_chosen_by_name() {
    assert_eq!(read::<Mode>("mode").unwrap(), Mode::Fast);
    assert_eq!(read::<Mode>("mode(fast)").unwrap(), Mode::Fast);
    // A unit variant's arm takes its name in any form.
    assert_eq!(
        read::<Mode>("mode(slow_and_steady = 1)").unwrap(),
        Mode::SlowAndSteady
    );
    assert_eq!(read::<Mode>("mode(other(x))").unwrap(), Mode::Renamed);
    assert_eq!(
        read::<Mode>(r#"mode = "slow_and_steady""#).unwrap(),
        Mode::SlowAndSteady
    );
    assert_eq!(
        read::<Mode>(r#"mode(named = "x")"#).unwrap(),
        Mode::Named("x".into())
    );
    assert_eq!(
        read::<Mode>(r#"mode = "maybe""#).unwrap(),
        Mode::Maybe(None)
    );
    assert_eq!(
        read::<Mode>("mode(limits(min = 1, unknown = 2))").unwrap(),
        Mode::Limits {
            min: Count(1),
            max: Count(0)
        }
    );
}

#[test]
fn enum_refusals() {
    let cases: &[(&str, &[(&str, &str)])] = &[
        (
            "mode()",
            &[("Too few items: Expected at least 1", "mode()")],
        ),
        (
            "mode(fast, other)",
            &[(
                "Too many items: Expected no more than 1",
                "mode(fast, other)",
            )],
        ),
        (
            r#"mode("fast")"#,
            &[("Unexpected meta-item format `literal`", r#"mode("fast")"#)],
        ),
        (
            "mode(fsat)",
            &[("Unknown field: `fsat`. Did you mean `fast`?", "fsat")],
        ),
        // A skipped variant is not read, and its name is no suggestion.
        ("mode(hidden)", &[("Unknown field: `hidden`", "hidden")]),
        (
            r#"mode = "nope""#,
            &[("Unknown literal value `nope`", r#""nope""#)],
        ),
        (
            r#"mode = "named""#,
            &[("Unexpected meta-item format `literal`", r#""named""#)],
        ),
        (
            r#"mode = "limits""#,
            &[("Unexpected meta-item format `literal`", r#""limits""#)],
        ),
        (
            "mode(limits)",
            &[("Unexpected meta-item format `non-list`", "mode(limits)")],
        ),
        (
            "mode(limits(max = 1, max = 2))",
            &[
                ("Duplicate field `max` at limits", "max = 2"),
                ("Missing field `min` at limits", "-"),
            ],
        ),
        (
            "mode(named = 1)",
            &[("Unexpected type `int` at named", "1")],
        ),
    ];
    for (source, expected) in cases {
        assert_eq!(problems::<Mode>(source), pairs(expected), "{source}");
    }
}

#[derive(Debug, PartialEq, FromMeta)]
enum Level {
    Quiet,
    Loud,
}

#[derive(Debug, FromMeta)]
enum Never {}

#[test]
fn enums_without_word_or_variants() {
    assert_eq!(
        problems::<Level>("level"),
        pairs(&[("Unexpected meta-item format `word`", "level")])
    );
    assert_eq!(
        problems::<Never>("never(x)"),
        pairs(&[("Unknown field: `x`", "x")])
    );
    assert_eq!(
        problems::<Never>(r#"never = "x""#),
        pairs(&[("Unknown literal value `x`", r#""x""#)])
    );
}

#[derive(Debug, PartialEq, FromMeta)]
struct Generic<T, U: Default> {
    value: T,
    #[tavelin(skip)]
    extra: U,
}

#[test]
fn generic_structs_bound_only_what_they_read() {
    /// Implements no conversion: only skipped fields may have this type.
    #[derive(Debug, Default, PartialEq)]
    struct Opaque;
    let g: Generic<String, Opaque> = read(r#"g(value = "v")"#).unwrap();
    assert_eq!(
        g,
        Generic {
            value: "v".to_owned(),
            extra: Opaque
        }
    );
}

/// Names of `T`s: its conversion needs nothing of `T`.
#[derive(Debug, PartialEq)]
struct Names<T>(Vec<String>, std::marker::PhantomData<T>);

impl<T> FromMeta for Names<T> {
    fn from_string(value: &str) -> Result<Self> {
        Ok(Names(
            value.split(',').map(str::to_owned).collect(),
            std::marker::PhantomData,
        ))
    }
}

// `bound` replaces the bounds inferred from the fields: with none inferred,
// `T` needs no conversion; with `T: Default` written, the container default
// can be built.
#[derive(Debug, FromMeta)]
#[tavelin(bound = "")]
struct Tagged<T> {
    names: Names<T>,
}

#[derive(Debug, PartialEq, FromMeta)]
#[tavelin(default, bound = "T: FromMeta + Default")]
struct Defaulted<T> {
    value: T,
    count: u8,
}

impl<T: Default> Default for Defaulted<T> {
    fn default() -> Self {
        Defaulted {
            value: T::default(),
            count: 1,
        }
    }
}

#[test]
fn bound_replaces_the_inferred_bounds() {
    struct Opaque;
    let tagged: Tagged<Opaque> = read(r#"t(names = "a,b")"#).unwrap();
    assert_eq!(tagged.names.0, ["a", "b"]);
    let defaulted: Defaulted<String> = read(r#"d(count = 3)"#).unwrap();
    assert_eq!(
        defaulted,
        Defaulted {
            value: String::new(),
            count: 3
        }
    );
}

#[derive(Debug, FromMeta)]
struct SameName {
    #[tavelin(default)]
    first: String,
    #[tavelin(rename = "first", default)]
    second: String,
}

#[test]
fn the_first_of_two_fields_with_one_name_claims_its_items() {
    let s: SameName = read(r#"s(first = "x")"#).unwrap();
    assert_eq!((s.first.as_str(), s.second.as_str()), ("x", ""));
    assert_eq!(
        problems::<SameName>(r#"s(first = "x", first = "y")"#),
        pairs(&[("Duplicate field `first`", r#"first = "y""#)])
    );
}
