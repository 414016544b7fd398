//! Receivers of every derive and every kind of field, in a crate that warns
//! on clippy's pedantic lints: tests/clippy.rs runs clippy on it with
//! `-D warnings`, so the generated code must be clean in a user's crate.

#![warn(clippy::pedantic)]
// The receivers are declared to be compiled, not used.
#![allow(dead_code)]

use tavelin::ast::Data;
use tavelin::util::{Flag, PathList};
use tavelin::{FromAttributes, FromDeriveInput, FromField, FromMeta, FromTypeParam, FromVariant};

fn fallback_depth() -> String {
    "3".to_owned()
}

fn non_empty(value: String) -> tavelin::Result<String> {
    if value.is_empty() {
        Err(tavelin::Error::custom("empty"))
    } else {
        Ok(value)
    }
}

fn trimmed(mut value: String) -> String {
    value.retain(|c| !c.is_whitespace());
    value
}

fn keep_docs(attrs: Vec<syn::Attribute>) -> tavelin::Result<Vec<syn::Attribute>> {
    if attrs.len() > 100 {
        Err(tavelin::Error::too_many_items(100))
    } else {
        Ok(attrs)
    }
}

#[derive(Debug, Default, FromMeta)]
struct Extra {
    note: Option<String>,
}

#[derive(Debug, FromMeta)]
#[tavelin(rename_all = "camelCase")]
struct Fields {
    plain: String,
    #[tavelin(default)]
    quiet: bool,
    #[tavelin(default = fallback_depth)]
    max_depth: String,
    #[tavelin(with = String::from_meta, and_then = non_empty)]
    checked: String,
    #[tavelin(multiple, rename = "item")]
    items: Vec<String>,
    #[tavelin(multiple, default = Vec::new)]
    extra: Vec<String>,
    #[tavelin(skip)]
    cache: Option<String>,
    #[tavelin(map = "trimmed")]
    label: String,
    flag: Flag,
    paths: PathList,
    #[tavelin(flatten)]
    rest: Extra,
}

#[derive(Debug, Default, FromMeta)]
#[tavelin(default)]
struct Defaulted {
    level: String,
    name: Option<String>,
}

#[derive(Debug, FromMeta)]
struct Newtype(String);

#[derive(Debug, FromMeta)]
struct Unit;

#[derive(Debug, FromMeta)]
#[tavelin(rename_all = "snake_case")]
enum Mode {
    #[tavelin(word)]
    Fast,
    Slow,
    Named(String),
    Tuned {
        level: String,
        #[tavelin(default)]
        verbose: bool,
        #[tavelin(multiple)]
        tag: Vec<String>,
    },
    #[tavelin(skip)]
    Hidden,
}

#[derive(Debug, FromAttributes)]
#[tavelin(attributes(demo, a::b), forward_attrs(doc))]
struct Options {
    name: String,
    #[tavelin(default)]
    verbose: bool,
    #[tavelin(multiple)]
    tag: Vec<String>,
    attrs: Vec<syn::Attribute>,
}

#[derive(Debug, FromAttributes)]
#[tavelin(forward_attrs(doc))]
struct ForwardOnly {
    attrs: Vec<syn::Attribute>,
}

#[derive(Debug, FromVariant)]
#[tavelin(attributes(demo), forward_attrs)]
struct Variant {
    ident: syn::Ident,
    discriminant: Option<syn::Expr>,
    fields: tavelin::ast::Fields<Field>,
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    skip: bool,
}

#[derive(Debug, FromField)]
#[tavelin(attributes(demo))]
struct Field {
    ident: Option<syn::Ident>,
    ty: syn::Type,
    vis: syn::Visibility,
    #[tavelin(default)]
    rename: Option<String>,
}

#[derive(Debug, FromTypeParam)]
#[tavelin(attributes(demo))]
struct Param {
    ident: syn::Ident,
    bounds: Vec<syn::TypeParamBound>,
    default: Option<syn::Type>,
    #[tavelin(default)]
    skip: bool,
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(attributes(demo), forward_attrs(doc), supports(struct_named, enum_any))]
struct Input {
    ident: syn::Ident,
    generics: syn::Generics,
    vis: syn::Visibility,
    data: Data<Variant, Field>,
    #[tavelin(with = keep_docs)]
    attrs: Vec<syn::Attribute>,
    name: String,
    #[tavelin(default = fallback_depth)]
    depth: String,
    #[tavelin(multiple)]
    tag: Vec<String>,
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(attributes(demo), from_ident)]
struct FromIdent {
    ident: syn::Ident,
    #[tavelin(default)]
    name: Option<String>,
}

impl From<syn::Ident> for FromIdent {
    fn from(ident: syn::Ident) -> Self {
        FromIdent { ident, name: None }
    }
}

// A declaration written in a macro: its tokens carry the macro's context.
macro_rules! declare {
    ($(#[$attr:meta])*) => {
        $(#[$attr])*
        #[tavelin(attributes(demo), forward_attrs(doc))]
        struct Declared {
            plain: String,
            #[tavelin(with = String::from_meta)]
            with: String,
            #[tavelin(default = fallback_depth)]
            depth: String,
            #[tavelin(multiple)]
            many: Vec<String>,
            #[tavelin(default)]
            quiet: bool,
            #[tavelin(with = keep_docs)]
            attrs: Vec<syn::Attribute>,
        }
    };
}

declare!(#[derive(Debug, FromDeriveInput)]);
