//! Implementations written as the derives print them, to show that the
//! run-time items fit the printed calls and behave as the printed code relies
//! on. Every path below is the one the generated code names.

// Printed code passes references where a value would do.
#![allow(clippy::needless_borrows_for_generic_args)]

mod common;

use common::{leaves, rendered};
use syn::parse_quote;
use tavelin::ast::{Data, Fields};
use tavelin::util::{Flag, PathList};
use tavelin::{FromDeriveInput, FromField, FromMeta, FromTypeParam, FromVariant};

/// `#[derive(FromMeta)] struct Opts { rename: Option<String>, skip: bool,
/// #[tavelin(multiple)] names: Vec<String>, #[tavelin(default)] limit: String }`
#[derive(Debug)]
struct Opts {
    rename: Option<String>,
    skip: bool,
    names: Vec<String>,
    limit: String,
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromMeta for Opts {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut rename: (bool, ::tavelin::export::Option<Option<String>>) = (false, None);
        let mut skip: (bool, ::tavelin::export::Option<bool>) = (false, None);
        let mut names: Vec<String> = ::tavelin::export::Default::default();
        let mut limit: (bool, ::tavelin::export::Option<String>) = (false, None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        "rename" => {
                            if !rename.0 {
                                rename = (
                                    true,
                                    __errors.handle(
                                        ::tavelin::FromMeta::from_meta(__inner)
                                            .map_err(|e| e.with_span(&__inner).at("rename")),
                                    ),
                                );
                            } else {
                                __errors.push(
                                    ::tavelin::Error::duplicate_field("rename").with_span(&__inner),
                                );
                            }
                        }
                        "skip" => {
                            if !skip.0 {
                                skip = (
                                    true,
                                    __errors.handle(
                                        ::tavelin::FromMeta::from_meta(__inner)
                                            .map_err(|e| e.with_span(&__inner).at("skip")),
                                    ),
                                );
                            } else {
                                __errors.push(
                                    ::tavelin::Error::duplicate_field("skip").with_span(&__inner),
                                );
                            }
                        }
                        "names" => {
                            let __len = names.len();
                            if let ::tavelin::export::Some(__val) = __errors.handle(
                                ::tavelin::FromMeta::from_meta(__inner).map_err(|e| {
                                    e.with_span(&__inner).at(&format!("{}[{}]", "names", __len))
                                }),
                            ) {
                                names.push(__val)
                            }
                        }
                        "limit" => {
                            if !limit.0 {
                                limit = (
                                    true,
                                    __errors.handle(
                                        ::tavelin::FromMeta::from_meta(__inner)
                                            .map_err(|e| e.with_span(&__inner).at("limit")),
                                    ),
                                );
                            } else {
                                __errors.push(
                                    ::tavelin::Error::duplicate_field("limit").with_span(&__inner),
                                );
                            }
                        }
                        __other => {
                            __errors.push(
                                ::tavelin::Error::unknown_field_with_alts(
                                    __other,
                                    &["rename", "skip", "names", "limit"],
                                )
                                .with_span(__inner),
                            );
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors
                        .push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        if !rename.0 {
            match <Option<String> as ::tavelin::FromMeta>::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    rename.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => __errors.push(::tavelin::Error::missing_field("rename")),
            }
        }
        if !skip.0 {
            match <bool as ::tavelin::FromMeta>::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    skip.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => __errors.push(::tavelin::Error::missing_field("skip")),
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            rename: rename
                .1
                .expect("Uninitialized fields without defaults were already checked"),
            skip: skip
                .1
                .expect("Uninitialized fields without defaults were already checked"),
            names,
            limit: if let Some(__val) = limit.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            },
        })
    }
}

fn opts(source: &str) -> tavelin::Result<Opts> {
    Opts::from_meta(&syn::parse_str(source).unwrap())
}

