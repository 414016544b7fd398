use crate::Result;

/// Conversion from one enum variant.
///
/// The `FromVariant` derive generates implementations; `syn::Variant` takes
/// the variant as it is, and `()` accepts any variant without reading it.
///
/// ```
/// use tavelin::ast::Data;
///
/// let input: syn::DeriveInput = syn::parse_quote!(enum E { A, B(u8) });
/// match Data::<(), ()>::try_from(&input.data).unwrap() {
///     Data::Enum(variants) => assert_eq!(variants.len(), 2),
///     Data::Struct(_) => unreachable!(),
/// }
/// ```
pub trait FromVariant: Sized {
    /// Reads the variant.
    fn from_variant(variant: &syn::Variant) -> Result<Self>;
}

/// The variant itself.
impl FromVariant for syn::Variant {
    fn from_variant(variant: &syn::Variant) -> Result<Self> {
        Ok(variant.clone())
    }
}

/// Accepts any variant and keeps nothing of it.
impl FromVariant for () {
    fn from_variant(_: &syn::Variant) -> Result<Self> {
        Ok(())
    }
}
