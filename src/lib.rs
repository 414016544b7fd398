//! tavelin: declare a proc macro's options as plain structs and enums and
//! derive the code that reads attribute arguments into them.

pub use tavelin_macro::{
    FromAttributes, FromDeriveInput, FromField, FromMeta, FromMetaItem, FromTypeParam, FromVariant,
};
