mod common;

use common::span_text;
use proc_macro2::{Delimiter, Group, Span, TokenStream, TokenTree};
use syn::{parse_quote, Meta};
use tavelin::ast::NestedMeta;
use tavelin::util::{Flag, PathList, SpannedValue};
use tavelin::{Error, FromMeta, Result};

fn meta(source: &str) -> Meta {
    syn::parse_str(source).unwrap()
}

#[test]
fn only_optional_types_and_flags_stand_in_for_a_missing_argument() {
    assert!(<()>::from_none().is_none());
    assert!(bool::from_none().is_none());
    assert!(String::from_none().is_none());
    assert!(syn::Path::from_none().is_none());
    assert!(syn::WhereClause::from_none().is_none());
    assert!(Vec::<syn::WherePredicate>::from_none().is_none());
    assert!(PathList::from_none().is_none());
    assert!(SpannedValue::<bool>::from_none().is_none());
    assert!(matches!(Option::<String>::from_none(), Some(None)));
    assert!(matches!(Option::<Option<bool>>::from_none(), Some(None)));
    let absent = Flag::from_none().expect("a flag may be left out");
    assert!(!absent.is_present());
}

#[test]
fn flags_remember_the_word() {
    let source = "a::flatten";
    let flag = Flag::from_meta(&meta(source)).unwrap();
    assert!(flag.is_present());
    assert_eq!(span_text(flag.span(), source), source);
    assert_eq!(span_text(Flag::default().span(), source), "-");
}

#[test]
fn spanned_values_default_to_the_call_site() {
    let value = SpannedValue::<bool>::default();
    assert!(!*value);
    assert_eq!(span_text(value.span(), ""), "-");
    let value = SpannedValue::new(3, Span::call_site());
    assert_eq!(*value, 3);
}

#[test]
fn a_path_as_string_and_as_expression_are_the_same() {
    let written = syn::Path::from_meta(&meta("with = a::b::c")).unwrap();
    let quoted = syn::Path::from_meta(&meta(r#"with = "a::b::c""#)).unwrap();
    assert_eq!(written, quoted);
    let lit: syn::Lit = parse_quote!("not a path");
    let err = syn::Path::from_value(&lit).unwrap_err();
    assert_eq!(err.to_string(), "Unknown literal value `not a path`");
    assert!(err.has_span());
}

#[test]
fn path_lists_read_their_texts() {
    let list = PathList::from_meta(&meta("attributes(a, b::c, ::d::e)")).unwrap();
    assert_eq!(list.len(), 3);
    assert_eq!(list.to_strings(), ["a", "b::c", "d::e"]);
    assert!(PathList::default().is_empty());
}

/// An invisible group, as a macro leaves around a substituted expression.
fn invisible(tokens: TokenStream) -> TokenTree {
    TokenTree::Group(Group::new(Delimiter::None, tokens))
}

#[test]
fn invisible_groups_are_looked_through() {
    let grouped = syn::Expr::Group(syn::ExprGroup {
        attrs: Vec::new(),
        group_token: Default::default(),
        expr: Box::new(parse_quote!("x")),
    });
    assert_eq!(String::from_expr(&grouped).unwrap(), "x");
    let err = bool::from_expr(&grouped).unwrap_err();
    assert_eq!(err.to_string(), "Unknown literal value `x`");

    let mut tokens: TokenStream = "with =".parse().unwrap();
    tokens.extend([invisible(quote::quote!(a::b))]);
    let item: Meta = syn::parse2(tokens).unwrap();
    let syn::Meta::NameValue(nv) = &item else {
        unreachable!()
    };
    assert!(matches!(nv.value, syn::Expr::Group(_)));
    assert_eq!(syn::Path::from_meta(&item).unwrap(), parse_quote!(a::b));
}

#[test]
fn a_list_ending_too_early_fails_at_its_closing_delimiter() {
    let source = "attributes(a = )";
    let err = PathList::from_meta(&meta(source)).unwrap_err();
    assert_eq!(
        err.to_string(),
        "unexpected end of input, expected an expression"
    );
    assert_eq!(span_text(err.span(), source), ")");
}

/// Fails inside its list, at the item it dislikes.
#[derive(Debug)]
struct Picky;

impl FromMeta for Picky {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        match items.get(1) {
            Some(item) => Err(Error::custom("not this one").with_span(item)),
            None => Err(Error::custom("nothing to dislike")),
        }
    }
}

#[test]
fn the_innermost_span_wins() {
    let source = "picky(a, b = 1)";
    let err = Picky::from_meta(&meta(source)).unwrap_err();
    assert_eq!(span_text(err.span(), source), "b = 1");
    let err = Option::<Picky>::from_meta(&meta("picky(a)")).unwrap_err();
    assert_eq!(span_text(err.span(), "picky(a)"), "picky(a)");
    let err = SpannedValue::<Picky>::from_meta(&meta(source)).unwrap_err();
    assert_eq!(span_text(err.span(), source), "b = 1");
}

#[test]
fn where_predicates_keep_the_users_literal_span() {
    let source = r#"bound = "T: Clone U""#;
    let err = Vec::<syn::WherePredicate>::from_meta(&meta(source)).unwrap_err();
    assert_eq!(err.to_string(), "Unknown literal value `where T: Clone U`");
    assert_eq!(span_text(err.span(), source), r#""T: Clone U""#);
    let preds =
        Vec::<syn::WherePredicate>::from_meta(&meta(r#"bound = "T: Clone, U: Copy""#)).unwrap();
    let expected: [syn::WherePredicate; 2] = [parse_quote!(T: Clone), parse_quote!(U: Copy)];
    assert_eq!(preds, expected);
}
