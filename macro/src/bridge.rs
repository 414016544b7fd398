//! Placeholder bridge: the encoding lands with the engine's decoder.

use proc_macro::TokenStream;

#[derive(Clone, Copy)]
#[repr(i32)]
pub enum Derive {
    FromMeta = 0,
    FromMetaItem = 1,
    FromAttributes = 2,
    FromDeriveInput = 3,
    FromField = 4,
    FromTypeParam = 5,
    FromVariant = 6,
}

pub fn expand(_derive: Derive, _input: TokenStream) -> TokenStream {
    panic!("tavelin engine: not built yet")
}
