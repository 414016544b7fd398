//! The support library of tavelin: what the code its derives generate calls
//! (the traits, the [`Error`] type with its accumulation and rendering as
//! compile errors, the generic body shapes in [`ast`], and the option value
//! types in [`util`]).
//!
//! Depend on `tavelin` rather than on this crate: it re-exports all of this
//! with the derives, and generated code names these items through it. The
//! split lets this crate build while the derives' engine compiles.

#![warn(missing_docs)]

pub mod ast;
pub mod error;
// Left visible: hidden, it changes how the compiler names types in the
// errors users get about generated code (`Vec<WherePredicate>` is printed
// as `Vec<tavelin::export::syn::generics::WherePredicate>`).
pub mod export;
mod from_attributes;
mod from_derive_input;
mod from_field;
mod from_generics;
mod from_meta;
mod from_type_param;
mod from_variant;
pub mod util;

// For generated code only.
#[doc(hidden)]
pub use quote::ToTokens;

pub use crate::error::Error;
pub use crate::from_attributes::FromAttributes;
pub use crate::from_derive_input::FromDeriveInput;
pub use crate::from_field::FromField;
pub use crate::from_generics::FromGenerics;
pub use crate::from_meta::FromMeta;
pub use crate::from_type_param::FromTypeParam;
pub use crate::from_variant::FromVariant;

/// The result of every conversion: a value, or an [`Error`].
pub type Result<T> = std::result::Result<T, Error>;
