//! tavelin: declare a proc macro's options as plain structs and enums and
//! derive the code that reads attribute arguments into them.
//!
//! The derives (`FromMeta`, `FromDeriveInput`, `FromField`, `FromVariant`,
//! `FromTypeParam`, `FromAttributes`) generate implementations of the traits
//! of the same names, which read a macro's attributes and report every
//! problem at once, each at its place in the source. This crate holds the
//! derives and what that code calls: the traits, the [`Error`] type with its
//! accumulation and rendering as compile errors, the generic body shapes in
//! [`ast`], and the option value types in [`util`].
//!
//! Start with the [guide](docs): a first derive macro end to end, every form
//! of option and what the end user sees for each mistake. Each derive's page
//! lists its options, its reserved receiver fields and the shapes it takes.
//!
//! The traits can also be implemented by hand:
//!
//! ```
//! use tavelin::ast::NestedMeta;
//! use tavelin::{Error, FromMeta, Result};
//!
//! /// `limits(min = 1, max = 9)`
//! #[derive(Debug, PartialEq)]
//! struct Limits {
//!     min: Option<String>,
//!     max: Option<String>,
//! }
//!
//! impl FromMeta for Limits {
//!     fn from_list(items: &[NestedMeta]) -> Result<Self> {
//!         let mut errors = Error::accumulator();
//!         let mut limits = Limits { min: None, max: None };
//!         for item in items {
//!             match item {
//!                 NestedMeta::Meta(meta) if meta.path().is_ident("min") => {
//!                     limits.min = errors.handle(String::from_meta(meta).map_err(|e| e.at("min")));
//!                 }
//!                 NestedMeta::Meta(meta) if meta.path().is_ident("max") => {
//!                     limits.max = errors.handle(String::from_meta(meta).map_err(|e| e.at("max")));
//!                 }
//!                 NestedMeta::Meta(meta) => errors.push(
//!                     Error::unknown_field_path_with_alts(meta.path(), &["min", "max"]).with_span(meta),
//!                 ),
//!                 NestedMeta::Lit(lit) => errors.push(Error::unsupported_format("literal").with_span(lit)),
//!             }
//!         }
//!         errors.finish_with(limits)
//!     }
//! }
//!
//! let meta: syn::Meta = syn::parse_quote!(limits(min = "1", maxx = "9", max = 9));
//! let err = Limits::from_meta(&meta).unwrap_err();
//! assert_eq!(
//!     err.to_string(),
//!     "Multiple errors: (Unknown field: `maxx`. Did you mean `max`?, Unexpected type `int` at max)"
//! );
//! ```

#![warn(missing_docs)]

pub mod docs;

// The support library lives in a crate of its own, which does not wait for the
// derives' engine to compile; generated code names its items through here.
// The glob keeps every item generated code may name; the list is what the
// documentation shows (inlining the glob would show hidden items too).
#[doc(hidden)]
pub use tavelin_runtime::*;
#[doc(inline)]
pub use tavelin_runtime::{
    ast, error, export, util, Error, FromAttributes, FromDeriveInput, FromField, FromGenerics,
    FromMeta, FromTypeParam, FromVariant, Result,
};

#[doc = include_str!("docs/from_meta.md")]
pub use tavelin_macro::FromMeta;

#[doc = include_str!("docs/from_derive_input.md")]
pub use tavelin_macro::FromDeriveInput;

#[doc = include_str!("docs/from_attributes.md")]
pub use tavelin_macro::FromAttributes;

#[doc = include_str!("docs/from_field.md")]
pub use tavelin_macro::FromField;

#[doc = include_str!("docs/from_type_param.md")]
pub use tavelin_macro::FromTypeParam;

#[doc = include_str!("docs/from_variant.md")]
pub use tavelin_macro::FromVariant;

/// Replaced by [`FromMeta`](macro@FromMeta): deriving it gives the one compile error
/// "tavelin::FromMetaItem has been replaced by tavelin::FromMeta".
pub use tavelin_macro::FromMetaItem;
