#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromDeriveInput for Opts {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        #[allow(unused_variables)]
        fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
            ::tavelin::export::Ok(())
        }
        __errors.handle(__validate_body(&__di.data));
        __errors.finish()?;
        ::tavelin::export::Ok(Opts {})
    }
}
