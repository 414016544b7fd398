//! Receivers declared by `macro_rules!` macros, as rustc hands such
//! declarations to the derives: `$crate` as an identifier, the substituted
//! fragments in invisible groups, long flat chains, raw identifiers.

#![deny(warnings)]

mod common;

use std::borrow::Cow;

use syn::parse_quote;
use tavelin::{FromDeriveInput, FromMeta};

#[derive(Debug, PartialEq, FromMeta)]
pub enum Level {
    Low,
    High,
}

pub fn high() -> Level {
    Level::High
}

// `$crate` in a visibility, field types and a default's path: read by the
// engine and handed back to rustc in the generated code.
macro_rules! crate_paths {
    () => {
        #[derive(Debug, FromMeta)]
        pub(in $crate) struct CrateOptions {
            level: $crate::Level,
            #[tavelin(default = $crate::high)]
            other: $crate::Level,
        }
    };
}
crate_paths!();

#[test]
fn dollar_crate() {
    let o = CrateOptions::from_meta(&parse_quote!(opts(level = "low"))).unwrap();
    assert_eq!((o.level, o.other), (Level::Low, Level::High));
}

// `$l:lifetime` as a parameter, in a reference, in generic arguments and in
// a where clause; `$p:path` as a bound; `$t:ty`, `$e:expr` and `$n:literal`
// as types and lengths.
macro_rules! fragments_in_types {
    ($l:lifetime, $p:path, $t:ty, $e:expr, $n:literal) => {
        #[derive(Debug, FromMeta)]
        struct Borrowing<$l, T: $p = u8>
        where
            $l: 'static,
        {
            name: $t,
            #[tavelin(skip)]
            unit: Option<&$l ()>,
            #[tavelin(skip)]
            text: Option<Cow<$l, str>>,
            #[tavelin(skip)]
            sized: Option<[T; $e]>,
            #[tavelin(skip)]
            literal: Option<[u8; $n]>,
        }
    };
}
fragments_in_types!('a, Clone, String, 1 + 1, 3);

#[test]
fn lifetimes_paths_types_and_values() {
    let o: Borrowing<'static> = FromMeta::from_meta(&parse_quote!(b(name = "n"))).unwrap();
    assert_eq!(o.name, "n");
    assert!(o.unit.is_none() && o.text.is_none() && o.sized.is_none() && o.literal.is_none());
}

// `$m:meta` on a container, a field and a variant; `$p:path` as an item's
// name; an empty `$v:vis` before variants.
macro_rules! meta_items {
    ($container:meta, $field:meta, $variant:meta, $name:path, $v:vis end) => {
        #[derive(Debug, PartialEq, FromMeta)]
        #[tavelin($container)]
        struct Metas {
            #[tavelin($field)]
            first: String,
            #[tavelin($name = "second")]
            other: String,
            choice: Choice,
        }

        #[derive(Debug, PartialEq, Default, FromMeta)]
        enum Choice {
            #[default]
            $v Plain,
            #[tavelin($variant)]
            $v Renamed,
        }
    };
}
meta_items!(
    allow_unknown_fields,
    rename = "one",
    rename = "picked",
    rename,
    end
);

#[test]
fn meta_items_and_paths_as_items() {
    let o = Metas::from_meta(&parse_quote!(m(
        one = "a",
        second = "b",
        choice = "picked",
        unknown = 1
    )))
    .unwrap();
    assert_eq!((o.first.as_str(), o.other.as_str()), ("a", "b"));
    assert_eq!(o.choice, Choice::Renamed);
    assert_eq!(
        Choice::from_meta(&parse_quote!(c = "plain")).unwrap(),
        Choice::Plain
    );
}

// `$p:path` inside the path lists of an outer receiver.
macro_rules! path_lists {
    ($shape:path, $forward:path, $name:path) => {
        #[derive(Debug, FromDeriveInput)]
        #[tavelin(supports($shape), forward_attrs($forward), attributes($name))]
        struct Outer {
            attrs: Vec<syn::Attribute>,
            #[tavelin(default)]
            name: Option<String>,
        }
    };
}
path_lists!(struct_named, doc, demo);

#[test]
fn paths_in_lists() {
    let input: syn::DeriveInput = parse_quote! {
        /// Docs.
        #[demo(name = "x")]
        struct S { a: u8 }
    };
    let o = Outer::from_derive_input(&input).unwrap();
    assert_eq!((o.attrs.len(), o.name.as_deref()), (1, Some("x")));
    let tuple: syn::DeriveInput = parse_quote!(
        struct T(u8);
    );
    assert_eq!(
        Outer::from_derive_input(&tuple).unwrap_err().to_string(),
        "Unsupported shape `newtype`. Expected named fields."
    );
}

// Flat chains far longer than the nesting bound: 140 `+` terms in a
// discriminant and a length, 130 `&&` terms, method calls and casts.
macro_rules! chains {
    ($($one:literal)+; $($yes:literal)+; $($add:literal)+; $($ty:ty),+) => {
        #[derive(Debug, PartialEq, FromMeta)]
        enum Long {
            Sum = 0 $(+ $one)+,
            Other,
        }

        #[derive(Debug, FromMeta)]
        struct Lengths {
            #[tavelin(skip)]
            sum: Option<[u8; 0 $(+ $one)+]>,
            #[tavelin(skip)]
            all: Option<[u8; (true $(&& $yes)+) as usize]>,
            #[tavelin(skip)]
            calls: Option<[u8; 0usize $(.wrapping_add($add))+]>,
            #[tavelin(skip)]
            casts: Option<[u8; 1 $(as $ty)+]>,
            value: String,
        }
    };
}
chains!(1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1; true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true true; 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1; usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize, usize);

#[test]
fn long_chains() {
    assert_eq!(Long::Sum as usize, 140);
    assert_eq!(
        Long::from_meta(&parse_quote!(l = "other")).unwrap(),
        Long::Other
    );
    let l = Lengths::from_meta(&parse_quote!(l(value = "v"))).unwrap();
    assert_eq!(l.value, "v");
    assert!(l.sum.is_none() && l.all.is_none() && l.calls.is_none() && l.casts.is_none());
}

// Raw identifiers name the option and the reserved field without `r#`.
macro_rules! raw_names {
    ($name:ident) => {
        #[derive(Debug, FromDeriveInput)]
        #[tavelin(attributes(demo), r#default)]
        struct Raw {
            r#ident: syn::Ident,
            r#type: String,
            $name: String,
        }

        impl Default for Raw {
            fn default() -> Self {
                Raw {
                    ident: syn::Ident::new("none", proc_macro2::Span::call_site()),
                    r#type: "default".into(),
                    $name: "7".into(),
                }
            }
        }
    };
}
raw_names!(r#match);

#[test]
fn raw_identifiers() {
    let input: syn::DeriveInput = parse_quote!(
        #[demo(r#type = "t", match = "2")]
        struct S;
    );
    let r = Raw::from_derive_input(&input).unwrap();
    assert_eq!(
        (
            r.ident.to_string().as_str(),
            r.r#type.as_str(),
            r.r#match.as_str()
        ),
        ("S", "t", "2")
    );
    let input: syn::DeriveInput = parse_quote!(
        #[demo(type = "u")]
        struct S;
    );
    let r = Raw::from_derive_input(&input).unwrap();
    assert_eq!((r.r#type.as_str(), r.r#match.as_str()), ("u", "7"));
}

// Identifiers of the Unicode version rustc reads, in string-held code.
mod unicode {
    use tavelin::FromMeta;

    #[derive(Debug, FromMeta)]
    #[tavelin(bound = "𱍐: ::tavelin::FromMeta")]
    pub struct Generic<𱍐> {
        pub value: 𱍐,
    }
}

#[test]
fn unicode_identifiers_in_bounds() {
    let o = unicode::Generic::<String>::from_meta(&parse_quote!(g(value = "v"))).unwrap();
    assert_eq!(o.value, "v");
}

// An end user's option value nested far beyond the bound is an error at the
// value, not a stack overflow in their macro.
#[test]
fn deep_values_in_generated_code() {
    let source = format!(
        "#[demo(name = {}1{})] struct S {{ a: u8 }}",
        "(".repeat(1000),
        ")".repeat(1000)
    );
    let message = std::thread::Builder::new()
        .stack_size(8 << 20)
        .spawn(move || {
            let input: syn::DeriveInput = syn::parse_str(&source).unwrap();
            Outer::from_derive_input(&input).unwrap_err().to_string()
        })
        .unwrap()
        .join()
        .unwrap();
    assert_eq!(message, "nesting too deep");
}

#[derive(Debug, FromMeta)]
enum Bounds {
    Limits { min: String },
}

// A list that ends too soon is an error at its closing delimiter, in the
// attributes generated code reads and in an enum variant's list.
#[test]
fn lists_cut_short_fail_at_their_closing_delimiter() {
    let source = "#[demo(name = )] struct S { a: u8 }";
    let input: syn::DeriveInput = syn::parse_str(source).unwrap();
    let err = Outer::from_derive_input(&input).unwrap_err();
    let at = err.explicit_span().map(|s| s.byte_range().start);
    assert_eq!(
        (err.to_string().as_str(), at),
        (
            "unexpected end of input, expected an expression",
            Some(source.find(")]").unwrap())
        )
    );

    let Bounds::Limits { min } = Bounds::from_meta(&parse_quote!(b(limits(min = "1")))).unwrap();
    assert_eq!(min, "1");
    let source = "bounds(limits(min = ))";
    let err = Bounds::from_meta(&syn::parse_str(source).unwrap()).unwrap_err();
    let at = err.explicit_span().map(|s| s.byte_range().start);
    assert_eq!(
        (err.to_string().as_str(), at),
        (
            "unexpected end of input, expected an expression",
            Some(source.find("))").unwrap())
        )
    );
}
