#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromAttributes for Docs {
    fn from_attributes(__di: &[::tavelin::export::syn::Attribute]) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        for __attr in __di {
            match ::tavelin::util::path_to_string(__attr.path()).as_str() {
                "doc" | "rustfmt::skip" => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr)),
                _ => {}
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        __errors.finish()?;
        ::tavelin::export::Ok(Docs {
            attrs: attrs.expect("Errors were already checked"),
        })
    }
}
