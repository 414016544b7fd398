mod common;

use common::{leaves, rendered, span_text};
use proc_macro2::Span;
use syn::parse_quote;
use tavelin::error::{ErrorKind, ErrorUnknownField};
use tavelin::Error;

fn custom(text: &str) -> Error {
    Error::custom(text)
}

#[test]
fn every_kind_has_its_message() {
    let path: syn::Path = parse_quote!(::a::b<T>);
    let cases: Vec<(Error, &str)> = vec![
        (Error::custom(format!("{}-{}", 1, 2)), "1-2"),
        (Error::duplicate_field("a"), "Duplicate field `a`"),
        (Error::duplicate_field_path(&path), "Duplicate field `a::b`"),
        (Error::missing_field("a"), "Missing field `a`"),
        (Error::unknown_field("a"), "Unknown field: `a`"),
        (Error::unknown_field_path(&path), "Unknown field: `a::b`"),
        (
            Error::unknown_field_path_with_alts(&path, &["a::c"]),
            "Unknown field: `a::b`. Did you mean `a::c`?",
        ),
        (
            Error::unknown_field_with_alts("a", &[] as &[&str]),
            "Unknown field: `a`",
        ),
        (
            Error::unsupported_format("word"),
            "Unexpected meta-item format `word`",
        ),
        (Error::unexpected_type("char"), "Unexpected type `char`"),
        (Error::unknown_value("x"), "Unknown literal value `x`"),
        (
            Error::unknown_lit_str_value(&parse_quote!("a\tb")),
            "Unknown literal value `a\tb`",
        ),
        (
            Error::too_few_items(1),
            "Too few items: Expected at least 1",
        ),
        (
            Error::too_many_items(12),
            "Too many items: Expected no more than 12",
        ),
        (
            Error::unsupported_shape_with_expected("enum", &String::from("struct with no fields")),
            "Unsupported shape `enum`. Expected struct with no fields.",
        ),
        (
            Error::new(ErrorKind::UnsupportedShape {
                observed: "tuple".into(),
                expected: None,
            }),
            "Unsupported shape `tuple`",
        ),
        (
            Error::new(ErrorUnknownField::new("a", Some((0.9, "b".into()))).into()),
            "Unknown field: `a`. Did you mean `b`?",
        ),
        (
            Error::new(ErrorKind::Multiple(vec![custom("A").at("x")])),
            "A at x",
        ),
    ];
    for (err, message) in cases {
        assert_eq!(err.to_string(), message);
    }
}

#[test]
fn expression_and_literal_kinds_are_named_and_spanned() {
    let exprs: [(syn::Expr, &str); 5] = [
        (parse_quote!(("x")), "paren"),
        (parse_quote!(x), "path"),
        (parse_quote!(for x in y {}), "for_loop"),
        (parse_quote!(try {}), "try_block"),
        (parse_quote!(&raw const x), "raw_addr"),
    ];
    for (expr, kind) in exprs {
        let err = Error::unexpected_expr_type(&expr);
        assert_eq!(err.to_string(), format!("Unexpected type `{}`", kind));
        assert!(err.has_span());
    }
    let lits: [(syn::Lit, &str); 8] = [
        (parse_quote!("s"), "string"),
        (parse_quote!(b"s"), "byte string"),
        (parse_quote!(b's'), "byte"),
        (parse_quote!('s'), "char"),
        (parse_quote!(1), "int"),
        (parse_quote!(1e3), "float"),
        (parse_quote!(true), "bool"),
        (parse_quote!(c"s"), "unknown"),
    ];
    for (lit, kind) in lits {
        let err = Error::unexpected_lit_type(&lit);
        assert_eq!(err.to_string(), format!("Unexpected type `{}`", kind));
        assert!(err.has_span());
    }
}

