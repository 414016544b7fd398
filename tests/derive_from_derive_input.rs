//! `#[derive(FromDeriveInput)]` and `#[derive(FromAttributes)]` on real
//! types: the receivers read the attributes they name, forward others, take
//! the reserved fields from the input and report every problem at once.

#![deny(warnings)]

mod common;

use common::{pairs, problems};
use syn::DeriveInput;
use tavelin::ast::{Data, Style};
use tavelin::{Error, FromAttributes, FromDeriveInput, Result};

/// Each problem as (message with field path, the source text its span
/// covers, "-" for none).
fn input(source: &str) -> DeriveInput {
    syn::parse_str(source).unwrap()
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(
    attributes(demo),
    forward_attrs(doc),
    supports(struct_named, enum_unit)
)]
struct Receiver {
    data: Data<syn::Variant, syn::Field>,
    ident: syn::Ident,
    attrs: Vec<syn::Attribute>,
    vis: syn::Visibility,
    generics: syn::Generics,
    name: String,
    #[tavelin(default)]
    verbose: bool,
    #[tavelin(multiple)]
    tag: Vec<String>,
}

#[test]
fn reads_named_attributes_and_fills_the_reserved_fields() {
    let source = r#"
        /// Docs.
        #[demo(name = "n", tag = "a")]
        #[other(anything = 1)]
        #[demo()]
        #[demo(tag = "b", verbose)]
        pub struct Point<T> { x: T, y: T }
    "#;
    let r = Receiver::from_derive_input(&input(source)).unwrap();
    assert_eq!(r.ident, "Point");
    assert!(matches!(r.vis, syn::Visibility::Public(_)));
    assert_eq!(r.generics.params.len(), 1);
    match &r.data {
        Data::Struct(fields) => assert_eq!((fields.style, fields.len()), (Style::Struct, 2)),
        Data::Enum(_) => panic!("a struct"),
    }
    assert_eq!(r.attrs.len(), 1);
    assert!(r.attrs[0].path().is_ident("doc"));
    assert_eq!(r.name, "n");
    assert!(r.verbose);
    assert_eq!(r.tag, ["a", "b"]);
}

#[test]
fn gathers_the_problems_of_every_attribute_the_shape_and_missing_fields() {
    let source = r#"
        #[demo(nmae = "x", tag = 1)]
        #[demo = 1]
        #[demo(verbose, verbose)]
        #[demo(,,)]
        #[demo(tag = 2)]
        struct Pair(u8, u8);
    "#;
    let err = Receiver::from_derive_input(&input(source)).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[
            (
                "Unknown field: `nmae`. Did you mean `name`?",
                r#"nmae = "x""#
            ),
            ("Unexpected type `int` at tag[0]", "1"),
            (
                "expected attribute arguments in parentheses: `demo(...)`",
                "demo = 1"
            ),
            ("Duplicate field `verbose`", "verbose"),
            ("expected identifier or literal", ","),
            // Items of every attribute fill the same locals.
            ("Unexpected type `int` at tag[0]", "2"),
            (
                "Unsupported shape `tuple`. Expected named fields.",
                "(u8, u8)"
            ),
            ("Missing field `name`", "-"),
        ])
    );
}

