//! Receivers whose fields are numbers, characters, syntax nodes, literals,
//! collections, maps, pointers and kept errors, derived with `FromMeta` and
//! `FromDeriveInput`: each field reads its forms, and every problem of one
//! input is reported at once, at its value and with its field path.

#![deny(warnings)]

mod common;

use std::collections::{BTreeSet, HashMap};
use std::num::NonZeroU16;
use std::sync::Arc;

use common::{pairs, problems};
use proc_macro2::{Delimiter, Group};
use quote::{quote, ToTokens};
use syn::{parse_quote, DeriveInput};
use tavelin::{Error, FromDeriveInput, FromMeta};

/// Read from a list, with a field of each family too.
#[derive(Debug, FromMeta)]
struct Limits {
    low: i32,
    high: Option<u64>,
    mark: Option<char>,
    unit: Option<syn::Ident>,
    step: Option<syn::LitFloat>,
    names: Option<Vec<syn::Path>>,
    levels: Option<BTreeSet<u8>>,
    weights: Option<HashMap<syn::Ident, f32>>,
    ty: Option<Box<syn::Type>>,
    kept: Option<Result<i8, Error>>,
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(attributes(demo))]
struct Options {
    ident: syn::Ident,
    depth: u32,
    offset: i64,
    nonzero: NonZeroU16,
    scale: f64,
    sep: char,
    name: syn::Ident,
    ty: syn::Type,
    init: syn::Expr,
    doc: syn::LitStr,
    value: syn::Lit,
    path: syn::TypePath,
    tags: Vec<String>,
    idents: BTreeSet<syn::Ident>,
    renames: HashMap<String, syn::Ident>,
    limits: Limits,
    boxed: Box<u8>,
    shared: Arc<String>,
    kept: Result<u8, Error>,
}

fn text<T: ToTokens>(node: &T) -> String {
    node.to_token_stream().to_string()
}

#[test]
fn every_family_reads_its_forms() {
    // What a `macro_rules!` expansion hands over for `$offset:expr`.
    let offset = Group::new(Delimiter::None, quote!(-40));
    let input: DeriveInput = parse_quote! {
        #[demo(
            depth = 3, offset = #offset, nonzero = "7", scale = -0.25, sep = ',',
            name = "field", ty = "Vec<u8>", init = a + 1, doc = "text", value = -2,
            path = std::string::String, tags("a", "b"), idents(x, y),
            renames(a = b, c = "d"),
            limits(
                low = -1, mark = 'm', unit = "ms", step = 0.5, names(a::b, c),
                levels(1, 2), weights(x = 1, y = -1.5), ty = "&str", kept = -1,
            ),
            boxed = 0x10, shared = "s",
            kept = 300,
        )]
        struct Demo;
    };
    let o = Options::from_derive_input(&input).unwrap();
    assert_eq!(o.ident, "Demo");
    assert_eq!((o.depth, o.offset, o.nonzero.get()), (3, -40, 7));
    assert_eq!((o.scale, o.sep), (-0.25, ','));
    assert_eq!(o.name, "field");
    assert_eq!(text(&o.ty), "Vec < u8 >");
    assert_eq!(text(&o.init), "a + 1");
    assert_eq!(o.doc.value(), "text");
    assert!(matches!(&o.value, syn::Lit::Int(i) if i.base10_parse::<i8>().unwrap() == -2));
    assert_eq!(text(&o.path), "std :: string :: String");
    assert_eq!(o.tags, ["a", "b"]);
    assert_eq!(
        o.idents.iter().map(|i| i.to_string()).collect::<Vec<_>>(),
        ["x", "y"]
    );
    assert_eq!(
        (o.renames["a"].to_string(), o.renames["c"].to_string()),
        ("b".into(), "d".into())
    );
    let l = &o.limits;
    assert_eq!((l.low, l.high, l.mark), (-1, None, Some('m')));
    assert_eq!(l.unit.as_ref().unwrap(), "ms");
    assert_eq!(l.step.as_ref().unwrap().base10_parse::<f32>().unwrap(), 0.5);
    let names: Vec<String> = l.names.iter().flatten().map(text).collect();
    assert_eq!(names, ["a :: b", "c"]);
    assert_eq!(l.levels, Some(BTreeSet::from([1, 2])));
    let weights = l.weights.as_ref().unwrap();
    let x = syn::Ident::new("x", proc_macro2::Span::call_site());
    assert_eq!((weights.len(), weights[&x]), (2, 1.0));
    assert_eq!(text(l.ty.as_deref().unwrap()), "& str");
    assert_eq!(l.kept.as_ref().unwrap().as_ref().unwrap(), &-1);
    assert_eq!((*o.boxed, o.shared.as_str()), (16, "s"));
    assert_eq!(
        o.kept.unwrap_err().to_string(),
        "Value `300` out of range for `u8`"
    );
}

#[test]
fn every_problem_is_reported_at_once() {
    let source = r#"
        #[demo(
            depth = -1, offset = "x", nonzero = 0, scale = 'c', sep = "s",
            name = "two words", ty = 1, init = "a +", doc = 1, value = x,
            path = "&str", tags("a", b), idents(a, a), renames(a = "x y", a = "z"),
            limits(
                low = 1.5, high = -2, mark = "m", unit = "1", step = 1, names(a, 1),
                levels(1, 1), weights(x = "y", x = 1), ty = "", kept = 128,
            ),
            boxed = 300, shared = 1, kept = "k",
        )]
        struct Demo;
    "#;
    let input: DeriveInput = syn::parse_str(source).unwrap();
    let err = Options::from_derive_input(&input).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[
            ("Value `-1` out of range for `u32` at depth", "-1"),
            ("Unknown literal value `x` at offset", "\"x\""),
            ("Value `0` out of range for `NonZeroU16` at nonzero", "0"),
            ("Unexpected type `char` at scale", "'c'"),
            ("Unexpected type `string` at sep", "\"s\""),
            ("Unknown literal value `two words` at name", "\"two words\""),
            ("Unexpected type `int` at ty", "1"),
            ("Unknown literal value `a +` at init", "\"a +\""),
            ("Unexpected type `int` at doc", "1"),
            ("Unexpected type `path` at value", "x"),
            ("Unknown literal value `&str` at path", "\"&str\""),
            ("Unexpected type `path` at tags[1]", "b"),
            ("Duplicate value `a` at idents[1]", "a"),
            ("Unknown literal value `x y` at renames/a", "\"x y\""),
            ("Duplicate field `a` at renames", "a = \"z\""),
            ("Unexpected type `float` at limits/low", "1.5"),
            ("Value `-2` out of range for `u64` at limits/high", "-2"),
            ("Unexpected type `string` at limits/mark", "\"m\""),
            ("Unknown literal value `1` at limits/unit", "\"1\""),
            ("Unexpected type `int` at limits/step", "1"),
            ("Unexpected type `int` at limits/names[1]", "1"),
            ("Duplicate value `1` at limits/levels[1]", "1"),
            ("Unknown literal value `y` at limits/weights/x", "\"y\""),
            ("Duplicate field `x` at limits/weights", "x = 1"),
            ("Unknown literal value `` at limits/ty", "\"\""),
            ("Value `300` out of range for `u8` at boxed", "300"),
            ("Unexpected type `int` at shared", "1"),
        ])
    );
}