#[test]
fn a_struct_reads_its_fields() {
    let opts = opts(r#"opts(skip, names = "a", names = "b", limit = "9")"#).unwrap();
    assert_eq!(opts.rename, None);
    assert!(opts.skip);
    assert_eq!(opts.names, ["a", "b"]);
    assert_eq!(opts.limit, "9");
    let opts = self::opts(r#"opts(rename = "r", skip = false)"#).unwrap();
    assert_eq!(
        (opts.rename.as_deref(), opts.skip, opts.limit.as_str()),
        (Some("r"), false, "")
    );
}

#[test]
fn a_struct_reports_every_problem_at_once() {
    let source = r#"opts(renam = "x", names = "a", names = 1, names = 2, names = "b", skip, skip, "lit", limit = x)"#;
    let err = opts(source).unwrap_err();
    assert_eq!(
        rendered(err.write_errors(), source),
        [
            (
                "Unknown field: `renam`. Did you mean `rename`?",
                r#"renam = "x""#
            ),
            ("Unexpected type `int`", "1"),
            ("Unexpected type `int`", "2"),
            ("Duplicate field `skip`", "skip"),
            ("Unexpected meta-item format `literal`", r#""lit""#),
            ("Unexpected type `path`", "x"),
        ]
        .map(|(m, s)| (m.to_owned(), s.to_owned()))
    );
    // Without spans, the locations show: a failing item of a multiple field
    // is named by the index it would have had.
    let err = opts(r#"opts(names = "a", names = 1, names = 2)"#).unwrap_err();
    let located: Vec<String> = err
        .into_vec()
        .into_iter()
        .map(|e| syn::Error::from(e).to_string())
        .collect();
    assert_eq!(
        located,
        [
            "Unexpected type `int`",
            "Unexpected type `int`",
            "Missing field `skip`"
        ]
    );
    let err = opts(r#"opts(names = "a", names = 1)"#).unwrap_err();
    let paths: Vec<String> = leaves(err);
    assert_eq!(
        paths,
        ["Unexpected type `int` at names[1]", "Missing field `skip`"]
    );
}

/// `#[derive(FromMeta)] enum Mode { #[tavelin(word)] Fast, Slow { level: String }, Named(String) }`
#[derive(Debug, PartialEq)]
enum Mode {
    Fast,
    Slow { level: String },
    Named(String),
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromMeta for Mode {
    fn from_list(__outer: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        match __outer.len() {
            0 => ::tavelin::export::Err(::tavelin::Error::too_few_items(1)),
            1 => {
                if let ::tavelin::export::NestedMeta::Meta(ref __nested) = __outer[0] {
                    match ::tavelin::util::path_to_string(__nested.path()).as_ref() {
                        "fast" => ::tavelin::export::Ok(Mode::Fast),
                        "slow" => {
                            if let ::tavelin::export::syn::Meta::List(ref __data) = *__nested {
                                let __items = ::tavelin::export::NestedMeta::parse_meta_list(
                                    __data.tokens.clone(),
                                )?;
                                let __items = &__items;
                                let mut __errors = ::tavelin::Error::accumulator();
                                let mut level: (bool, ::tavelin::export::Option<String>) =
                                    (false, None);
                                for __item in __items {
                                    match *__item {
                                        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                            let __name =
                                                ::tavelin::util::path_to_string(__inner.path());
                                            match __name.as_str() {
                                                "level" => {
                                                    if !level.0 {
                                                        level = (
                                                            true,
                                                            __errors.handle(
                                                                ::tavelin::FromMeta::from_meta(
                                                                    __inner,
                                                                )
                                                                .map_err(|e| {
                                                                    e.with_span(&__inner)
                                                                        .at("level")
                                                                }),
                                                            ),
                                                        );
                                                    } else {
                                                        __errors.push(
                                                            ::tavelin::Error::duplicate_field(
                                                                "level",
                                                            )
                                                            .with_span(&__inner),
                                                        );
                                                    }
                                                }
                                                __other => {
                                                    __errors.push(
                                                        ::tavelin::Error::unknown_field_with_alts(
                                                            __other,
                                                            &["level"],
                                                        )
                                                        .with_span(__inner),
                                                    );
                                                }
                                            }
                                        }
                                        ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                                            __errors.push(
                                                ::tavelin::Error::unsupported_format("literal")
                                                    .with_span(__inner),
                                            );
                                        }
                                    }
                                }
                                if !level.0 {
                                    match <String as ::tavelin::FromMeta>::from_none() {
                                        ::tavelin::export::Some(__type_fallback) => {
                                            level.1 = ::tavelin::export::Some(__type_fallback);
                                        }
                                        ::tavelin::export::None => {
                                            __errors.push(::tavelin::Error::missing_field("level"))
                                        }
                                    }
                                }
                                __errors.finish().map_err(|e| e.at("slow"))?;
                                ::tavelin::export::Ok(Mode::Slow {
                                    level: level.1.expect(
                                        "Uninitialized fields without defaults were already checked",
                                    ),
                                })
                            } else {
                                ::tavelin::export::Err(::tavelin::Error::unsupported_format(
                                    "non-list",
                                ))
                            }
                        }
                        "named" => ::tavelin::export::Ok(Mode::Named(
                            ::tavelin::FromMeta::from_meta(__nested).map_err(|e| e.at("named"))?,
                        )),
                        __other => ::tavelin::export::Err(
                            ::tavelin::Error::unknown_field_with_alts(
                                __other,
                                &["fast", "slow", "named"],
                            )
                            .with_span(__nested),
                        ),
                    }
                } else {
                    ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal"))
                }
            }
            _ => ::tavelin::export::Err(::tavelin::Error::too_many_items(1)),
        }
    }

    fn from_string(lit: &str) -> ::tavelin::Result<Self> {
        match lit {
            "fast" => ::tavelin::export::Ok(Mode::Fast),
            "named" => match <String as ::tavelin::FromMeta>::from_none() {
                ::tavelin::export::Some(__value) => ::tavelin::export::Ok(Mode::Named(__value)),
                ::tavelin::export::None => {
                    ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal"))
                }
            },
            "slow" => ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal")),
            __other => ::tavelin::export::Err(::tavelin::Error::unknown_value(__other)),
        }
    }

    fn from_word() -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Mode::Fast)
    }
}

fn mode(source: &str) -> tavelin::Result<Mode> {
    Mode::from_meta(&syn::parse_str(source).unwrap())
}

#[test]
fn an_enum_reads_one_item() {
    let cases: [(&str, Mode); 5] = [
        ("mode", Mode::Fast),
        ("mode(fast)", Mode::Fast),
        (r#"mode = "fast""#, Mode::Fast),
        (
            r#"mode(slow(level = "3"))"#,
            Mode::Slow { level: "3".into() },
        ),
        (r#"mode(named = "n")"#, Mode::Named("n".into())),
    ];
    for (source, expected) in cases {
        assert_eq!(mode(source).unwrap(), expected, "{}", source);
    }
}

#[test]
fn an_enum_refuses_with_the_printed_errors() {
    let cases: [(&str, &str); 8] = [
        ("mode()", "Too few items: Expected at least 1"),
        ("mode(fast, slow)", "Too many items: Expected no more than 1"),
        (r#"mode("fast")"#, "Unexpected meta-item format `literal`"),
        ("mode(fats)", "Unknown field: `fats`. Did you mean `fast`?"),
        (r#"mode = "quick""#, "Unknown literal value `quick`"),
        (r#"mode = "named""#, "Unexpected meta-item format `literal`"),
        ("mode(slow)", "Unexpected meta-item format `non-list`"),
        ("mode(slow(levl = 1))", "Multiple errors: (Unknown field: `levl`. Did you mean `level`?, Missing field `level`) at slow"),
    ];
    for (source, message) in cases {
        assert_eq!(mode(source).unwrap_err().to_string(), message, "{}", source);
    }
    let err = mode("mode(named = 1)").unwrap_err();
    assert_eq!(err.to_string(), "Unexpected type `int` at named");
    assert!(err.has_span());
}

/// `#[derive(FromField)] #[tavelin(attributes(field))] struct FieldOpts
/// { ident: Option<syn::Ident>, ty: syn::Type, vis: syn::Visibility, flag: Flag }`
#[derive(Debug)]
struct FieldOpts {
    ident: Option<syn::Ident>,
    ty: syn::Type,
    vis: syn::Visibility,
    flag: Flag,
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromField for FieldOpts {
    fn from_field(__field: &::tavelin::export::syn::Field) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut flag: (bool, ::tavelin::export::Option<Flag>) = (false, None);
        use ::tavelin::ToTokens;
        for __attr in &__field.attrs {
            match ::tavelin::export::ToString::to_string(&__attr.path().clone().into_token_stream())
                .as_str()
            {
                "field" => match ::tavelin::util::parse_attribute_to_meta_list(__attr) {
                    ::tavelin::export::Ok(__data) => {
                        match ::tavelin::export::NestedMeta::parse_meta_list(__data.tokens) {
                            ::tavelin::export::Ok(ref __items) => {
                                if __items.is_empty() {
                                    continue;
                                }
                                for __item in __items {
                                    match *__item {
                                        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                            let __name =
                                                ::tavelin::util::path_to_string(__inner.path());
                                            match __name.as_str() {
                                                "flag" => {
                                                    if !flag.0 {
                                                        flag = (
                                                            true,
                                                            __errors.handle(
                                                                ::tavelin::FromMeta::from_meta(
                                                                    __inner,
                                                                )
                                                                .map_err(|e| {
                                                                    e.with_span(&__inner).at("flag")
                                                                }),
                                                            ),
                                                        );
                                                    } else {
                                                        __errors.push(
                                                            ::tavelin::Error::duplicate_field(
                                                                "flag",
                                                            )
                                                            .with_span(&__inner),
                                                        );
                                                    }
                                                }
                                                __other => {
                                                    __errors.push(
                                                        ::tavelin::Error::unknown_field_with_alts(
                                                            __other,
                                                            &["flag"],
                                                        )
                                                        .with_span(__inner),
                                                    );
                                                }
                                            }
                                        }
                                        ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                                            __errors.push(
                                                ::tavelin::Error::unsupported_format("literal")
                                                    .with_span(__inner),
                                            );
                                        }
                                    }
                                }
                            }
                            ::tavelin::export::Err(__err) => {
                                __errors.push(__err.into());
                            }
                        }
                    }
                    ::tavelin::export::Err(__err) => {
                        __errors.push(__err);
                    }
                },
                _ => continue,
            }
        }
        if !flag.0 {
            match <Flag as ::tavelin::FromMeta>::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    flag.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => __errors.push(::tavelin::Error::missing_field("flag")),
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ident: __field.ident.clone(),
            ty: __field.ty.clone(),
            vis: __field.vis.clone(),
            flag: flag
                .1
                .expect("Uninitialized fields without defaults were already checked"),
        })
    }
}

/// `#[derive(FromDeriveInput)] #[tavelin(attributes(opts), forward_attrs(doc),
/// supports(struct_named, enum_unit))] struct Receiver { ident, generics, vis,
/// attrs, data: Data<(), FieldOpts>, name: String }`
#[derive(Debug)]
struct Receiver {
    ident: syn::Ident,
    generics: syn::Generics,
    vis: syn::Visibility,
    attrs: Vec<syn::Attribute>,
    data: Data<(), FieldOpts>,
    name: String,
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromDeriveInput for Receiver {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, None);
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = vec![];
        let mut attrs: ::tavelin::export::Option<_> = None;
        use ::tavelin::ToTokens;
        for __attr in &__di.attrs {
            match ::tavelin::export::ToString::to_string(&__attr.path().clone().into_token_stream())
                .as_str()
            {
                "opts" => match ::tavelin::util::parse_attribute_to_meta_list(__attr) {
                    ::tavelin::export::Ok(__data) => {
                        match ::tavelin::export::NestedMeta::parse_meta_list(__data.tokens) {
                            ::tavelin::export::Ok(ref __items) => {
                                if __items.is_empty() {
                                    continue;
                                }
                                for __item in __items {
                                    match *__item {
                                        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                            let __name =
                                                ::tavelin::util::path_to_string(__inner.path());
                                            match __name.as_str() {
                                                "name" => {
                                                    if !name.0 {
                                                        name = (
                                                            true,
                                                            __errors.handle(
                                                                ::tavelin::FromMeta::from_meta(
                                                                    __inner,
                                                                )
                                                                .map_err(|e| {
                                                                    e.with_span(&__inner).at("name")
                                                                }),
                                                            ),
                                                        );
                                                    } else {
                                                        __errors.push(
                                                            ::tavelin::Error::duplicate_field(
                                                                "name",
                                                            )
                                                            .with_span(&__inner),
                                                        );
                                                    }
                                                }
                                                __other => {
                                                    __errors.push(
                                                        ::tavelin::Error::unknown_field_with_alts(
                                                            __other,
                                                            &["name"],
                                                        )
                                                        .with_span(__inner),
                                                    );
                                                }
                                            }
                                        }
                                        ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                                            __errors.push(
                                                ::tavelin::Error::unsupported_format("literal")
                                                    .with_span(__inner),
                                            );
                                        }
                                    }
                                }
                            }
                            ::tavelin::export::Err(__err) => {
                                __errors.push(__err.into());
                            }
                        }
                    }
                    ::tavelin::export::Err(__err) => {
                        __errors.push(__err);
                    }
                },
                "doc" => __fwd_attrs.push(__attr.clone()),
                _ => continue,
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        #[allow(unused_variables)]
        fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
            {
                let struct_check =
                    ::tavelin::util::ShapeSet::new(vec![::tavelin::util::Shape::Named]);
                let enum_check = ::tavelin::util::ShapeSet::new(vec![::tavelin::util::Shape::Unit]);
                match *__body {
                    ::tavelin::export::syn::Data::Enum(ref data) => {
                        if enum_check.is_empty() {
                            return ::tavelin::export::Err(
                                ::tavelin::Error::unsupported_shape_with_expected(
                                    "enum",
                                    &format!("struct with {}", struct_check),
                                ),
                            );
                        }
                        let mut variant_errors = ::tavelin::Error::accumulator();
                        for variant in &data.variants {
                            variant_errors.handle(enum_check.check(variant));
                        }
                        variant_errors.finish()
                    }
                    ::tavelin::export::syn::Data::Struct(ref struct_data) => {
                        if struct_check.is_empty() {
                            return ::tavelin::export::Err(
                                ::tavelin::Error::unsupported_shape_with_expected(
                                    "struct",
                                    &format!("enum with {}", enum_check),
                                ),
                            );
                        }
                        struct_check.check(struct_data)
                    }
                    ::tavelin::export::syn::Data::Union(_) => unreachable!(),
                }
            }
        }
        __errors.handle(__validate_body(&__di.data));
        if !name.0 {
            match <String as ::tavelin::FromMeta>::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    name.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => __errors.push(::tavelin::Error::missing_field("name")),
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Receiver {
            ident: __di.ident.clone(),
            generics: ::tavelin::FromGenerics::from_generics(&__di.generics)?,
            vis: __di.vis.clone(),
            attrs: attrs.expect("Errors were already checked"),
            data: ::tavelin::ast::Data::try_from(&__di.data)?,
            name: name
                .1
                .expect("Uninitialized fields without defaults were already checked"),
        })
    }
}

#[test]
fn a_declaration_fills_the_reserved_fields() {
    let input: syn::DeriveInput = parse_quote! {
        /// Documented.
        #[opts(name = "n")]
        #[other]
        pub struct Point<T> {
            #[field(flag)]
            x: T,
            pub(crate) y: u8,
        }
    };
    let receiver = Receiver::from_derive_input(&input).unwrap();
    assert_eq!(receiver.ident, "Point");
    assert_eq!(receiver.generics.params.len(), 1);
    assert!(matches!(receiver.vis, syn::Visibility::Public(_)));
    assert_eq!(receiver.attrs.len(), 1);
    assert!(receiver.attrs[0].path().is_ident("doc"));
    assert_eq!(receiver.name, "n");
    let Data::Struct(fields) = receiver.data else {
        panic!("a struct")
    };
    let flags: Vec<bool> = fields.iter().map(|f| f.flag.is_present()).collect();
    assert_eq!(flags, [true, false]);
    assert_eq!(fields.fields[1].ident.as_ref().unwrap(), "y");
    assert!(matches!(
        fields.fields[1].vis,
        syn::Visibility::Restricted(_)
    ));
    assert_eq!(
        quote::ToTokens::to_token_stream(&fields.fields[0].ty).to_string(),
        "T"
    );
}

#[test]
fn a_declaration_reports_attributes_shapes_and_missing_fields_together() {
    let source = r#"
        #[opts(nme = "n")]
        #[opts]
        #[opts(a b)]
        #[opts()]
        enum E { A, B(u8), C { c: u8 } }
    "#;
    let input: syn::DeriveInput = syn::parse_str(source).unwrap();
    let err = Receiver::from_derive_input(&input).unwrap_err();
    assert_eq!(
        rendered(err.write_errors(), source),
        [
            ("Unknown field: `nme`. Did you mean `name`?", r#"nme = "n""#),
            (
                "expected attribute arguments in parentheses: `opts(...)`",
                "opts"
            ),
            ("expected `,`", "b"),
            ("Unsupported shape `newtype`. Expected no fields.", "B(u8)"),
            (
                "Unsupported shape `named`. Expected no fields.",
                "C { c: u8 }"
            ),
            ("Missing field `name`", "-"),
        ]
        .map(|(m, s)| (m.to_owned(), s.to_owned()))
    );
}

#[test]
fn a_refused_body_kind_names_the_other_kind() {
    let input: syn::DeriveInput = parse_quote!(
        #[opts(name = "n")]
        struct S(u8);
    );
    let err = Receiver::from_derive_input(&input).unwrap_err();
    assert_eq!(
        err.to_string(),
        "Unsupported shape `newtype`. Expected named fields."
    );
    let err = ::tavelin::Error::unsupported_shape_with_expected(
        "enum",
        &format!(
            "struct with {}",
            tavelin::util::ShapeSet::new(vec![tavelin::util::Shape::Named])
        ),
    );
    assert_eq!(
        err.to_string(),
        "Unsupported shape `enum`. Expected struct with named fields."
    );
}

#[test]
fn member_errors_come_after_the_error_check() {
    let input: syn::DeriveInput = parse_quote! {
        #[opts(name = "n")]
        struct S { #[field(flag = 1)] a: u8, #[field(flag, flag)] b: u8 }
    };
    let err = Receiver::from_derive_input(&input).unwrap_err();
    assert_eq!(
        leaves(err),
        ["Unexpected type `int` at flag", "Duplicate field `flag`"]
    );
}

/// `#[derive(FromVariant)] #[tavelin(supports(unit, named))] struct VariantOpts
/// { ident, discriminant, fields: Fields<()> }`
#[derive(Debug)]
struct VariantOpts {
    ident: syn::Ident,
    discriminant: Option<syn::Expr>,
    fields: Fields<()>,
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromVariant for VariantOpts {
    fn from_variant(__variant: &::tavelin::export::syn::Variant) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        __errors.handle(
            ::tavelin::util::ShapeSet::new(vec![
                ::tavelin::util::Shape::Named,
                ::tavelin::util::Shape::Unit,
            ])
            .check(&__variant.fields),
        );
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ident: __variant.ident.clone(),
            discriminant: __variant
                .discriminant
                .as_ref()
                .map(|(_, expr)| expr.clone()),
            fields: ::tavelin::ast::Fields::try_from(&__variant.fields)?,
        })
    }
}

#[test]
fn variants_are_checked_against_their_shapes() {
    let variant: syn::Variant = parse_quote!(A = 3);
    let opts = VariantOpts::from_variant(&variant).unwrap();
    assert_eq!(opts.ident, "A");
    assert!(opts.discriminant.is_some());
    assert!(opts.fields.is_unit());
    let variant: syn::Variant = parse_quote!(A { a: u8, b: u8 });
    assert_eq!(VariantOpts::from_variant(&variant).unwrap().fields.len(), 2);
    let source = "A(u8, u8)";
    let variant: syn::Variant = syn::parse_str(source).unwrap();
    let err = VariantOpts::from_variant(&variant).unwrap_err();
    assert_eq!(
        rendered(err.write_errors(), source),
        [(
            "Unsupported shape `tuple`. Expected named fields or no fields.".to_owned(),
            "(u8, u8)".to_owned()
        )]
    );
}

/// `#[derive(FromTypeParam)] struct ParamOpts { ident, bounds, default }`
struct ParamOpts {
    ident: syn::Ident,
    bounds: Vec<syn::TypeParamBound>,
    default: Option<syn::Type>,
}

#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
impl ::tavelin::FromTypeParam for ParamOpts {
    fn from_type_param(
        __type_param: &::tavelin::export::syn::TypeParam,
    ) -> ::tavelin::Result<Self> {
        let __errors = ::tavelin::Error::accumulator();
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ident: __type_param.ident.clone(),
            bounds: __type_param.bounds.clone().into_iter().collect::<Vec<_>>(),
            default: __type_param.default.clone().map(|(_, ty)| ty),
        })
    }
}