#[test]
fn suggestions_follow_jaro_winkler() {
    let cases: [(&str, &[&str], &str); 5] = [
        (
            "wiht",
            &["with"],
            "Unknown field: `wiht`. Did you mean `with`?",
        ),
        ("w", &["with"], "Unknown field: `w`"),
        ("ab", &["abcdefgh"], "Unknown field: `ab`"),
        ("x", &["rename", "skip"], "Unknown field: `x`"),
        (
            "with",
            &["wita", "witb"],
            "Unknown field: `with`. Did you mean `wita`?",
        ),
    ];
    for (name, alts, message) in cases {
        assert_eq!(
            Error::unknown_field_with_alts(name, alts).to_string(),
            message
        );
    }
    let owned = vec![String::from("rename"), String::from("skip")];
    assert_eq!(
        Error::unknown_field_with_alts("renam", &owned).to_string(),
        "Unknown field: `renam`. Did you mean `rename`?"
    );
}

#[test]
fn sibling_alternatives_reach_unknown_fields_inside_groups() {
    let group = Error::multiple(vec![
        Error::unknown_field("wiht").at("inner"),
        Error::missing_field("with"),
        Error::multiple(vec![Error::unknown_field("renam"), custom("other")]),
    ]);
    let err = group.add_sibling_alts_for_unknown_field(&["with", "rename"]);
    assert_eq!(
        leaves(err),
        [
            "Unknown field: `wiht`. Did you mean `with`? at inner",
            "Missing field `with`",
            "Unknown field: `renam`. Did you mean `rename`?",
            "other",
        ]
    );
}

#[test]
#[allow(clippy::needless_borrows_for_generic_args)] // generated code passes `&String`
fn locations_read_outermost_first() {
    let err = Error::missing_field("a")
        .at("c")
        .at(&format!("{}[{}]", "b", 0))
        .at("a");
    assert_eq!(err.to_string(), "Missing field `a` at a/b[0]/c");
    let err = err
        .prepend_at(vec![])
        .prepend_at(vec!["x".into(), "y".into()]);
    assert_eq!(err.to_string(), "Missing field `a` at x/y/a/b[0]/c");
}

#[test]
fn groups_display_and_flatten() {
    let group = Error::multiple(vec![custom("A"), custom("B")]);
    assert_eq!(group.to_string(), "Multiple errors: (A, B)");
    let group = group.at("x");
    assert_eq!(group.to_string(), "Multiple errors: (A, B) at x");
    assert_eq!(group.len(), 2);
    assert_eq!(leaves(group.flatten()), ["A at x", "B at x"]);

    // Leaves come out depth first, each with the outer path, then the inner
    // path, then its own.
    let inner = Error::multiple(vec![custom("B").at("own"), custom("C")]).at("inner");
    let outer = Error::multiple(vec![custom("A"), inner, custom("D")]).at("outer");
    assert_eq!(outer.len(), 4);
    let flat = outer.flatten();
    assert_eq!(flat.len(), 4);
    let children: Vec<String> = flat.into_iter().map(|e| e.to_string()).collect();
    assert_eq!(
        children,
        [
            "A at outer",
            "B at outer/inner/own",
            "C at outer/inner",
            "D at outer"
        ]
    );
}

#[test]
fn multiple_of_one_is_that_error() {
    let lit: syn::Lit = parse_quote!(1);
    let err = Error::multiple(vec![custom("only").with_span(&lit).at("p")]);
    assert_eq!(err.to_string(), "only at p");
    assert!(err.has_span());
    assert_eq!(err.len(), 1);
    let flat = Error::multiple(vec![custom("only")]).flatten();
    assert_eq!(flat.to_string(), "only");
}

#[test]
#[should_panic(expected = "Can't deal with 0 errors")]
fn multiple_of_none_panics() {
    let _ = Error::multiple(vec![]);
}

#[test]
fn iteration_yields_children_as_they_are() {
    let group = Error::multiple(vec![custom("A").at("a"), custom("B")]).at("g");
    let children: Vec<String> = group.into_iter().map(|e| e.to_string()).collect();
    assert_eq!(children, ["A at a", "B"]);
    let single: Vec<String> = custom("S")
        .at("s")
        .into_iter()
        .map(|e| e.to_string())
        .collect();
    assert_eq!(single, ["S at s"]);
}

