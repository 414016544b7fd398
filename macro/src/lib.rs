//! The seven derives of tavelin. Each hands its input to the C++ engine
//! through the token bridge; no option logic lives in this crate.

use proc_macro::TokenStream;

mod bridge;

/// Derives `tavelin::FromMeta`.
#[proc_macro_derive(FromMeta, attributes(tavelin))]
pub fn derive_from_meta(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMeta, input)
}

/// Replaced by `FromMeta`; answers with one compile error.
#[proc_macro_derive(FromMetaItem, attributes(tavelin))]
pub fn derive_from_meta_item(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMetaItem, input)
}

/// Derives `tavelin::FromAttributes`.
#[proc_macro_derive(FromAttributes, attributes(tavelin))]
pub fn derive_from_attributes(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromAttributes, input)
}

/// Derives `tavelin::FromDeriveInput`.
#[proc_macro_derive(FromDeriveInput, attributes(tavelin))]
pub fn derive_from_input(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromDeriveInput, input)
}

/// Derives `tavelin::FromField`.
#[proc_macro_derive(FromField, attributes(tavelin))]
pub fn derive_field(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromField, input)
}

/// Derives `tavelin::FromTypeParam`.
#[proc_macro_derive(FromTypeParam, attributes(tavelin))]
pub fn derive_type_param(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromTypeParam, input)
}

/// Derives `tavelin::FromVariant`.
#[proc_macro_derive(FromVariant, attributes(tavelin))]
pub fn derive_variant(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromVariant, input)
}
