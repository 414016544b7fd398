//! `#[derive(FromField)]`, `#[derive(FromTypeParam)]` and
//! `#[derive(FromVariant)]` on real types, also as the member types of a
//! `FromDeriveInput` receiver's body.

#![deny(warnings)]

mod common;

use common::{pairs, problems};
use syn::DeriveInput;
use tavelin::ast::{Data, Fields, Style};
use tavelin::{FromDeriveInput, FromField, FromTypeParam, FromVariant};

#[derive(Debug, FromField)]
#[tavelin(attributes(demo), forward_attrs(doc))]
struct FieldOpts {
    vis: syn::Visibility,
    attrs: Vec<syn::Attribute>,
    ty: syn::Type,
    ident: Option<syn::Ident>,
    #[tavelin(default)]
    rename: Option<String>,
    #[tavelin(default)]
    skip: bool,
}

#[derive(Debug, FromVariant)]
#[tavelin(attributes(demo), supports(unit, named))]
struct VariantOpts {
    fields: Fields<FieldOpts>,
    ident: syn::Ident,
    discriminant: Option<syn::Expr>,
    #[tavelin(default)]
    skip: bool,
}

#[derive(Debug, FromDeriveInput)]
struct Receiver {
    data: Data<VariantOpts, FieldOpts>,
}

fn receive(source: &str) -> tavelin::Result<Receiver> {
    Receiver::from_derive_input(&syn::parse_str::<DeriveInput>(source).unwrap())
}

#[test]
fn fields_are_read_with_their_own_attributes() {
    let r = receive(
        r#"struct S { /// Doc.
        #[demo(rename = "x", skip)] pub a: u8, b: Vec<u8> }"#,
    )
    .unwrap();
    let Data::Struct(fields) = r.data else {
        panic!("a struct")
    };
    assert_eq!(fields.style, Style::Struct);
    let (a, b) = (&fields.fields[0], &fields.fields[1]);
    assert_eq!(a.ident.as_ref().unwrap(), "a");
    assert!(matches!(a.vis, syn::Visibility::Public(_)));
    assert_eq!(a.attrs.len(), 1);
    assert_eq!(a.rename.as_deref(), Some("x"));
    assert!(a.skip);
    let ty = &b.ty;
    assert_eq!(quote::quote!(#ty).to_string(), "Vec < u8 >");
    assert!(b.rename.is_none() && !b.skip && b.attrs.is_empty());
    // Unnamed fields have no identifier.
    let Data::Struct(fields) = receive("struct T(u8);").unwrap().data else {
        panic!("a struct")
    };
    assert!(fields.fields[0].ident.is_none());
}

#[test]
fn variants_are_read_with_their_fields_and_discriminants() {
    let r = receive(r#"enum E { #[demo(skip)] A = 1, B { #[demo(skip)] b: u8 } }"#).unwrap();
    let Data::Enum(variants) = r.data else {
        panic!("an enum")
    };
    assert_eq!(variants[0].ident, "A");
    assert!(variants[0].skip);
    let discriminant = variants[0].discriminant.as_ref().unwrap();
    assert_eq!(quote::quote!(#discriminant).to_string(), "1");
    assert!(variants[1].discriminant.is_none());
    assert_eq!(variants[1].fields.style, Style::Struct);
    assert!(variants[1].fields.fields[0].skip);
}

#[test]
fn member_problems_are_reported_together() {
    let source =
        r#"enum E { #[demo(skp)] A, B(u8), C { #[demo(rename = 1)] c: u8, #[demo(nope)] d: u8 } }"#;
    let err = receive(source).unwrap_err();
    assert_eq!(
        problems(err, source),
        pairs(&[
            ("Unknown field: `skp`. Did you mean `skip`?", "skp"),
            (
                "Unsupported shape `newtype`. Expected named fields or no fields.",
                "(u8)"
            ),
            ("Unexpected type `int` at rename", "1"),
            ("Unknown field: `nope`", "nope"),
        ])
    );
}

#[derive(Debug, FromTypeParam)]
#[tavelin(attributes(demo), from_ident)]
struct ParamOpts {
    bounds: Vec<syn::TypeParamBound>,
    default: Option<syn::Type>,
    ident: syn::Ident,
    name: String,
}

impl From<syn::Ident> for ParamOpts {
    fn from(ident: syn::Ident) -> Self {
        ParamOpts {
            bounds: Vec::new(),
            default: None,
            name: ident.to_string(),
            ident,
        }
    }
}

#[test]
fn type_parameters_give_their_bounds_and_default() {
    let generics: syn::Generics = syn::parse_quote!(<#[demo(name = "t")] T: Clone + Copy = u8, U>);
    let params: Vec<ParamOpts> = generics
        .type_params()
        .map(|p| ParamOpts::from_type_param(p).unwrap())
        .collect();
    assert_eq!(params[0].ident, "T");
    assert_eq!(params[0].bounds.len(), 2);
    let default = params[0].default.as_ref().unwrap();
    assert_eq!(quote::quote!(#default).to_string(), "u8");
    assert_eq!(params[0].name, "t");
    // Left out, the name comes from the identifier.
    assert_eq!(params[1].name, "U");
    assert!(params[1].bounds.is_empty() && params[1].default.is_none());
}

#[test]
fn a_field_converts_on_its_own_too() {
    let field: syn::Field = syn::parse_quote!(#[demo(rename = "r")] #[doc = "d"] #[other] x: u8);
    let opts = FieldOpts::from_field(&field).unwrap();
    assert_eq!(opts.rename.as_deref(), Some("r"));
    assert_eq!(opts.attrs.len(), 1);
    let variant: syn::Variant = syn::parse_quote!(V(u8, u8));
    assert_eq!(
        VariantOpts::from_variant(&variant).unwrap_err().to_string(),
        "Unsupported shape `tuple`. Expected named fields or no fields."
    );
}
