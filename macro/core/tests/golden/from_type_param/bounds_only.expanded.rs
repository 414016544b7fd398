#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromTypeParam for Opts {
    fn from_type_param(__type_param: &::tavelin::export::syn::TypeParam) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            bounds: ::tavelin::export::Iterator::collect::<::tavelin::export::Vec<_>>(::tavelin::export::IntoIterator::into_iter(::tavelin::export::Clone::clone(&__type_param.bounds))),
        })
    }
}