#[test]
fn the_first_span_stays_and_a_node_covers_all_its_tokens() {
    let source = r#"rename = "a b""#;
    let meta: syn::Meta = syn::parse_str(source).unwrap();
    let syn::Meta::NameValue(nv) = &meta else {
        unreachable!()
    };
    let err = custom("x").with_span(&nv.value).with_span(&meta);
    assert_eq!(span_text(err.span(), source), r#""a b""#);
    let err = custom("x").with_span(&meta);
    assert_eq!(span_text(err.explicit_span().unwrap(), source), source);
    let path: syn::Path = syn::parse_str("a :: b").unwrap();
    let err = custom("x").with_span(&path);
    assert_eq!(span_text(err.span(), "a :: b"), "a :: b");
    // A plain span, and a node that prints nothing, which stands at the call site.
    let err = custom("x").with_span(Span::call_site());
    assert!(err.has_span());
    let empty = proc_macro2::TokenStream::new();
    assert!(custom("x").with_span(&empty).has_span());
    assert!(!custom("x").has_span());
    assert_eq!(span_text(custom("x").span(), source), "-");
}

#[test]
fn rendering_places_each_leaf() {
    let source = r#"opts(rename = 1, skip = "no")"#;
    let meta: syn::Meta = syn::parse_str(source).unwrap();
    let syn::Meta::List(list) = &meta else {
        unreachable!()
    };
    let items = tavelin::ast::NestedMeta::parse_meta_list(list.tokens.clone()).unwrap();
    let inner = Error::multiple(vec![
        Error::unexpected_type("int")
            .with_span(&items[0])
            .at("rename"),
        Error::missing_field("name").at("name"),
    ])
    .at("inner");
    let err = Error::multiple(vec![
        inner,
        Error::unknown_value("no").with_span(&items[1]).at("skip"),
        custom("plain"),
    ])
    .at("opts")
    .with_span(&meta);
    assert_eq!(
        rendered(err.write_errors(), source),
        [
            ("Unexpected type `int`".to_owned(), "rename = 1".to_owned()),
            (
                "Missing field `name` at opts/inner/name".to_owned(),
                "-".to_owned()
            ),
            (
                "Unknown literal value `no`".to_owned(),
                r#"skip = "no""#.to_owned()
            ),
            ("plain at opts".to_owned(), "-".to_owned()),
        ]
    );
}

#[test]
fn a_single_leaf_renders_once() {
    let source = "a = 1";
    let meta: syn::Meta = syn::parse_str(source).unwrap();
    let with_span = Error::duplicate_field("a").with_span(&meta).at("x").at("y");
    assert_eq!(
        rendered(with_span.write_errors(), source),
        [("Duplicate field `a`".to_owned(), "a = 1".to_owned())]
    );
    let without = Error::duplicate_field("a").at("b").at("a");
    assert_eq!(
        rendered(without.write_errors(), source),
        [("Duplicate field `a` at a/b".to_owned(), "-".to_owned())]
    );
}

#[test]
fn syntax_errors_convert_both_ways() {
    let source = "a b c";
    let err = syn::parse_str::<syn::Path>(source).unwrap_err();
    let mut combined = err;
    combined.combine(syn::Error::new(Span::call_site(), "second"));
    let err = Error::from(combined);
    // Only the first message comes over, with its span.
    assert_eq!(err.to_string(), "unexpected token");
    assert_eq!(err.len(), 1);
    assert_eq!(
        rendered(err.write_errors(), source),
        [("unexpected token".to_owned(), "b".to_owned())]
    );

    let group = Error::multiple(vec![custom("A").at("x"), custom("B")]);
    let back = syn::Error::from(group);
    let messages: Vec<String> = back.into_iter().map(|e| e.to_string()).collect();
    assert_eq!(messages, ["A at x", "B"]);
}

#[test]
fn a_syntax_error_spanning_several_tokens_keeps_its_range() {
    let source = "a::b = 1";
    let meta: syn::Meta = syn::parse_str(source).unwrap();
    let err = Error::from(syn::Error::new_spanned(meta.path(), "path here"));
    assert_eq!(
        rendered(err.write_errors(), source),
        [("path here".to_owned(), "a::b".to_owned())]
    );
}

#[test]
#[should_panic(expected = "tavelin::Error can never be empty")]
fn rendering_an_empty_group_panics() {
    let _ = Error::new(ErrorKind::Multiple(vec![])).write_errors();
}

#[test]
fn errors_are_std_errors() {
    fn takes(_: &dyn std::error::Error) {}
    takes(&custom("x"));
}
