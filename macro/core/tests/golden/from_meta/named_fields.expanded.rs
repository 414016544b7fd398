#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Opts {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        let mut quiet: (bool, ::tavelin::export::Option<bool>) = (false, ::tavelin::export::None);
        let mut level: (bool, ::tavelin::export::Option<u8>) = (false, ::tavelin::export::None);
        let mut target: (bool, ::tavelin::export::Option<syn::Path>) = (false, ::tavelin::export::None);
        let mut items: Vec<String>= ::tavelin::export::Default::default();
        let mut extra: Vec<String>= ::tavelin::export::Default::default();
        let cache: (bool, ::tavelin::export::Option<Option<String>>) = (false, ::tavelin::export::None);
        let mut label: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        let mut checked: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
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
                        "quiet" => {
                            if quiet.0 {
                                __errors.push(::tavelin::Error::duplicate_field("quiet").with_span(&__inner));
                            } else {
                                quiet = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("quiet"))));
                            }
                        }
                        "logLevel" => {
                            if level.0 {
                                __errors.push(::tavelin::Error::duplicate_field("logLevel").with_span(&__inner));
                            } else {
                                level = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("logLevel"))));
                            }
                        }
                        "target" => {
                            if target.0 {
                                __errors.push(::tavelin::Error::duplicate_field("target").with_span(&__inner));
                            } else {
                                target = (true, __errors.handle(parse_path(__inner).map_err(|e| e.with_span(&__inner).at("target"))));
                            }
                        }
                        "item" => {
                            let __len = items.len();
                            if let ::tavelin::export::Some(__val) = __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at(&::tavelin::export::format!("{}[{}]", "item", __len)))) {
                                items.push(__val)
                            }
                        }
                        "extra" => {
                            let __len = extra.len();
                            if let ::tavelin::export::Some(__val) = __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at(&::tavelin::export::format!("{}[{}]", "extra", __len)))) {
                                extra.push(__val)
                            }
                        }
                        "label" => {
                            if label.0 {
                                __errors.push(::tavelin::Error::duplicate_field("label").with_span(&__inner));
                            } else {
                                label = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map(trim).map_err(|e| e.with_span(&__inner).at("label"))));
                            }
                        }
                        "checked" => {
                            if checked.0 {
                                __errors.push(::tavelin::Error::duplicate_field("checked").with_span(&__inner));
                            } else {
                                checked = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).and_then(self::check).map_err(|e| e.with_span(&__inner).at("checked"))));
                            }
                        }
                        __other => {
                            __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["name", "quiet", "logLevel", "target", "item", "extra", "label", "checked"]).with_span(__inner));
                        }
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
        if !target.0 {
            match < syn::Path as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    target.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("target"))
                }
            }
        }
        if !label.0 {
            match < String as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    label.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("label"))
                }
            }
        }
        if !checked.0 {
            match < String as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    checked.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("checked"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            name: name.1.expect("Uninitialized fields without defaults were already checked"),
            quiet: if let ::tavelin::export::Some(__val) = quiet.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            },
            level: if let ::tavelin::export::Some(__val) = level.1 {
                __val
            } else {
                default_level()
            },
            target: target.1.expect("Uninitialized fields without defaults were already checked"),
            items,
            extra: if extra.is_empty() {
                defaults()
            } else {
                extra
            },
            cache: if let ::tavelin::export::Some(__val) = cache.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            },
            label: label.1.expect("Uninitialized fields without defaults were already checked"),
            checked: checked.1.expect("Uninitialized fields without defaults were already checked")
        })
    }
}
