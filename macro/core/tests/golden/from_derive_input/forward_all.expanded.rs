#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromDeriveInput for Opts {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        for __attr in &__di.attrs {
            match ::tavelin::util::path_to_string(__attr.path()).as_str() {
                _ => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr))
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        __errors.finish()?;
        ::tavelin::export::Ok(Opts {
            attrs: attrs.expect("Errors were already checked"),
        }).and_then(Opts::validate)
    }
}
