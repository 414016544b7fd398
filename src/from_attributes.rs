use crate::Result;

/// Conversion from a list of attributes, such as those of a function, a
/// field or a whole item.
///
/// The `FromAttributes` derive generates implementations that read the
/// attributes it is told to read.
///
/// ```
/// use tavelin::{FromAttributes, Result};
///
/// struct Documented(bool);
///
/// impl FromAttributes for Documented {
///     fn from_attributes(attrs: &[syn::Attribute]) -> Result<Self> {
///         Ok(Documented(attrs.iter().any(|a| a.path().is_ident("doc"))))
///     }
/// }
///
/// let item: syn::DeriveInput = syn::parse_quote! {
///     /// A point.
///     struct Point;
/// };
/// assert!(Documented::from_attributes(&item.attrs).unwrap().0);
/// ```
pub trait FromAttributes: Sized {
    /// Reads the attributes.
    fn from_attributes(attrs: &[syn::Attribute]) -> Result<Self>;
}
