//! The macro of `with-tavelin`, its options read by hand with syn.

use proc_macro::TokenStream;
use quote::quote;
use syn::meta::ParseNestedMeta;
use syn::{Data, DeriveInput, Error, Fields, LitStr, Result};

#[derive(Default)]
struct Tag {
    key: String,
    value: Option<String>,
}

struct FieldOptions {
    ident: syn::Ident,
    skip: bool,
    rename: Option<String>,
}

struct Options {
    ident: syn::Ident,
    fields: Vec<FieldOptions>,
    name: Option<String>,
    tag: Option<Tag>,
    uppercase: bool,
}

fn string(meta: &ParseNestedMeta, slot: &mut Option<String>) -> Result<()> {
    if slot.is_some() {
        return Err(meta.error("Duplicate field"));
    }
    *slot = Some(meta.value()?.parse::<LitStr>()?.value());
    Ok(())
}

fn flag(meta: &ParseNestedMeta, slot: &mut bool) -> Result<()> {
    if *slot {
        return Err(meta.error("Duplicate field"));
    }
    *slot = true;
    Ok(())
}

fn push(errors: &mut Option<Error>, err: Error) {
    match errors {
        Some(e) => e.combine(err),
        None => *errors = Some(err),
    }
}

fn parse_tag(meta: &ParseNestedMeta) -> Result<Tag> {
    let mut key = None;
    let mut value = None;
    meta.parse_nested_meta(|m| {
        if m.path.is_ident("key") {
            string(&m, &mut key)
        } else if m.path.is_ident("value") {
            string(&m, &mut value)
        } else {
            Err(m.error("Unknown field"))
        }
    })?;
    let key = key.ok_or_else(|| meta.error("Missing field `key`"))?;
    Ok(Tag { key, value })
}

fn parse(input: &DeriveInput) -> Result<Options> {
    let mut errors = None;
    let mut name = None;
    let mut tag = None;
    let mut uppercase = false;
    for attr in input.attrs.iter().filter(|a| a.path().is_ident("describe")) {
        let result = attr.parse_nested_meta(|meta| {
            if meta.path.is_ident("name") {
                string(&meta, &mut name)
            } else if meta.path.is_ident("uppercase") {
                flag(&meta, &mut uppercase)
            } else if meta.path.is_ident("tag") {
                if tag.is_some() {
                    return Err(meta.error("Duplicate field"));
                }
                tag = Some(parse_tag(&meta)?);
                Ok(())
            } else {
                Err(meta.error("Unknown field"))
            }
        });
        if let Err(e) = result {
            push(&mut errors, e);
        }
    }
    let mut fields = Vec::new();
    match &input.data {
        Data::Struct(s) if matches!(s.fields, Fields::Named(_)) => {
            for field in &s.fields {
                let mut skip = false;
                let mut rename = None;
                for attr in field.attrs.iter().filter(|a| a.path().is_ident("describe")) {
                    let result = attr.parse_nested_meta(|meta| {
                        if meta.path.is_ident("skip") {
                            flag(&meta, &mut skip)
                        } else if meta.path.is_ident("rename") {
                            string(&meta, &mut rename)
                        } else {
                            Err(meta.error("Unknown field"))
                        }
                    });
                    if let Err(e) = result {
                        push(&mut errors, e);
                    }
                }
                let ident = field.ident.clone().expect("named field");
                fields.push(FieldOptions {
                    ident,
                    skip,
                    rename,
                });
            }
        }
        _ => push(
            &mut errors,
            Error::new_spanned(&input.ident, "Unsupported shape"),
        ),
    }
    match errors {
        Some(e) => Err(e),
        None => Ok(Options {
            ident: input.ident.clone(),
            fields,
            name,
            tag,
            uppercase,
        }),
    }
}

#[proc_macro_derive(Describe, attributes(describe))]
pub fn derive_describe(input: TokenStream) -> TokenStream {
    let input = syn::parse_macro_input!(input as DeriveInput);
    match parse(&input) {
        Ok(options) => expand(options).into(),
        Err(err) => err.to_compile_error().into(),
    }
}

fn expand(options: Options) -> proc_macro2::TokenStream {
    let ident = &options.ident;
    let mut name = options.name.unwrap_or_else(|| ident.to_string());
    if options.uppercase {
        name = name.to_uppercase();
    }
    let names = options
        .fields
        .iter()
        .filter(|f| !f.skip)
        .map(|f| f.rename.clone().unwrap_or_else(|| f.ident.to_string()));
    let tag = match options.tag {
        Some(Tag { key, value }) => {
            let value = value.unwrap_or_default();
            quote!(::core::option::Option::Some((#key, #value)))
        }
        None => quote!(::core::option::Option::None),
    };
    quote! {
        impl #ident {
            pub fn describe() -> (&'static str, &'static [&'static str], ::core::option::Option<(&'static str, &'static str)>) {
                (#name, &[#(#names),*], #tag)
            }
        }
    }
}
