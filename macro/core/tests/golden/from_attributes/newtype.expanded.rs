#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromAttributes for Wrapper {
    fn from_attributes(__di: &[::tavelin::export::syn::Attribute]) -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Wrapper(::tavelin::FromAttributes::from_attributes(__di)?))
    }
}
