#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromVariant for Opts {
    fn from_variant(__variant: &::tavelin::export::syn::Variant) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ident: ::tavelin::export::Clone::clone(&__variant.ident),
        }).map(finish)
    }
}
