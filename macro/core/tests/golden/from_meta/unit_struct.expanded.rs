#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Marker {
    fn from_word() -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Marker)
    }
}
