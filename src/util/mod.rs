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

/// The text of a path: the identifiers of its segments without `r#` joined
/// by "::", without a leading `::` and without generic arguments.
///
/// The derived receivers match attribute names with it, so `attributes(a::b)`
/// reads `#[a::b(..)]`, and a leading `::` is not part of the name: a
/// receiver with `attributes(demo)` also reads `#[::demo(..)]`, and
/// `forward_attrs(rustfmt::skip)` also forwards `#[::rustfmt::skip]`.
///
/// ```
/// use tavelin::util::path_to_string;
///
/// let path: syn::Path = syn::parse_quote!(::std::vec::Vec<u8>);
/// assert_eq!(path_to_string(&path), "std::vec::Vec");
/// let attr: syn::Attribute = syn::parse_quote!(#[::demo(x)]);
/// assert_eq!(path_to_string(attr.path()), "demo");
/// let raw: syn::Path = syn::parse_quote!(r#type::r#match);
/// assert_eq!(path_to_string(&raw), "type::match");
/// ```
pub fn path_to_string(path: &syn::Path) -> String {
    // One segment, as nearly every name is: its text is the string.
    if path.segments.len() == 1 {
        let mut text = path.segments[0].ident.to_string();
        if text.starts_with("r#") {
            text.drain(..2);
        }
        return text;
    }
    // Written in place: no string per segment.
    let mut text = String::new();
    for (i, segment) in path.segments.iter().enumerate() {
        if i > 0 {
            text.push_str("::");
        }
        let start = text.len();
        let _ = write!(text, "{}", segment.ident);
        if text[start..].starts_with("r#") {
            text.replace_range(start..start + 2, "");
        }
    }
    text
}

/// The argument list of an attribute written as a list, such as
/// `#[demo(a, b = 1)]`, owned, so that its tokens can be moved out. An
/// attribute that is a bare path (`#[demo]`) or a name-value (`#[demo = 1]`)
/// is refused, at the attribute.
///
/// ```
/// use tavelin::util::parse_attribute_to_meta_list;
///
/// let attr: syn::Attribute = syn::parse_quote!(#[demo(a, b = 1)]);
/// let tokens: proc_macro2::TokenStream = parse_attribute_to_meta_list(&attr).unwrap().tokens;
/// assert_eq!(tokens.to_string(), "a , b = 1");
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
