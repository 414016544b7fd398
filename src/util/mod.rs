//! Option value types and the helpers that generated code calls.

mod flag;
mod path_list;
mod shape;
mod spanned_value;

pub use self::flag::Flag;
pub use self::path_list::PathList;
pub use self::shape::{AsShape, Shape, ShapeSet};
pub use self::spanned_value::SpannedValue;

use std::fmt::Write;

use crate::{Error, Result};

/// The text of a path: the identifiers of its segments joined by "::",
/// without a leading `::` and without generic arguments.
///
/// ```
/// use tavelin::util::path_to_string;
///
/// let path: syn::Path = syn::parse_quote!(::std::vec::Vec<u8>);
/// assert_eq!(path_to_string(&path), "std::vec::Vec");
/// ```
pub fn path_to_string(path: &syn::Path) -> String {
    let mut segments = path.segments.iter();
    let Some(first) = segments.next() else {
        return String::new();
    };
    // A one-segment path, the usual attribute name, is its identifier's text.
    let mut text = first.ident.to_string();
    for segment in segments {
        // Written in place: no string per segment.
        let _ = write!(text, "::{}", segment.ident);
    }
    text
}

/// The argument list of an attribute written as a list, such as
/// `#[demo(a, b = 1)]`. An attribute that is a bare path (`#[demo]`) or a
/// name-value (`#[demo = 1]`) is refused, at the attribute.
///
/// ```
/// use tavelin::util::parse_attribute_to_meta_list;
///
/// let attr: syn::Attribute = syn::parse_quote!(#[demo(a, b = 1)]);
/// let list = parse_attribute_to_meta_list(&attr).unwrap();
/// assert_eq!(list.tokens.to_string(), "a , b = 1");
///
/// let attr: syn::Attribute = syn::parse_quote!(#[demo = 1]);
/// let err = parse_attribute_to_meta_list(&attr).unwrap_err();
/// assert_eq!(err.to_string(), "expected attribute arguments in parentheses: `demo(...)`");
/// ```
pub fn parse_attribute_to_meta_list(attribute: &syn::Attribute) -> Result<syn::MetaList> {
    match &attribute.meta {
        syn::Meta::List(list) => Ok(list.clone()),
        meta => Err(Error::custom(format!(
            "expected attribute arguments in parentheses: `{}(...)`",
            path_to_string(meta.path())
        ))
        .with_span(meta)),
    }
}