#[test]
fn enum_inputs_are_checked_variant_by_variant() {
    let source = r#"#[demo(name = "e")] enum E { A, B(u8), C { c: u8 } }"#;
    let err = Receiver::from_derive_input(&input(source)).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[
            ("Unsupported shape `newtype`. Expected no fields.", "B(u8)"),
            (
                "Unsupported shape `named`. Expected no fields.",
                "C { c: u8 }"
            ),
        ])
    );
    let r = Receiver::from_derive_input(&input(r#"#[demo(name = "e")] enum E { A, B }"#)).unwrap();
    assert!(matches!(&r.data, Data::Enum(variants) if variants.len() == 2));
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(and_then = Self::checked)]
struct Wrapped(Receiver);

impl Wrapped {
    fn checked(self) -> Result<Self> {
        if self.0.name.is_empty() {
            Err(Error::custom("empty name"))
        } else {
            Ok(self)
        }
    }
}

#[test]
fn a_newtype_hands_its_input_to_the_inner_type() {
    let w =
        Wrapped::from_derive_input(&input(r#"#[demo(name = "n")] struct S { a: u8 }"#)).unwrap();
    assert_eq!(w.0.name, "n");
    // The inner type's errors come back unchanged, and the transform runs
    // only on a value.
    let err = Wrapped::from_derive_input(&input("struct S { a: u8 }")).unwrap_err();
    assert_eq!(err.to_string(), "Missing field `name`");
    let err =
        Wrapped::from_derive_input(&input(r#"#[demo(name = "")] struct S { a: u8 }"#)).unwrap_err();
    assert_eq!(err.to_string(), "empty name");
}

#[derive(Debug, PartialEq, FromDeriveInput)]
#[tavelin(attributes(named), from_ident)]
struct Named {
    label: String,
    #[tavelin(default)]
    hidden: bool,
}

impl From<syn::Ident> for Named {
    fn from(ident: syn::Ident) -> Self {
        Named {
            label: ident.to_string().to_lowercase(),
            hidden: true,
        }
    }
}

#[test]
fn from_ident_is_the_default_of_fields_left_out() {
    let n = Named::from_derive_input(&input("struct Point;")).unwrap();
    assert_eq!(
        n,
        Named {
            label: "point".into(),
            hidden: false
        }
    );
    let n = Named::from_derive_input(&input(r#"#[named(label = "x")] struct Point;"#)).unwrap();
    assert_eq!(n.label, "x");
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(forward_attrs)]
struct AllAttrs {
    ident: syn::Ident,
    attrs: Vec<syn::Attribute>,
}

#[derive(Debug, FromDeriveInput)]
struct NoLoop {
    #[tavelin(with = count)]
    attrs: usize,
}

fn count(attrs: Vec<syn::Attribute>) -> Result<usize> {
    Ok(attrs.len())
}

#[test]
fn forwarding_without_reading() {
    let all = AllAttrs::from_derive_input(&input("#[a] #[b(c)] /// d\nstruct S;")).unwrap();
    assert_eq!(all.ident, "S");
    assert_eq!(all.attrs.len(), 3);
    // Nothing forwarded: the `with` function sees an empty list.
    assert_eq!(
        NoLoop::from_derive_input(&input("#[a] struct S;"))
            .unwrap()
            .attrs,
        0
    );
}

#[derive(Debug, PartialEq, FromAttributes)]
#[tavelin(attributes(demo), forward_attrs(doc))]
struct Attrs<T: tavelin::FromMeta + Default> {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    value: T,
    #[tavelin(rename = "ident")]
    word: Option<String>,
}

#[derive(Debug, FromAttributes)]
struct AttrsWrapper(Attrs<String>);

#[test]
fn from_attributes_reads_a_list_of_attributes() {
    let attrs: Vec<syn::Attribute> =
        syn::parse_quote!(#[doc = "d"] #[demo(value = "v")] #[other] #[demo(ident = "i")]);
    let a = Attrs::<String>::from_attributes(&attrs).unwrap();
    assert_eq!(a.value, "v");
    assert_eq!(a.word.as_deref(), Some("i"));
    assert_eq!(a.attrs.len(), 1);
    let w = AttrsWrapper::from_attributes(&attrs).unwrap();
    assert_eq!(w.0, a);
    let attrs: Vec<syn::Attribute> = syn::parse_quote!(#[demo(values = "v")]);
    assert_eq!(
        AttrsWrapper::from_attributes(&attrs)
            .unwrap_err()
            .to_string(),
        "Unknown field: `values`. Did you mean `value`?"
    );
}
