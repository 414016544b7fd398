//! Receivers whose tokens come from `macro_rules!`, or that sit where the
//! prelude's names are shadowed or absent: the generated code names its own
//! locals at the call site and everything else by absolute path.

#![deny(warnings)]

use syn::parse_quote;
use tavelin::{FromDeriveInput, FromMeta};

fn fallback() -> String {
    "fallback".to_owned()
}

fn shout(meta: &syn::Meta) -> tavelin::Result<String> {
    String::from_meta(meta).map(|s| s.to_uppercase())
}

fn doc_count(attrs: Vec<syn::Attribute>) -> tavelin::Result<usize> {
    Ok(attrs.len())
}

// The whole declaration passes through the macro as token trees.
macro_rules! wrap {
    ($($t:tt)*) => {
        $($t)*
    };
}

wrap! {
    #[derive(Debug, FromMeta)]
    struct WrappedMeta {
        plain: String,
        #[tavelin(with = shout)]
        with: String,
        #[tavelin(default = fallback)]
        defaulted: String,
        #[tavelin(multiple)]
        many: Vec<String>,
    }
}

wrap! {
    #[derive(Debug, FromDeriveInput)]
    #[tavelin(attributes(demo), forward_attrs(doc))]
    struct WrappedInput {
        plain: String,
        #[tavelin(with = shout)]
        with: String,
        #[tavelin(default = fallback)]
        defaulted: String,
        #[tavelin(multiple)]
        many: Vec<String>,
        #[tavelin(with = doc_count)]
        attrs: usize,
    }
}

