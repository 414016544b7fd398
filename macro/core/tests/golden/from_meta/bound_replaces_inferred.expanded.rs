#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<T> ::tavelin::FromMeta for Tagged<T> {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut names: (bool, ::tavelin::export::Option<Names<T>>) = (false, ::tavelin::export::None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        "names" => {
                            if names.0 {
                                __errors.push(::tavelin::Error::duplicate_field("names").with_span(&__inner));
                            } else {
                                names = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("names"))));
                            }
                        }
                        __other => {
                            __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["names"]).with_span(__inner));
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        if !names.0 {
            match < Names<T> as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    names.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("names"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            names: names.1.expect("Uninitialized fields without defaults were already checked")
        })
    }
}
