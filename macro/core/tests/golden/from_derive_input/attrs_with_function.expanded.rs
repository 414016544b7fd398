#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromDeriveInput for Opts {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        attrs = __errors.handle(keep_docs(__fwd_attrs));
        __errors.finish()?;
        ::tavelin::export::Ok(Opts {
            attrs: attrs.expect("Errors were already checked"),
        })
    }
}
