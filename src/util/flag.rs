use proc_macro2::Span;
use syn::Meta;

use crate::error::span_of;
use crate::{FromMeta, Result};

/// A presence flag that remembers where it was written: `flatten` gives a
/// present flag at the word; an argument that was not given is an absent
/// flag.
///
/// ```
/// use tavelin::util::Flag;
/// use tavelin::FromMeta;
///
/// assert!(Flag::from_meta(&syn::parse_quote!(flatten)).unwrap().is_present());
/// assert!(!Flag::default().is_present());
///
/// let err = Flag::from_meta(&syn::parse_quote!(flatten = true)).unwrap_err();
/// assert_eq!(err.to_string(), "Unexpected type `bool`");
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct Flag(Option<Span>);

impl Flag {
    /// Whether the flag was given.
    pub fn is_present(&self) -> bool {
        self.0.is_some()
    }

    /// Where the flag was given, or the call site when it was not.
    pub fn span(&self) -> Span {
        self.0.unwrap_or_else(Span::call_site)
    }
}

impl FromMeta for Flag {
    /// A bare path is a present flag at that path; any other form is refused
    /// as the unit value `()` refuses it.
    fn from_meta(item: &Meta) -> Result<Self> {
        match item {
            Meta::Path(path) => Ok(Flag(Some(span_of(path)))),
            _ => <()>::from_meta(item).map(|()| Flag(Some(span_of(item)))),
        }
    }

    /// A flag that was not given is absent, not missing.
    fn from_none() -> Option<Self> {
        Some(Flag::default())
    }
}
