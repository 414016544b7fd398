#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<T: ::tavelin::FromMeta, U> ::tavelin::FromDeriveInput for Opts<T, U> {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut name: (bool, ::tavelin::export::Option<T>) = (false, ::tavelin::export::None);
        let mut extra: Vec<String>= ::tavelin::export::Default::default();
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        for __attr in &__di.attrs {
            match ::tavelin::util::path_to_string(__attr.path()).as_str() {
                "demo" | "a::b" => {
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
                                                    "extra" => {
                                                        let __len = extra.len();
                                                        if let ::tavelin::export::Some(__val) = __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at(&::tavelin::export::format!("{}[{}]", "extra", __len)))) {
                                                            extra.push(__val)
                                                        }
                                                    }
                                                    __other => {
                                                        __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["name", "extra"]).with_span(__inner));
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
                "doc" | "allow" => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr)),
                _ => {}
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        #[allow(unused_variables)]
        fn __validate_body(__body: &::tavelin::export::syn::Data) -> ::tavelin::Result<()> {
            {
                let struct_check = ::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Named]);
                let enum_check = ::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Newtype]);
                match *__body {
                    ::tavelin::export::syn::Data::Enum(ref data) => {
                        if enum_check.is_empty() {
                            return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected("enum", &::tavelin::export::format!("struct with {}", struct_check)));
                        }
                        let mut variant_errors = ::tavelin::Error::accumulator();
                        for variant in &data.variants {
                            variant_errors.handle(enum_check.check(variant));
                        }
                        variant_errors.finish()
                    }
                    ::tavelin::export::syn::Data::Struct(ref struct_data) => {
                        if struct_check.is_empty() {
                            return ::tavelin::export::Err(::tavelin::Error::unsupported_shape_with_expected("struct", &::tavelin::export::format!("enum with {}", enum_check)));
                        }
                        struct_check.check(struct_data)
                    }
                    ::tavelin::export::syn::Data::Union(ref __union) => ::tavelin::export::Err(::tavelin::Error::custom("Unions are not supported").with_span(&__union.union_token)),
                }
            }
        }
        __errors.handle(__validate_body(&__di.data));
        if !name.0 {
            match < T as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    name.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("name"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Opts {
            ident: ::tavelin::export::Clone::clone(&__di.ident),
            generics: ::tavelin::FromGenerics::from_generics(&__di.generics)? ,
            vis: ::tavelin::export::Clone::clone(&__di.vis),
            attrs: attrs.expect("Errors were already checked"),
            data: ::tavelin::ast::Data::try_from(&__di.data)? ,
            name: name.1.expect("Uninitialized fields without defaults were already checked"),
            extra
        })
    }
}
