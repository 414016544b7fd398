#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<T: ::tavelin::FromMeta> ::tavelin::FromDeriveInput for Wrapper<T> {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Wrapper(::tavelin::FromDeriveInput::from_derive_input(__di)?)).map(Wrapper::check)
    }
}
