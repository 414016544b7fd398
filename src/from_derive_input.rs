use crate::Result;

/// Conversion from a whole type declaration, as a derive receives it.
///
/// The `FromDeriveInput` derive generates implementations that read the
/// declaration's attributes into the receiver's fields.
///
/// ```
/// use tavelin::{FromDeriveInput, Result};
///
/// struct Name(String);
///
/// impl FromDeriveInput for Name {
///     fn from_derive_input(input: &syn::DeriveInput) -> Result<Self> {
///         Ok(Name(input.ident.to_string()))
///     }
/// }
///
/// let input: syn::DeriveInput = syn::parse_quote!(struct Point { x: i32 });
/// assert_eq!(Name::from_derive_input(&input).unwrap().0, "Point");
/// ```
pub trait FromDeriveInput: Sized {
    /// Reads the declaration.
    fn from_derive_input(input: &syn::DeriveInput) -> Result<Self>;
}

/// The declaration itself.
impl FromDeriveInput for syn::DeriveInput {
    fn from_derive_input(input: &syn::DeriveInput) -> Result<Self> {
        Ok(input.clone())
    }
}
