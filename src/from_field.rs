use crate::Result;

/// Conversion from one field declaration, of a struct or of an enum variant.
///
/// The `FromField` derive generates implementations; `syn::Field` takes the
/// field as it is, and `()` accepts any field without reading it.
///
/// ```
/// use tavelin::ast::Fields;
///
/// let variant: syn::Variant = syn::parse_quote!(A { a: u8, b: u16 });
/// let fields = Fields::<syn::Field>::try_from(&variant.fields).unwrap();
/// assert_eq!(fields.fields[1].ident.as_ref().unwrap(), "b");
/// ```
pub trait FromField: Sized {
    /// Reads the field.
    fn from_field(field: &syn::Field) -> Result<Self>;
}

/// The field itself.
impl FromField for syn::Field {
    fn from_field(field: &syn::Field) -> Result<Self> {
        Ok(field.clone())
    }
}

/// Accepts any field and keeps nothing of it.
impl FromField for () {
    fn from_field(_: &syn::Field) -> Result<Self> {
        Ok(())
    }
}
