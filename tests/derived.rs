//! One receiver of each derive, run: what the generated code does with real
//! input, all problems at once with their spans and field paths. That the
//! printed code compiles is checked on the golden expansions
//! (tests/golden_expansions.rs).

mod common;

use common::{leaves, rendered};
use syn::parse_quote;
use tavelin::ast::{Data, Fields};
use tavelin::util::{Flag, PathList};
use tavelin::{FromDeriveInput, FromField, FromMeta, FromTypeParam, FromVariant};

#[derive(Debug, FromMeta)]
struct Opts {
    rename: Option<String>,
    skip: bool,
    #[tavelin(multiple)]
    names: Vec<String>,
    #[tavelin(default)]
    limit: String,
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

#[derive(Debug, PartialEq, FromMeta)]
enum Mode {
    #[tavelin(word)]
    Fast,
    Slow {
        level: String,
    },
    Named(String),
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

#[derive(Debug, FromField)]
#[tavelin(attributes(field))]
struct FieldOpts {
    ident: Option<syn::Ident>,
    ty: syn::Type,
    vis: syn::Visibility,
    flag: Flag,
}

#[derive(Debug, FromDeriveInput)]
#[tavelin(
    attributes(opts),
    forward_attrs(doc),
    supports(struct_named, enum_unit)
)]
struct Receiver {
    ident: syn::Ident,
    generics: syn::Generics,
    vis: syn::Visibility,
    attrs: Vec<syn::Attribute>,
    data: Data<(), FieldOpts>,
    name: String,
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

#[derive(Debug, FromVariant)]
#[tavelin(supports(unit, named))]
struct VariantOpts {
    ident: syn::Ident,
    discriminant: Option<syn::Expr>,
    fields: Fields<()>,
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

#[derive(FromTypeParam)]
struct ParamOpts {
    ident: syn::Ident,
    bounds: Vec<syn::TypeParamBound>,
    default: Option<syn::Type>,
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
