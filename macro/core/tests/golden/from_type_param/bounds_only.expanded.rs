#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromTypeParam for Opts {
    fn from_type_param(__type_param: &::tavelin::export::syn::TypeParam) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            bounds: __type_param.bounds.clone().into_iter().collect::<Vec<_>>(),
        })
    }
}
