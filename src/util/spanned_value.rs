use std::ops::Deref;

use proc_macro2::Span;
use syn::Meta;

use crate::error::span_of;
use crate::{FromMeta, Result};

/// A converted value and the span of the source it came from: the path of a
/// bare word, the tokens inside a list's delimiters, or the value of a
/// name-value.
///
/// ```
/// use tavelin::util::SpannedValue;
/// use tavelin::FromMeta;
///
/// let skip = SpannedValue::<bool>::from_meta(&syn::parse_quote!(skip = false)).unwrap();
/// assert!(!*skip);
/// let _where_it_was_written = skip.span();
/// ```
#[derive(Clone, Copy, Debug)]
pub struct SpannedValue<T> {
    value: T,
    span: Span,
}

impl<T> SpannedValue<T> {
    /// A value with the span it came from.
    pub fn new(value: T, span: Span) -> Self {
        SpannedValue { value, span }
    }

    /// Where the value came from.
    pub fn span(&self) -> Span {
        self.span
    }
}

impl<T: Default> Default for SpannedValue<T> {
    /// The default value, at the call site.
    fn default() -> Self {
        SpannedValue::new(T::default(), Span::call_site())
    }
}

impl<T> Deref for SpannedValue<T> {
    type Target = T;

    fn deref(&self) -> &T {
        &self.value
    }
}

impl<T: FromMeta> FromMeta for SpannedValue<T> {
    fn from_meta(item: &Meta) -> Result<Self> {
        let value = T::from_meta(item).map_err(|e| e.with_span(item))?;
        let span = match item {
            Meta::Path(path) => span_of(path),
            Meta::List(list) => span_of(&list.tokens),
            Meta::NameValue(name_value) => span_of(&name_value.value),
        };
        Ok(SpannedValue::new(value, span))
    }
}
