use std::fmt;
use std::ops::Deref;

use quote::ToTokens;
use syn::{Meta, Path};

use crate::ast::NestedMeta;
use crate::util::path_to_string;
use crate::{Error, FromMeta, Result};

/// A list of bare paths, such as `attributes(demo, a::b)`.
///
/// ```
/// use tavelin::util::PathList;
/// use tavelin::FromMeta;
///
/// let list = PathList::from_meta(&syn::parse_quote!(attributes(demo, ::a::b))).unwrap();
/// assert_eq!(list.to_strings(), ["demo", "a::b"]);
/// assert_eq!(format!("{list:?}"), "PathList([demo, :: a :: b])");
///
/// let err = PathList::from_meta(&syn::parse_quote!(attributes(demo, "x"))).unwrap_err();
/// assert_eq!(err.to_string(), "Unexpected type `non-word`");
/// ```
#[derive(Clone, Default)]
pub struct PathList(Vec<Path>);

/// `PathList([demo, a :: b])`: the paths' tokens, without syn's `Debug` impls.
impl fmt::Debug for PathList {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let paths: Vec<String> = self
            .0
            .iter()
            .map(|p| p.to_token_stream().to_string())
            .collect();
        write!(f, "PathList([{}])", paths.join(", "))
    }
}

impl PathList {
    /// The text of each path ([`path_to_string`]), in order.
    pub fn to_strings(&self) -> Vec<String> {
        self.0.iter().map(path_to_string).collect()
    }
}

impl Deref for PathList {
    type Target = Vec<Path>;

    fn deref(&self) -> &Self::Target {
        &self.0
    }
}

impl FromMeta for PathList {
    /// Each item must be a bare path; the first that is not ends the
    /// conversion with "Unexpected type `non-word`" at that item.
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        let mut paths = Vec::with_capacity(items.len());
        for item in items {
            match item {
                NestedMeta::Meta(Meta::Path(path)) => paths.push(path.clone()),
                _ => return Err(Error::unexpected_type("non-word").with_span(item)),
            }
        }
        Ok(PathList(paths))
    }
}
