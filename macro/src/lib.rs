//! The seven derives of tavelin. Each hands its input to the C++ engine
//! through the token bridge; no option logic lives in this crate.

use proc_macro::TokenStream;

mod bridge;

/// The derive of `tavelin::FromMeta`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromMeta, attributes(tavelin))]
pub fn derive_from_meta(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMeta, input)
}

/// Replaced by `FromMeta`; answers with one compile error.
#[proc_macro_derive(FromMetaItem, attributes(tavelin))]
pub fn derive_from_meta_item(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMetaItem, input)
}

/// The derive of `tavelin::FromAttributes`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromAttributes, attributes(tavelin))]
pub fn derive_from_attributes(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromAttributes, input)
}

/// The derive of `tavelin::FromDeriveInput`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromDeriveInput, attributes(tavelin))]
pub fn derive_from_input(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromDeriveInput, input)
}

/// The derive of `tavelin::FromField`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromField, attributes(tavelin))]
pub fn derive_field(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromField, input)
}

/// The derive of `tavelin::FromTypeParam`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromTypeParam, attributes(tavelin))]
pub fn derive_type_param(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromTypeParam, input)
}

/// The derive of `tavelin::FromVariant`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromVariant, attributes(tavelin))]
pub fn derive_variant(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromVariant, input)
}