// The body is written in the macro; only the derive comes from outside.
macro_rules! declare {
    ($(#[$attr:meta])*) => {
        $(#[$attr])*
        struct DeclaredMeta {
            plain: String,
            #[tavelin(with = shout)]
            with: String,
            #[tavelin(default = fallback)]
            defaulted: String,
            #[tavelin(multiple)]
            many: Vec<String>,
        }
    };
    (input $(#[$attr:meta])*) => {
        $(#[$attr])*
        #[tavelin(attributes(demo), forward_attrs(doc))]
        struct DeclaredInput {
            plain: String,
            #[tavelin(with = shout)]
            with: String,
            #[tavelin(default = fallback)]
            defaulted: String,
            #[tavelin(multiple)]
            many: Vec<String>,
            #[tavelin(with = doc_count)]
            attrs: usize,
        }
    };
}

declare!(#[derive(Debug, FromMeta)]);
declare!(input #[derive(Debug, FromDeriveInput)]);

// Field types and functions come in as single token trees.
macro_rules! typed {
    ($name:ident, $input:ident, $ty:tt, $many:tt, $with:tt, $default:tt, $count:tt, $usize:tt) => {
        #[derive(Debug, FromMeta)]
        struct $name {
            plain: $ty,
            #[tavelin(with = $with)]
            with: $ty,
            #[tavelin(default = $default)]
            defaulted: $ty,
            #[tavelin(multiple)]
            many: $many,
        }

        #[derive(Debug, FromDeriveInput)]
        #[tavelin(attributes(demo), forward_attrs(doc))]
        struct $input {
            plain: $ty,
            #[tavelin(with = $with)]
            with: $ty,
            #[tavelin(default = $default)]
            defaulted: $ty,
            #[tavelin(multiple)]
            many: $many,
            #[tavelin(with = $count)]
            attrs: $usize,
        }
    };
}

type Strings = Vec<String>;

typed!(TypedMeta, TypedInput, String, Strings, shout, fallback, doc_count, usize);

/// The values every receiver above reads from the same options.
type Read = (String, String, String, Vec<String>);

macro_rules! meta_values {
    ($r:expr) => {{
        let r = $r;
        (r.plain, r.with, r.defaulted, r.many)
    }};
}

fn expected() -> Read {
    (
        "p".into(),
        "W".into(),
        "fallback".into(),
        vec!["a".into(), "b".into()],
    )
}

#[test]
fn receivers_written_through_macros_read_their_options() {
    let meta: syn::Meta = parse_quote!(opts(plain = "p", with = "w", many = "a", many = "b"));
    assert_eq!(
        meta_values!(WrappedMeta::from_meta(&meta).unwrap()),
        expected()
    );
    assert_eq!(
        meta_values!(DeclaredMeta::from_meta(&meta).unwrap()),
        expected()
    );
    assert_eq!(
        meta_values!(TypedMeta::from_meta(&meta).unwrap()),
        expected()
    );

    let input: syn::DeriveInput = parse_quote! {
        /// One.
        #[demo(plain = "p", with = "w", many = "a")]
        /// Two.
        #[demo(many = "b")]
        struct Target;
    };
    let wrapped = WrappedInput::from_derive_input(&input).unwrap();
    assert_eq!(wrapped.attrs, 2);
    assert_eq!(meta_values!(wrapped), expected());
    let declared = DeclaredInput::from_derive_input(&input).unwrap();
    assert_eq!(declared.attrs, 2);
    assert_eq!(meta_values!(declared), expected());
    let typed = TypedInput::from_derive_input(&input).unwrap();
    assert_eq!(typed.attrs, 2);
    assert_eq!(meta_values!(typed), expected());
}

#[test]
fn errors_of_receivers_written_through_macros_keep_their_paths() {
    let meta: syn::Meta = parse_quote!(opts(with = 1, many = "a", many = 2));
    for err in [
        WrappedMeta::from_meta(&meta).unwrap_err(),
        DeclaredMeta::from_meta(&meta).unwrap_err(),
        TypedMeta::from_meta(&meta).unwrap_err(),
    ] {
        let leaves: Vec<String> = err.into_iter().map(|e| e.to_string()).collect();
        assert_eq!(
            leaves,
            [
                "Unexpected type `int` at with",
                "Unexpected type `int` at many[1]",
                "Missing field `plain`",
            ]
        );
    }
}

/// Shadows the prelude's `None` and `Some`, and the macros the generated
/// code might name, next to derives of every kind.
mod shadowed {
    #![allow(dead_code, unused_imports, unused_macros)]

    pub enum Choice {
        None,
        Some(u8),
    }
    use Choice::*;

    macro_rules! vec {
        ($($t:tt)*) => {
            compile_error!("the user's vec!")
        };
    }
    macro_rules! format {
        ($($t:tt)*) => {
            compile_error!("the user's format!")
        };
    }
    macro_rules! unreachable {
        ($($t:tt)*) => {
            compile_error!("the user's unreachable!")
        };
    }

    #[derive(tavelin::FromMeta)]
    pub struct Meta {
        pub name: String,
        #[tavelin(default)]
        pub quiet: bool,
        #[tavelin(default = super::fallback)]
        pub label: String,
        #[tavelin(multiple)]
        pub items: std::vec::Vec<String>,
        #[tavelin(flatten)]
        pub rest: Rest,
    }

    #[derive(Default, tavelin::FromMeta)]
    #[tavelin(allow_unknown_fields)]
    pub struct Rest {
        pub extra: Option<String>,
    }

    #[derive(tavelin::FromMeta)]
    pub enum Mode {
        #[tavelin(word)]
        Fast,
        Named(String),
        Tuned {
            level: String,
        },
    }

    #[derive(tavelin::FromDeriveInput)]
    #[tavelin(attributes(demo), forward_attrs(doc), supports(struct_named))]
    pub struct Input {
        pub ident: syn::Ident,
        pub attrs: std::vec::Vec<syn::Attribute>,
        pub data: tavelin::ast::Data<Variant, Field>,
        pub name: String,
        #[tavelin(multiple)]
        pub tag: std::vec::Vec<String>,
    }

    #[derive(tavelin::FromField)]
    #[tavelin(attributes(demo))]
    pub struct Field {
        pub ident: Option<syn::Ident>,
        #[tavelin(default)]
        pub rename: Option<String>,
    }

    #[derive(tavelin::FromVariant)]
    #[tavelin(attributes(demo))]
    pub struct Variant {
        pub ident: syn::Ident,
        pub discriminant: Option<syn::Expr>,
    }

    #[derive(tavelin::FromTypeParam)]
    #[tavelin(attributes(demo))]
    pub struct Param {
        pub ident: syn::Ident,
        pub bounds: std::vec::Vec<syn::TypeParamBound>,
        pub default: Option<syn::Type>,
    }

    #[derive(tavelin::FromAttributes)]
    #[tavelin(attributes(demo))]
    pub struct Attrs {
        pub name: String,
        #[tavelin(multiple)]
        pub tag: std::vec::Vec<String>,
    }
}

/// The same receivers where no prelude is in scope at all.
#[no_implicit_prelude]
mod bare {
    #![allow(dead_code)]

    #[derive(::tavelin::FromMeta)]
    pub struct Meta {
        pub name: ::std::string::String,
        #[tavelin(default)]
        pub quiet: bool,
        #[tavelin(multiple)]
        pub items: ::std::vec::Vec<::std::string::String>,
        #[tavelin(flatten)]
        pub rest: Rest,
    }

    #[derive(::std::default::Default, ::tavelin::FromMeta)]
    #[tavelin(allow_unknown_fields)]
    pub struct Rest {
        pub extra: ::std::option::Option<::std::string::String>,
    }

    #[derive(::tavelin::FromMeta)]
    pub enum Mode {
        #[tavelin(word)]
        Fast,
        Named(::std::string::String),
        Tuned {
            level: ::std::string::String,
        },
    }

    #[derive(::tavelin::FromDeriveInput)]
    #[tavelin(attributes(demo), forward_attrs(doc), supports(struct_named))]
    pub struct Input {
        pub ident: ::syn::Ident,
        pub generics: ::syn::Generics,
        pub attrs: ::std::vec::Vec<::syn::Attribute>,
        pub data: ::tavelin::ast::Data<Variant, Field>,
        pub name: ::std::string::String,
        #[tavelin(multiple)]
        pub tag: ::std::vec::Vec<::std::string::String>,
    }

    #[derive(::tavelin::FromField)]
    #[tavelin(attributes(demo))]
    pub struct Field {
        pub ident: ::std::option::Option<::syn::Ident>,
        pub ty: ::syn::Type,
        #[tavelin(default)]
        pub rename: ::std::option::Option<::std::string::String>,
    }

    #[derive(::tavelin::FromVariant)]
    #[tavelin(attributes(demo))]
    pub struct Variant {
        pub ident: ::syn::Ident,
        pub discriminant: ::std::option::Option<::syn::Expr>,
    }

    #[derive(::tavelin::FromTypeParam)]
    #[tavelin(attributes(demo))]
    pub struct Param {
        pub ident: ::syn::Ident,
        pub bounds: ::std::vec::Vec<::syn::TypeParamBound>,
        pub default: ::std::option::Option<::syn::Type>,
    }

    #[derive(::tavelin::FromAttributes)]
    #[tavelin(forward_attrs(doc))]
    pub struct Docs {
        pub attrs: ::std::vec::Vec<::syn::Attribute>,
    }
}

#[test]
fn receivers_beside_shadowed_and_missing_prelude_names_read_their_options() {
    use tavelin::{FromAttributes, FromField, FromTypeParam, FromVariant};

    let meta: syn::Meta = parse_quote!(opts(name = "n", items = "a", extra = "x"));
    let shadowed = shadowed::Meta::from_meta(&meta).unwrap();
    assert_eq!(
        (
            shadowed.name.as_str(),
            shadowed.quiet,
            shadowed.label.as_str()
        ),
        ("n", false, "fallback")
    );
    assert_eq!(
        (shadowed.items, shadowed.rest.extra.as_deref()),
        (vec!["a".to_owned()], Some("x"))
    );
    let bare = bare::Meta::from_meta(&meta).unwrap();
    assert_eq!(
        (bare.name, bare.items, bare.rest.extra),
        ("n".to_owned(), vec!["a".to_owned()], Some("x".to_owned()))
    );

    let mode: syn::Meta = parse_quote!(mode(tuned(level = "3")));
    assert!(
        matches!(shadowed::Mode::from_meta(&mode).unwrap(), shadowed::Mode::Tuned { level } if level == "3")
    );
    assert!(
        matches!(bare::Mode::from_meta(&mode).unwrap(), bare::Mode::Tuned { level } if level == "3")
    );
    let unknown: syn::Meta = parse_quote!(mode(slow));
    assert!(bare::Mode::from_meta(&unknown).is_err());

    let input: syn::DeriveInput = parse_quote! {
        /// Doc.
        #[demo(name = "n", tag = "t")]
        struct S<T: Clone = u8> {
            #[demo(rename = "r")]
            x: T,
        }
    };
    let s = shadowed::Input::from_derive_input(&input).unwrap();
    assert_eq!(
        (s.ident.to_string(), s.attrs.len(), s.name, s.tag),
        ("S".to_owned(), 1, "n".to_owned(), vec!["t".to_owned()])
    );
    let b = bare::Input::from_derive_input(&input).unwrap();
    assert_eq!(
        (b.generics.params.len(), b.attrs.len(), b.name),
        (1, 1, "n".to_owned())
    );
    let tavelin::ast::Data::Struct(fields) = b.data else {
        panic!("a struct")
    };
    assert_eq!(fields.fields[0].rename.as_deref(), Some("r"));

    let union: syn::DeriveInput = parse_quote!(#[demo(name = "n")] union U { a: u8 });
    let refused = bare::Input::from_derive_input(&union)
        .err()
        .expect("an error");
    assert_eq!(refused.to_string(), "Unions are not supported");

    let param: syn::TypeParam = parse_quote!(T: Clone + Send = u8);
    let p = bare::Param::from_type_param(&param).unwrap();
    assert_eq!(
        (p.ident.to_string(), p.bounds.len(), p.default.is_some()),
        ("T".to_owned(), 2, true)
    );
    let p = shadowed::Param::from_type_param(&param).unwrap();
    assert_eq!(p.bounds.len(), 2);

    let variant: syn::Variant = parse_quote!(V = 3);
    assert!(bare::Variant::from_variant(&variant)
        .unwrap()
        .discriminant
        .is_some());
    assert!(shadowed::Variant::from_variant(&variant)
        .unwrap()
        .discriminant
        .is_some());

    let field: syn::Field = syn::parse::Parser::parse2(
        syn::Field::parse_named,
        quote::quote!(#[demo(rename = "q")] x: u8),
    )
    .unwrap();
    assert_eq!(
        shadowed::Field::from_field(&field)
            .unwrap()
            .rename
            .as_deref(),
        Some("q")
    );
    assert_eq!(
        bare::Field::from_field(&field).unwrap().rename.as_deref(),
        Some("q")
    );

    assert_eq!(
        shadowed::Attrs::from_attributes(&input.attrs).unwrap().name,
        "n"
    );
    assert_eq!(
        bare::Docs::from_attributes(&input.attrs)
            .unwrap()
            .attrs
            .len(),
        1
    );
}
