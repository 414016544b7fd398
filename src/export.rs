//! For generated code only: the names it reaches through `::tavelin::export`,
//! so that it works whatever the user's crate has in scope. Not for use by
//! hand; what it holds changes with the generated code.
//!
//! ```
//! let items: tavelin::export::Vec<tavelin::export::NestedMeta> = tavelin::export::Vec::new();
//! let path: tavelin::export::syn::Path = tavelin::export::syn::parse_quote!(a::b);
//! assert!(items.is_empty() && path.segments.len() == 2);
//! ```

pub use std::clone::Clone;
pub use std::convert::{From, Into};
pub use std::default::Default;
pub use std::format;
pub use std::iter::{IntoIterator, Iterator};
pub use std::option::Option::{self, None, Some};
pub use std::result::Result::{Err, Ok};
pub use std::string::ToString;
pub use std::vec;
pub use std::vec::Vec;

pub use syn;

pub use crate::ast::NestedMeta;
