#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<T: ::tavelin::FromMeta> ::tavelin::FromAttributes for Opts<T> {
    fn from_attributes(__di: &[::tavelin::export::syn::Attribute]) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut ident: (bool, ::tavelin::export::Option<Option<String>>) = (false, ::tavelin::export::None);
        let mut value: (bool, ::tavelin::export::Option<T>) = (false, ::tavelin::export::None);
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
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
                                                    "ident" => {
                                                        if ident.0 {
                                                            __errors.push(::tavelin::Error::duplicate_field("ident").with_span(&__inner));
                                                        } else {
                                                            ident = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("ident"))));
                                                        }
                                                    }
                                                    "value" => {
                                                        if value.0 {
                                                            __errors.push(::tavelin::Error::duplicate_field("value").with_span(&__inner));
                                                        } else {
                                                            value = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("value"))));
                                                        }
                                                    }
                                                    __other => {
                                                        __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["ident", "value"]).with_span(__inner));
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
                "doc" => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr)),
                _ => {}
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        __errors.finish()?;
        let __default: Self = ::tavelin::export::Default::default();
        ::tavelin::export::Ok(Opts {
            attrs: attrs.expect("Errors were already checked"),
            ident: if let ::tavelin::export::Some(__val) = ident.1 {
                __val
            } else {
                __default.ident
            },
            value: if let ::tavelin::export::Some(__val) = value.1 {
                __val
            } else {
                __default.value
            }
        })
    }
}