#[test]
fn type_params_fill_their_fields() {
    let param: syn::TypeParam = parse_quote!(T: Clone + Default = u8);
    let opts = ParamOpts::from_type_param(&param).unwrap();
    assert_eq!(opts.ident, "T");
    assert_eq!(opts.bounds.len(), 2);
    assert!(opts.default.is_some());
    let same = syn::TypeParam::from_type_param(&param).unwrap();
    assert_eq!(same, param);
}

#[test]
fn the_syntax_types_convert_to_themselves() {
    let input: syn::DeriveInput = parse_quote!(
        struct S<T> {
            a: T,
        }
    );
    assert_eq!(syn::DeriveInput::from_derive_input(&input).unwrap(), input);
    let syn::Data::Struct(body) = &input.data else {
        unreachable!()
    };
    let field = body.fields.iter().next().unwrap();
    assert_eq!(&syn::Field::from_field(field).unwrap(), field);
    <() as FromField>::from_field(field).unwrap();
    let variant: syn::Variant = parse_quote!(V(u8));
    assert_eq!(syn::Variant::from_variant(&variant).unwrap(), variant);
    <() as FromVariant>::from_variant(&variant).unwrap();
}

#[test]
fn generated_code_prints_attribute_paths_through_the_root_trait() {
    let attr: syn::Attribute = parse_quote!(#[opts(x)]);
    use tavelin::ToTokens;
    let printed = tavelin::export::ToString::to_string(&attr.path().clone().into_token_stream());
    assert_eq!(printed, "opts");
    let list = PathList::from_meta(&parse_quote!(attributes(opts))).unwrap();
    assert_eq!(list.to_strings(), [printed]);
}
