//! Receivers that every derive must read right whatever the input holds:
//! attribute names with more than one segment, a union under `supports`, a
//! receiver that only forwards, and a skipped variant's own name.

#![deny(warnings)]

mod common;

use common::{pairs, problems};
use syn::parse_quote;
use tavelin::ast::Data;
use tavelin::{FromAttributes, FromDeriveInput, FromField, FromMeta, FromTypeParam, FromVariant};

/// The paths of `attrs`, as written.
fn paths(attrs: &[syn::Attribute]) -> Vec<String> {
    attrs
        .iter()
        .map(|a| tavelin::util::path_to_string(a.path()))
        .collect()
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(attributes(a::b), forward_attrs(rustfmt::skip, doc))]
struct InputOpts {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
}

#[derive(Debug, FromField)]
#[tavelin(attributes(a::b), forward_attrs(rustfmt::skip))]
struct FieldOpts {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
}

#[derive(Debug, FromVariant)]
#[tavelin(attributes(a::b), forward_attrs(rustfmt::skip))]
struct VariantOpts {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
}

#[derive(Debug, FromTypeParam)]
#[tavelin(attributes(a::b), forward_attrs(rustfmt::skip))]
struct ParamOpts {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
}

#[derive(Debug, FromAttributes)]
#[tavelin(attributes(a::b), forward_attrs(rustfmt::skip))]
struct AttrOpts {
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
}

/// What each derive made of the same attributes: the name read and the
/// paths forwarded, or the errors as (message, spanned text).
type Outcome = Result<(Option<String>, Vec<String>), Vec<(String, String)>>;

/// Runs all five attribute-reading receivers on `attrs` (written before a
/// struct, a field, a variant and a type parameter alike).
fn read_all(attrs: &str) -> Vec<(&'static str, Outcome)> {
    let outcome = |r: tavelin::Result<(Option<String>, Vec<syn::Attribute>)>, source: &str| match r
    {
        Ok((name, fwd)) => Ok((name, paths(&fwd))),
        Err(e) => Err(problems(e, source)),
    };
    let item = format!("{attrs} struct S {{ {attrs} x: u8 }}");
    let di: syn::DeriveInput = syn::parse_str(&item).unwrap();
    let field = match &di.data {
        syn::Data::Struct(s) => s.fields.iter().next().unwrap().clone(),
        _ => unreachable!(),
    };
    let variant_src = format!("enum E {{ {attrs} V }}");
    let en: syn::DeriveInput = syn::parse_str(&variant_src).unwrap();
    let variant = match &en.data {
        syn::Data::Enum(e) => e.variants[0].clone(),
        _ => unreachable!(),
    };
    let param_src = format!("{attrs} T");
    let param: syn::TypeParam = syn::parse_str(&param_src).unwrap();
    vec![
        (
            "FromDeriveInput",
            outcome(
                InputOpts::from_derive_input(&di).map(|o| (o.name, o.attrs)),
                &item,
            ),
        ),
        (
            "FromField",
            outcome(
                FieldOpts::from_field(&field).map(|o| (o.name, o.attrs)),
                &item,
            ),
        ),
        (
            "FromVariant",
            outcome(
                VariantOpts::from_variant(&variant).map(|o| (o.name, o.attrs)),
                &variant_src,
            ),
        ),
        (
            "FromTypeParam",
            outcome(
                ParamOpts::from_type_param(&param).map(|o| (o.name, o.attrs)),
                &param_src,
            ),
        ),
        (
            "FromAttributes",
            outcome(
                AttrOpts::from_attributes(&di.attrs).map(|o| (o.name, o.attrs)),
                &item,
            ),
        ),
    ]
}

