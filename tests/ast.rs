mod common;

use common::span_text;
use proc_macro2::TokenStream;
use quote::ToTokens;
use syn::{parse_quote, Meta};
use tavelin::ast::{Data, Fields, NestedMeta, Style};
use tavelin::{Error, FromField, FromVariant, Result};

fn split(source: &str) -> syn::Result<Vec<NestedMeta>> {
    NestedMeta::parse_meta_list(source.parse::<TokenStream>().unwrap())
}

/// Each item as "meta:<kind> <tokens>" or "lit <tokens>".
fn describe(source: &str) -> Vec<String> {
    split(source)
        .unwrap_or_else(|e| panic!("`{}`: {}", source, e))
        .iter()
        .map(|item| {
            let kind = match item {
                NestedMeta::Meta(Meta::Path(_)) => "path",
                NestedMeta::Meta(Meta::List(_)) => "list",
                NestedMeta::Meta(Meta::NameValue(_)) => "name-value",
                NestedMeta::Lit(_) => "lit",
            };
            format!("{} {}", kind, item.to_token_stream())
        })
        .collect()
}

#[test]
fn items_are_split_in_source_order() {
    let cases: [(&str, &[&str]); 9] = [
        ("", &[]),
        ("a,", &["path a"]),
        (
            "a, b(c d), e = 1 + 2",
            &["path a", "list b (c d)", "name-value e = 1 + 2"],
        ),
        ("true, false", &["lit true", "lit false"]),
        (
            "true = 1, false = x",
            &["name-value true = 1", "name-value false = x"],
        ),
        (
            r#"type = "x", self"#,
            &[r#"name-value type = "x""#, "path self"],
        ),
        ("::a, ::a::b(c)", &["path :: a", "list :: a :: b (c)"]),
        (
            r#""s", 'c', 1, 1.5"#,
            &[r#"lit "s""#, "lit 'c'", "lit 1", "lit 1.5"],
        ),
        ("a[b], c{d}", &["list a [b]", "list c { d }"]),
    ];
    for (source, items) in cases {
        assert_eq!(describe(source), items, "`{}`", source);
    }
}

/// The value of `name = <value>` as the list splitter builds it, and as
/// syn's expression parser builds the same tokens.
fn value_both_ways(value: TokenStream) -> (syn::Expr, syn::Expr) {
    let items = NestedMeta::parse_meta_list(quote::quote!(name = #value, next)).unwrap();
    let split = match &items[0] {
        NestedMeta::Meta(Meta::NameValue(nv)) => nv.value.clone(),
        other => panic!("`{}`: not a name-value: {:?}", value, other),
    };
    (split, syn::parse2(value).unwrap())
}

#[test]
fn values_are_the_expressions_syn_parses() {
    let cases = [
        r#""x""#,
        "1u8",
        "1.5",
        "'c'",
        "b\"bytes\"",
        "true",
        "a",
        "a::b",
        "::a::b",
        "a::b::c",
        "a::self",
        "r#type::r#match",
        "r#type",
        "self::a",
        "Self",
        "crate::a",
        "_",
        "a::<T>",
        r#""x".len()"#,
        "a + b",
        "-1",
        "a!(b)",
        "(a)",
    ];
    for source in cases {
        let (split, parsed) = value_both_ways(source.parse().unwrap());
        assert_eq!(split, parsed, "`{}`", source);
    }
}

/// An invisible group around a value, as `macro_rules!` passes an `expr`
/// fragment, stays a group in the expression.
#[test]
fn values_in_invisible_groups_stay_grouped() {
    for value in [quote::quote!("x"), quote::quote!(a::b)] {
        let group = proc_macro2::Group::new(proc_macro2::Delimiter::None, value);
        let (split, parsed) = value_both_ways(group.into_token_stream());
        assert!(matches!(split, syn::Expr::Group(_)), "{:?}", split);
        assert_eq!(split, parsed);
    }
}

#[test]
fn bad_lists_fail_at_the_offending_token() {
    let cases: [(&str, &str, &str); 9] = [
        (",", "expected identifier or literal", ","),
        ("a,,", "expected identifier or literal", ","),
        ("a b", "expected `,`", "b"),
        ("false(x)", "expected `,`", "("),
        ("::", "expected identifier or literal", ":"),
        ("::1", "expected identifier or literal", ":"),
        ("'a", "expected identifier or literal", "'"),
        (
            "a = ",
            "unexpected end of input, expected an expression",
            "-",
        ),
        ("a::", "unexpected end of input, expected ident", "-"),
    ];
    for (source, message, at) in cases {
        let err = split(source).unwrap_err();
        assert_eq!(err.to_string(), message, "`{}`", source);
        assert_eq!(span_text(err.span(), source), at, "`{}`", source);
    }
}

#[test]
fn the_debug_form_names_the_case() {
    let items = split(r#"a, "b", supports(struct_named), rename = "x", 1u8, true, b'c'"#).unwrap();
    let forms: Vec<String> = items.iter().map(|item| format!("{item:?}")).collect();
    assert_eq!(
        forms,
        [
            "Meta(Meta::Path(a))",
            r#"Lit(Lit::Str("b"))"#,
            "Meta(Meta::List(supports (struct_named)))",
            r#"Meta(Meta::NameValue(rename = "x"))"#,
            "Lit(Lit::Int(1u8))",
            "Lit(Lit::Bool(true))",
            "Lit(Lit::Byte(b'c'))",
        ]
    );
}

#[test]
fn items_print_back_as_written() {
    let source = r#"a::b(c, d = [1]), e = "x", 3"#;
    let items = split(source).unwrap();
    let printed: Vec<String> = items
        .iter()
        .map(|i| i.to_token_stream().to_string())
        .collect();
    assert_eq!(printed, ["a :: b (c , d = [1])", "e = \"x\"", "3"]);
    assert_eq!(split(&printed.join(", ")).unwrap().len(), 3);
}

#[test]
fn empty_bodies_take_the_declaration_shape() {
    let cases: [(syn::DeriveInput, Option<(Style, bool)>); 5] = [
        (
            parse_quote!(
                struct S;
            ),
            Some((Style::Unit, false)),
        ),
        (
            parse_quote!(
                struct S(u8);
            ),
            Some((Style::Tuple, false)),
        ),
        (
            parse_quote!(
                struct S {
                    a: u8,
                }
            ),
            Some((Style::Struct, false)),
        ),
        (
            parse_quote!(
                enum E {}
            ),
            None,
        ),
        (
            parse_quote!(
                enum E {
                    A,
                    B,
                }
            ),
            None,
        ),
    ];
    for (input, expected) in cases {
        match (
            Data::<(), ()>::try_empty_from(&input.data).unwrap(),
            expected,
        ) {
            (Data::Struct(fields), Some((style, newtype))) => {
                assert_eq!(fields.style, style);
                assert!(fields.is_empty());
                assert_eq!(fields.is_newtype(), newtype);
                assert!(fields.span().is_none());
            }
            (Data::Enum(variants), None) => assert!(variants.is_empty()),
            _ => panic!("wrong shape for {}", input.ident),
        }
    }
    let union: syn::DeriveInput = parse_quote!(union U { a: u8 });
    let err = Data::<(), ()>::try_empty_from(&union.data).unwrap_err();
    assert_eq!(err.to_string(), "Unions are not supported");
    assert!(!err.has_span());
    let err = Data::<(), ()>::try_from(&union.data).unwrap_err();
    assert_eq!(err.to_string(), "Unions are not supported");
}

#[test]
fn newtypes_are_tuples_of_exactly_one() {
    let cases: [(Style, usize, bool); 5] = [
        (Style::Tuple, 1, true),
        (Style::Tuple, 2, false),
        (Style::Tuple, 0, false),
        (Style::Struct, 1, false),
        (Style::Unit, 0, false),
    ];
    for (style, len, newtype) in cases {
        let fields = Fields::new(style, vec![(); len]);
        assert_eq!(fields.is_newtype(), newtype, "{:?} of {}", style, len);
        assert_eq!(fields.is_struct(), style == Style::Struct);
        assert_eq!(fields.is_unit(), style == Style::Unit);
        assert_eq!(fields.len(), len);
    }
}

#[test]
fn mapping_keeps_shape_and_untouched_cases() {
    let fields = Fields::new(Style::Tuple, vec![1, 2, 3]);
    let doubled = fields.as_ref().map(|n| n * 2);
    assert_eq!(
        (doubled.style, doubled.fields.clone()),
        (Style::Tuple, vec![2, 4, 6])
    );
    assert_eq!(fields.iter().sum::<i32>(), 6);
    assert_eq!((&fields).into_iter().count(), 3);

    let data: Data<&str, i32> = Data::Struct(fields);
    let data = data.map_enum_variants(|v| v.len());
    let data = data.map_struct_fields(|f| f + 1);
    match data.as_ref() {
        Data::Struct(fields) => assert_eq!(fields.fields, [&2, &3, &4]),
        Data::Enum(_) => unreachable!(),
    }
    let data: Data<&str, i32> = Data::Enum(vec!["a", "bc"]);
    match data
        .map_struct_fields(|f| f + 1)
        .map_enum_variants(str::len)
    {
        Data::Enum(variants) => assert_eq!(variants, [1, 2]),
        Data::Struct(_) => unreachable!(),
    }
}

/// Reads the member's name, refusing names that start with `bad`.
#[derive(Debug)]
struct Named(String);

impl FromField for Named {
    fn from_field(field: &syn::Field) -> Result<Self> {
        let name = field
            .ident
            .as_ref()
            .map(|i| i.to_string())
            .unwrap_or_default();
        if name.starts_with("bad") {
            return Err(Error::custom(format!("bad field {}", name)).with_span(field));
        }
        Ok(Named(name))
    }
}

impl FromVariant for Named {
    fn from_variant(variant: &syn::Variant) -> Result<Self> {
        if variant.ident.to_string().starts_with("Bad") {
            return Err(Error::custom(format!("bad variant {}", variant.ident)));
        }
        Ok(Named(variant.ident.to_string()))
    }
}

#[test]
fn bodies_convert_member_by_member() {
    let input: syn::DeriveInput = parse_quote!(
        struct S {
            a: u8,
            b: u16,
        }
    );
    match Data::<Named, Named>::try_from(&input.data).unwrap() {
        Data::Struct(fields) => {
            let names: Vec<&str> = fields.iter().map(|f| f.0.as_str()).collect();
            assert_eq!((fields.style, names), (Style::Struct, vec!["a", "b"]));
            assert!(fields.span().is_some());
        }
        Data::Enum(_) => unreachable!(),
    }
    let input: syn::DeriveInput = parse_quote!(
        enum E {
            A,
            B(u8),
            C { c: u8 },
        }
    );
    match Data::<Named, Named>::try_from(&input.data).unwrap() {
        Data::Enum(variants) => {
            let names: Vec<&str> = variants.iter().map(|v| v.0.as_str()).collect();
            assert_eq!(names, ["A", "B", "C"]);
        }
        Data::Struct(_) => unreachable!(),
    }
    let input: syn::DeriveInput = parse_quote!(
        struct S;
    );
    match Data::<(), ()>::try_from(&input.data).unwrap() {
        Data::Struct(fields) => assert!(fields.is_unit() && fields.span().is_none()),
        Data::Enum(_) => unreachable!(),
    }
}

#[test]
fn every_failing_member_is_reported() {
    let input: syn::DeriveInput = parse_quote!(
        struct S {
            bad_a: u8,
            ok: u8,
            bad_b: u8,
        }
    );
    let err = Data::<Named, Named>::try_from(&input.data).unwrap_err();
    assert_eq!(common::leaves(err), ["bad field bad_a", "bad field bad_b"]);
    let input: syn::DeriveInput = parse_quote!(
        enum E {
            BadA,
            Ok,
            BadB,
        }
    );
    let err = Data::<Named, Named>::try_from(&input.data).unwrap_err();
    assert_eq!(
        common::leaves(err),
        ["bad variant BadA", "bad variant BadB"]
    );
    let source = "V(u8, u16)";
    let variant: syn::Variant = syn::parse_str(source).unwrap();
    let fields = Fields::<syn::Field>::try_from(&variant.fields).unwrap();
    assert_eq!((fields.style, fields.len()), (Style::Tuple, 2));
    assert_eq!(span_text(fields.span().unwrap(), source), "(u8, u16)");
    // Mapping keeps the span too.
    let mapped = fields.as_ref().map(|f| f.ty.clone());
    assert_eq!(span_text(mapped.span().unwrap(), source), "(u8, u16)");
    let source = "V { a: u8, b: u16 }";
    let variant: syn::Variant = syn::parse_str(source).unwrap();
    let fields = Fields::<syn::Field>::try_from(&variant.fields).unwrap();
    assert_eq!(
        span_text(fields.span().unwrap(), source),
        "{ a: u8, b: u16 }"
    );
}

/// Runs `f` on a thread with the 8 MiB stack rustc gives a proc macro.
fn on_compiler_stack<T: Send + 'static>(f: impl FnOnce() -> T + Send + 'static) -> T {
    std::thread::Builder::new()
        .stack_size(8 << 20)
        .spawn(f)
        .unwrap()
        .join()
        .unwrap()
}

#[test]
fn values_nested_beyond_the_bound_fail_at_the_crossing_token_without_overflow() {
    // (value, offset in the value of the token that crosses the bound of 128
    // levels; the item's own `=` is one).
    let deep: [(String, usize); 6] = [
        (format!("{}1{}", "(".repeat(1000), ")".repeat(1000)), 127),
        (format!("{}1", "-".repeat(5000)), 127),
        (format!("{}1", "- !".repeat(1000)), 63 * 3 + 2),
        (format!("a{}", " = a".repeat(1000)), 4 * 128 - 2),
        (format!("{}1", "|x| ".repeat(1000)), 63 * 4 + 2),
        (
            format!("[{}1{}]", "&(".repeat(500), ")".repeat(500)),
            1 + 63 * 2,
        ),
    ];
    for (value, offset) in deep {
        let source = format!("skip, name = {value}, other");
        let (message, at) = on_compiler_stack({
            let source = source.clone();
            move || {
                let err = split(&source).unwrap_err();
                (err.to_string(), err.span().byte_range().start)
            }
        });
        assert_eq!(message, "nesting too deep", "{value:.40}");
        assert_eq!(at, "skip, name = ".len() + offset, "{value:.40}");
    }
}

// The bound is checked only when the parse meets a group, an expression or an
// error, yet it reports as a check of the whole list up front would: its error
// replaces an earlier syntax error, and a list or a run of invisible groups
// crosses it as a value does.
#[test]
fn the_bound_wins_over_earlier_errors_and_holds_in_lists_and_invisible_groups() {
    let parens = |n| format!("{}1{}", "(".repeat(n), ")".repeat(n));
    // (list, byte offset of the crossing token)
    let deep = [
        (
            format!("a b, name = {}", parens(1000)),
            "a b, name = ".len() + 127,
        ),
        (
            format!("name = , x = {}", parens(1000)),
            "name = , x = ".len() + 127,
        ),
        (
            format!("skip, deep{}", parens(1000)),
            "skip, deep".len() + 128,
        ),
    ];
    for (source, at) in deep {
        let (message, found) = on_compiler_stack({
            let source = source.clone();
            move || {
                let err = split(&source).unwrap_err();
                (err.to_string(), err.span().byte_range().start)
            }
        });
        assert_eq!(
            (message.as_str(), found),
            ("nesting too deep", at),
            "{source:.40}"
        );
    }
    let word = on_compiler_stack(|| {
        let mut tokens = quote::quote!(word);
        for _ in 0..200 {
            tokens = invisible(tokens);
        }
        let mut list = quote::quote!(skip,);
        list.extend(tokens);
        NestedMeta::parse_meta_list(list)
            .map(|items| items.len())
            .map_err(|e| e.to_string())
    });
    assert_eq!(word, Err("nesting too deep".to_string()));
}

#[test]
fn values_within_the_bound_and_long_flat_chains_parse() {
    let fine = [
        format!("{}1{}", "(".repeat(120), ")".repeat(120)),
        format!("{}1", "-".repeat(120)),
        format!("-1{}", " + -1".repeat(5000)),
        format!("a{}", ".b()".repeat(5000)),
        format!("true{}", " && !false".repeat(1000)),
    ];
    for value in fine {
        let source = format!("name = {value}, other");
        let items = on_compiler_stack(move || split(&source).map(|items| items.len()));
        assert_eq!(items.unwrap(), 2, "{value:.40}");
    }
}

/// `tokens` in an invisible group, as rustc hands a macro's fragment over.
fn invisible(tokens: TokenStream) -> TokenStream {
    proc_macro2::Group::new(proc_macro2::Delimiter::None, tokens).into_token_stream()
}

#[test]
fn fragments_in_invisible_groups_are_items() {
    let name_value = invisible(quote::quote!(rename = "x"));
    let path = invisible(quote::quote!(a::b));
    let value = invisible(quote::quote!(-1));
    let lit = invisible(quote::quote!("lit"));
    let tokens = quote::quote!(#name_value, #path = #value, #path(c), skip = #lit, #lit);
    let items: Vec<String> = NestedMeta::parse_meta_list(tokens)
        .unwrap()
        .iter()
        .map(|item| match item {
            NestedMeta::Meta(meta) => tavelin::util::path_to_string(meta.path()),
            NestedMeta::Lit(_) => "lit".to_owned(),
        })
        .collect();
    assert_eq!(items, ["rename", "a::b", "a::b", "skip", "lit"]);
}
