#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Opts {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let ignored: (bool, ::tavelin::export::Option<bool>) = (false, ::tavelin::export::None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        __other => {
                            __errors.push(::tavelin::Error::unknown_field(__other).with_span(__inner));
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ignored: if let ::tavelin::export::Some(__val) = ignored.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            }
        })
    }
}
