//! `#[derive(Describe)]` with `#[describe(name = "..", skip, tag(..), rename_all = "..")]`.

use proc_macro::TokenStream;
use quote::quote;
use tavelin::{FromDeriveInput, FromField, FromMeta};

#[derive(FromMeta, Default)]
struct Tag {
    key: String,
    #[tavelin(default)]
    value: Option<String>,
}

#[derive(FromField)]
#[tavelin(attributes(describe))]
struct FieldOptions {
    ident: Option<syn::Ident>,
    #[tavelin(default)]
    skip: bool,
    #[tavelin(default)]
    rename: Option<String>,
}

#[derive(FromDeriveInput)]
#[tavelin(attributes(describe), supports(struct_named))]
struct Options {
    ident: syn::Ident,
    data: tavelin::ast::Data<(), FieldOptions>,
    #[tavelin(default)]
    name: Option<String>,
    #[tavelin(default)]
    tag: Option<Tag>,
    #[tavelin(default)]
    uppercase: bool,
}

#[proc_macro_derive(Describe, attributes(describe))]
pub fn derive_describe(input: TokenStream) -> TokenStream {
    let input = syn::parse_macro_input!(input as syn::DeriveInput);
    let options = match Options::from_derive_input(&input) {
        Ok(options) => options,
        Err(err) => return err.write_errors().into(),
    };
    expand(options).into()
}

fn expand(options: Options) -> proc_macro2::TokenStream {
    let ident = &options.ident;
    let mut name = options.name.unwrap_or_else(|| ident.to_string());
    if options.uppercase {
        name = name.to_uppercase();
    }
    let fields = match options.data {
        tavelin::ast::Data::Struct(fields) => fields.fields,
        tavelin::ast::Data::Enum(_) => unreachable!("supports(struct_named)"),
    };
    let names = fields.iter().filter(|f| !f.skip).map(|f| {
        f.rename
            .clone()
            .unwrap_or_else(|| f.ident.as_ref().unwrap().to_string())
    });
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
