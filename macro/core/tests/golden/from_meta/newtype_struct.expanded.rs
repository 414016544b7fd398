#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Name {
    fn from_meta(__item: &::tavelin::export::syn::Meta) -> ::tavelin::Result<Self> {
        ::tavelin::FromMeta::from_meta(__item).map_err(|e| e.with_span(&__item)).map(Name)
    }
}