#[test]
fn attribute_names_with_several_segments_are_read_and_forwarded() {
    for (derive, outcome) in
        read_all(r#"#[a::b(name = "n")] #[rustfmt::skip] #[a(name = "other")] #[b]"#)
    {
        let (name, forwarded) = outcome.unwrap_or_else(|e| panic!("{derive}: {e:?}"));
        assert_eq!(name.as_deref(), Some("n"), "{derive}");
        assert_eq!(forwarded, ["rustfmt::skip"], "{derive}");
    }
}

#[test]
fn a_bad_item_in_a_path_named_attribute_is_reported() {
    for (derive, outcome) in read_all(r#"#[a::b(nmae = "n")]"#) {
        assert_eq!(
            outcome.expect_err(derive),
            pairs(&[(
                "Unknown field: `nmae`. Did you mean `name`?",
                r#"nmae = "n""#
            )]),
            "{derive}"
        );
    }
}

#[test]
fn a_leading_double_colon_names_the_same_attribute() {
    for (derive, outcome) in read_all(r#"#[::a::b(name = "n")] #[::rustfmt::skip]"#) {
        let (name, forwarded) = outcome.unwrap_or_else(|e| panic!("{derive}: {e:?}"));
        assert_eq!(name.as_deref(), Some("n"), "{derive}");
        assert_eq!(forwarded, ["rustfmt::skip"], "{derive}");
    }
}

#[test]
fn receivers_from_parse_quote_read_path_named_attributes() {
    // As macro authors write their unit tests.
    let di: syn::DeriveInput = parse_quote! {
        /// Docs.
        #[a::b(name = "n")]
        #[rustfmt::skip]
        struct S;
    };
    let opts = InputOpts::from_derive_input(&di).unwrap();
    assert_eq!(opts.name.as_deref(), Some("n"));
    assert_eq!(paths(&opts.attrs), ["doc", "rustfmt::skip"]);

    let param: syn::TypeParam = parse_quote!(
        #[a::b(name = "t")]
        T
    );
    assert_eq!(
        ParamOpts::from_type_param(&param).unwrap().name.as_deref(),
        Some("t")
    );
    let variant: syn::Variant = parse_quote!(#[rustfmt::skip] #[a::b(name = "v")] V);
    let opts = VariantOpts::from_variant(&variant).unwrap();
    assert_eq!(
        (opts.name.as_deref(), paths(&opts.attrs)),
        (Some("v"), vec!["rustfmt::skip".to_owned()])
    );
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(supports(struct_named, enum_unit))]
struct Shaped {
    ident: syn::Ident,
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(supports(any))]
#[allow(dead_code)] // read only to see it refused
struct AnyShape {
    data: Data<(), ()>,
}

#[test]
fn a_union_is_an_error_not_a_panic() {
    let source = "#[derive(Mine)] pub union U { a: u8, b: u16 }";
    let err = Shaped::from_derive_input(&syn::parse_str(source).unwrap()).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[("Unions are not supported", "union")])
    );
    let union: syn::DeriveInput = parse_quote!(union U { a: u8 });
    let err = Shaped::from_derive_input(&union).unwrap_err();
    assert_eq!(err.to_string(), "Unions are not supported");
    // Without a shape check the body conversion refuses it too.
    let err = AnyShape::from_derive_input(&union).unwrap_err();
    assert_eq!(err.to_string(), "Unions are not supported");
    // The shapes that are supported still pass.
    let ok: syn::DeriveInput = parse_quote!(
        struct S {
            a: u8,
        }
    );
    assert_eq!(Shaped::from_derive_input(&ok).unwrap().ident, "S");
}

#[derive(Debug, FromAttributes)]
#[tavelin(forward_attrs(doc, rustfmt::skip))]
struct ForwardOnly {
    attrs: Vec<syn::Attribute>,
}

#[test]
fn a_receiver_that_only_forwards_collects() {
    let di: syn::DeriveInput = parse_quote! {
        /// One.
        #[demo(x)]
        #[rustfmt::skip]
        /// Two.
        struct S;
    };
    let opts = ForwardOnly::from_attributes(&di.attrs).unwrap();
    assert_eq!(paths(&opts.attrs), ["doc", "rustfmt::skip", "doc"]);
}

#[derive(Debug, PartialEq, FromMeta)]
#[allow(dead_code)] // `Hidden` is never read, by design
enum Mode {
    Shown,
    #[tavelin(skip)]
    Hidden,
}

#[derive(Debug, FromMeta)]
struct ModeOpts {
    #[tavelin(default)]
    _mode: Option<Mode>,
    #[tavelin(skip)]
    _hidden: bool,
}

#[test]
fn a_skipped_name_is_never_its_own_suggestion() {
    let read = |source: &str| Mode::from_meta(&syn::parse_str(source).unwrap());
    assert_eq!(read("mode(shown)").unwrap(), Mode::Shown);
    let source = "mode(hidden)";
    assert_eq!(
        problems(read(source).unwrap_err(), source),
        pairs(&[("Unknown field: `hidden`", "hidden")])
    );
    // A near miss still gets its suggestion.
    let source = "mode(shwn)";
    assert_eq!(
        problems(read(source).unwrap_err(), source),
        pairs(&[("Unknown field: `shwn`. Did you mean `shown`?", "shwn")])
    );
    let source = "opts(_hidden = true)";
    let err = ModeOpts::from_meta(&syn::parse_str(source).unwrap()).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[("Unknown field: `_hidden`", "_hidden = true")])
    );
}
