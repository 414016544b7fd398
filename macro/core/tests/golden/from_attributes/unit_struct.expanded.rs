#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromAttributes for Opts {
    fn from_attributes(__di: &[::tavelin::export::syn::Attribute]) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        for __attr in __di {
            match ::tavelin::util::path_to_string(__attr.path()).as_str() {
                "demo" => {
                    match ::tavelin::util::parse_attribute_to_meta_list(__attr) {
                        ::tavelin::export::Ok(__data) => {
                            match ::tavelin::export::NestedMeta::parse_args(&__data) {
                                ::tavelin::export::Ok(ref __items) => {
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
                                }
                                ::tavelin::export::Err(__err) => {
                                    __errors.push(::tavelin::export::Into::into(__err));
                                }
                            }
                        }
                        ::tavelin::export::Err(__err) => {
                            __errors.push(__err);
                        }
                    }
                }
                _ => {}
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Opts {})
    }
}
