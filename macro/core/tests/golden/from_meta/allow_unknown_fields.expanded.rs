#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Opts {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        "name" => {
                            if name.0 {
                                __errors.push(::tavelin::Error::duplicate_field("name").with_span(&__inner));
                            } else {
                                name = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("name"))));
                            }
                        }
                        __other => {}
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        if !name.0 {
            match < String as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    name.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("name"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            name: name.1.expect("Uninitialized fields without defaults were already checked")
        })
    }
}
