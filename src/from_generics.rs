use crate::Result;

/// Conversion from a generics list, with its where clause. Generated code
/// fills a receiver field named `generics` with it.
///
/// ```
/// use tavelin::FromGenerics;
///
/// let input: syn::DeriveInput = syn::parse_quote!(struct S<T: Clone>(T););
/// let generics = syn::Generics::from_generics(&input.generics).unwrap();
/// assert_eq!(generics.params.len(), 1);
/// ```
pub trait FromGenerics: Sized {
    /// Reads the generics.
    fn from_generics(generics: &syn::Generics) -> Result<Self>;
}

/// The generics themselves.
impl FromGenerics for syn::Generics {
    fn from_generics(generics: &syn::Generics) -> Result<Self> {
        Ok(generics.clone())
    }
}
