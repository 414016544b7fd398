//! A `with`, `map`, `and_then` or `default` function may bear its field's
//! name: the generated code's locals must not shadow it, whether the
//! declaration is written by hand or by `macro_rules!`.

#![deny(warnings)]

use syn::parse_quote;
use tavelin::{FromDeriveInput, FromMeta};

fn name(meta: &syn::Meta) -> tavelin::Result<String> {
    String::from_meta(meta).map(|s| format!("<{s}>"))
}

fn value() -> u8 {
    7
}

fn label(s: String) -> String {
    s.to_uppercase()
}

fn checked(s: String) -> tavelin::Result<String> {
    if s.is_empty() {
        Err(tavelin::Error::custom("empty"))
    } else {
        Ok(s)
    }
}

fn many() -> Vec<String> {
    vec!["none".into()]
}

fn attrs(attrs: Vec<syn::Attribute>) -> tavelin::Result<usize> {
    Ok(attrs.len())
}

#[derive(Debug, FromMeta)]
struct ByHand {
    #[tavelin(with = name)]
    name: String,
    #[tavelin(default = value)]
    value: u8,
    #[tavelin(map = label)]
    label: String,
    #[tavelin(and_then = checked)]
    checked: String,
    #[tavelin(multiple, default = many)]
    many: Vec<String>,
}

macro_rules! declare {
    ($meta:ident, $input:ident) => {
        #[derive(Debug, FromMeta)]
        struct $meta {
            #[tavelin(with = name)]
            name: String,
            #[tavelin(default = value)]
            value: u8,
            #[tavelin(map = label)]
            label: String,
            #[tavelin(and_then = checked)]
            checked: String,
            #[tavelin(multiple, default = many)]
            many: Vec<String>,
        }

        #[derive(Debug, FromDeriveInput)]
        #[tavelin(attributes(demo), forward_attrs(doc))]
        struct $input {
            #[tavelin(with = name)]
            name: String,
            #[tavelin(default = value)]
            value: u8,
            #[tavelin(map = label)]
            label: String,
            #[tavelin(and_then = checked)]
            checked: String,
            #[tavelin(multiple, default = many)]
            many: Vec<String>,
            #[tavelin(with = attrs)]
            attrs: usize,
        }
    };
}

declare!(ByMacro, InputByMacro);

#[derive(Debug, FromDeriveInput)]
#[tavelin(attributes(demo), forward_attrs(doc))]
struct InputByHand {
    #[tavelin(with = name)]
    name: String,
    #[tavelin(default = value)]
    value: u8,
    #[tavelin(map = label)]
    label: String,
    #[tavelin(and_then = checked)]
    checked: String,
    #[tavelin(multiple, default = many)]
    many: Vec<String>,
    #[tavelin(with = attrs)]
    attrs: usize,
}

type Read = (String, u8, String, String, Vec<String>);

macro_rules! read {
    ($r:expr) => {{
        let r = $r;
        (r.name, r.value, r.label, r.checked, r.many)
    }};
}

fn expected() -> Read {
    ("<n>".into(), 7, "L".into(), "c".into(), vec!["none".into()])
}

#[test]
fn functions_named_like_their_fields_are_called() {
    let meta: syn::Meta = parse_quote!(opts(name = "n", label = "l", checked = "c"));
    assert_eq!(read!(ByHand::from_meta(&meta).unwrap()), expected());
    assert_eq!(read!(ByMacro::from_meta(&meta).unwrap()), expected());

    let input: syn::DeriveInput = parse_quote! {
        /// One.
        #[demo(name = "n", label = "l", checked = "c")]
        /// Two.
        struct Target;
    };
    let by_hand = InputByHand::from_derive_input(&input).unwrap();
    assert_eq!(by_hand.attrs, 2);
    assert_eq!(read!(by_hand), expected());
    let by_macro = InputByMacro::from_derive_input(&input).unwrap();
    assert_eq!(by_macro.attrs, 2);
    assert_eq!(read!(by_macro), expected());

    let meta: syn::Meta = parse_quote!(opts(name = "n", label = "l", checked = "", many = "m"));
    let err = ByHand::from_meta(&meta).unwrap_err();
    assert_eq!(err.to_string(), "empty at checked");
    let meta: syn::Meta = parse_quote!(opts(name = "n", label = "l", checked = "c", many = "m"));
    assert_eq!(ByHand::from_meta(&meta).unwrap().many, ["m"]);
}
