//! `#[derive(Describe)]`: a `describe()` function that says what a type is.

use proc_macro::TokenStream;
use quote::quote;
use syn::{parse_macro_input, DeriveInput};
use tavelin::{FromDeriveInput, FromMeta};

/// `style(prefix = "> ", uppercase)`
#[derive(FromMeta)]
struct Style {
    prefix: Option<String>,
    #[tavelin(default)]
    uppercase: bool,
}

/// What `#[describe(...)]` on the user's type may say.
#[derive(FromDeriveInput)]
#[tavelin(attributes(describe), supports(struct_any, enum_any))]
struct Options {
    ident: syn::Ident,
    generics: syn::Generics,
    summary: String,
    /// `method = about`: the name of the generated function (`describe` if not given).
    method: Option<syn::Ident>,
    /// `indent = 2`: spaces before the text; a value that is not a `u8` is an error at the value.
    #[tavelin(default)]
    indent: u8,
    style: Option<Style>,
}

#[proc_macro_derive(Describe, attributes(describe))]
pub fn derive_describe(input: TokenStream) -> TokenStream {
    let input = parse_macro_input!(input as DeriveInput);
    expand(&input).into()
}

fn expand(input: &DeriveInput) -> proc_macro2::TokenStream {
    let options = match Options::from_derive_input(input) {
        Ok(options) => options,
        // Every problem at once, each at its place in the user's source.
        Err(err) => return err.write_errors(),
    };
    let Options {
        ident,
        generics,
        summary,
        method,
        indent,
        style,
    } = options;
    let method = method.unwrap_or_else(|| syn::Ident::new("describe", ident.span()));
    let mut text = format!("{ident}: {summary}");
    if let Some(style) = style {
        if style.uppercase {
            text = text.to_uppercase();
        }
        text.insert_str(0, style.prefix.as_deref().unwrap_or(""));
    }
    text.insert_str(0, &" ".repeat(indent.into()));
    let (impl_generics, ty_generics, where_clause) = generics.split_for_impl();
    quote! {
        impl #impl_generics #ident #ty_generics #where_clause {
            pub fn #method() -> &'static str {
                #text
            }
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn every_mistake_is_reported() {
        let input: DeriveInput = syn::parse_quote! {
            #[describe(sumary = "x", indent = 300, style(uppercase = "yes"))]
            struct Point;
        };
        let errors = expand(&input).to_string();
        assert!(errors.contains("Unknown field: `sumary`. Did you mean `summary`?"));
        assert!(errors.contains("Value `300` out of range for `u8`"));
        assert!(errors.contains("Unknown literal value `yes`"));
        assert!(errors.contains("Missing field `summary`"));
    }
}
