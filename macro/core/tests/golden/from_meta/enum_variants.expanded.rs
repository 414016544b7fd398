#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Mode {
    fn from_list(__outer: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        match __outer.len() {
            0 => ::tavelin::export::Err(::tavelin::Error::too_few_items(1)),
            1 => {
                if let ::tavelin::export::NestedMeta::Meta(ref __nested) = __outer[0] {
                    match ::tavelin::util::path_to_string(__nested.path()).as_str() {
                        "fast" => ::tavelin::export::Ok(Mode::Fast),
                        "slow_and_steady" => ::tavelin::export::Ok(Mode::SlowAndSteady),
                        "by-name" => {
                            ::tavelin::export::Ok(Mode::Named(::tavelin::FromMeta::from_meta(__nested).map_err(|e| e.at("by-name"))?))
                        }
                        "limits" => {
                            if let ::tavelin::export::syn::Meta::List(ref __data) = *__nested {
                                let __items = ::tavelin::export::NestedMeta::parse_args(__data)?;
                                let __items = &__items;
                                let mut __errors = ::tavelin::Error::accumulator();
                                let mut min: (bool, ::tavelin::export::Option<u8>) = (false, ::tavelin::export::None);
                                let mut max: (bool, ::tavelin::export::Option<u8>) = (false, ::tavelin::export::None);
                                for __item in __items {
                                    match *__item {
                                        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                            let __name = ::tavelin::util::path_to_string(__inner.path());
                                            match __name.as_str() {
                                                "min" => {
                                                    if min.0 {
                                                        __errors.push(::tavelin::Error::duplicate_field("min").with_span(&__inner));
                                                    } else {
                                                        min = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("min"))));
                                                    }
                                                }
                                                "max" => {
                                                    if max.0 {
                                                        __errors.push(::tavelin::Error::duplicate_field("max").with_span(&__inner));
                                                    } else {
                                                        max = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("max"))));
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
                                if !min.0 {
                                    match < u8 as ::tavelin::FromMeta >::from_none() {
                                        ::tavelin::export::Some(__type_fallback) => {
                                            min.1 = ::tavelin::export::Some(__type_fallback);
                                        }
                                        ::tavelin::export::None => {
                                            __errors.push(::tavelin::Error::missing_field("min"))
                                        }
                                    }
                                }
                                __errors.finish().map_err(|e| e.at("limits"))?;
                                ::tavelin::export::Ok(Mode::Limits {
                                    min: min.1.expect("Uninitialized fields without defaults were already checked"),
                                    max: if let ::tavelin::export::Some(__val) = max.1 {
                                        __val
                                    } else {
                                        ::tavelin::export::Default::default()
                                    }
                                })
                            } else {
                                ::tavelin::export::Err(::tavelin::Error::unsupported_format("non-list"))
                            }
                        }
                        "unit" => {
                            if let ::tavelin::export::syn::Meta::List(ref __data) = *__nested {
                                let __items = ::tavelin::export::NestedMeta::parse_args(__data)?;
                                let __items = &__items;
                                let mut __errors = ::tavelin::Error::accumulator();
                                for __item in __items {
                                    match *__item {
                                        ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                            let __name = ::tavelin::util::path_to_string(__inner.path());
                                            match __name.as_str() {
                                                __other => {}
                                            }
                                        }
                                        ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                                            __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                                        }
                                    }
                                }
                                __errors.finish().map_err(|e| e.at("unit"))?;
                                ::tavelin::export::Ok(Mode::Unit {})
                            } else {
                                ::tavelin::export::Err(::tavelin::Error::unsupported_format("non-list"))
                            }
                        }
                        __other => ::tavelin::export::Err(::tavelin::Error::unknown_field_with_alts(__other, &["fast", "slow_and_steady", "by-name", "limits", "hidden", "unit"]).with_span(__nested))
                    }
                } else {
                    ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal"))
                }
            }
            _ => ::tavelin::export::Err(::tavelin::Error::too_many_items(1)),
        }
    }
    fn from_string(lit: &str) -> ::tavelin::Result<Self> {
        match lit {
            "fast" => ::tavelin::export::Ok(Mode::Fast),
            "slow_and_steady" => ::tavelin::export::Ok(Mode::SlowAndSteady),
            "by-name" => {
                match < String as ::tavelin::FromMeta >::from_none() {
                    ::tavelin::export::Some(__value) => ::tavelin::export::Ok(Mode::Named(__value)),
                    ::tavelin::export::None => ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal")),
                }
            }
            "limits" => ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal")),
            "unit" => ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal")),
            __other => ::tavelin::export::Err(::tavelin::Error::unknown_value(__other))
        }
    }
    fn from_word() -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Mode::Fast)
    }
}
