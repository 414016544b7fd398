use crate::Result;

/// Conversion from one type parameter of a generics list.
///
/// The `FromTypeParam` derive generates implementations.
///
/// ```
/// use tavelin::{FromTypeParam, Result};
///
/// struct Bounded(bool);
///
/// impl FromTypeParam for Bounded {
///     fn from_type_param(param: &syn::TypeParam) -> Result<Self> {
///         Ok(Bounded(!param.bounds.is_empty()))
///     }
/// }
///
/// let param: syn::TypeParam = syn::parse_quote!(T: Clone);
/// assert!(Bounded::from_type_param(&param).unwrap().0);
/// ```
pub trait FromTypeParam: Sized {
    /// Reads the type parameter.
    fn from_type_param(type_param: &syn::TypeParam) -> Result<Self>;
}

/// The type parameter itself.
impl FromTypeParam for syn::TypeParam {
    fn from_type_param(type_param: &syn::TypeParam) -> Result<Self> {
        Ok(type_param.clone())
    }
}
