#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromDeriveInput for Opts {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        for __attr in &__di.attrs {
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
                                                    "name" => {
                                                        if name.0 {
                                                            __errors.push(::tavelin::Error::duplicate_field("name").with_span(&__inner));
                                                        } else {
                                                            name = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("name"))));
                                                        }
                                                    }
                                                    __other => {
                                                        __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["name"]).with_span(__inner));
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
        let __default: Self = ::tavelin::export::From::from(::tavelin::export::Clone::clone(&__di.ident));
        ::tavelin::export::Ok(Opts {
            ident: ::tavelin::export::Clone::clone(&__di.ident),
            name: if let ::tavelin::export::Some(__val) = name.1 {
                __val
            } else {
                __default.name
            }
        })
    }
}
