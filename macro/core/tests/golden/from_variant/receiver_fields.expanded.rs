#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromVariant for Opts {
    fn from_variant(__variant: &::tavelin::export::syn::Variant) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut skip: (bool, ::tavelin::export::Option<bool>) = (false, ::tavelin::export::None);
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        for __attr in &__variant.attrs {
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
                                                    "skip" => {
                                                        if skip.0 {
                                                            __errors.push(::tavelin::Error::duplicate_field("skip").with_span(&__inner));
                                                        } else {
                                                            skip = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("skip"))));
                                                        }
                                                    }
                                                    __other => {
                                                        __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["skip"]).with_span(__inner));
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
        __errors.handle(::tavelin::util::ShapeSet::new(::tavelin::export::vec![::tavelin::util::Shape::Newtype, ::tavelin::util::Shape::Unit]).check(&__variant.fields));
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            ident: ::tavelin::export::Clone::clone(&__variant.ident),
            discriminant: __variant.discriminant.as_ref().map(|(_, expr)| ::tavelin::export::Clone::clone(expr)),
            attrs: attrs.expect("Errors were already checked"),
            fields: ::tavelin::ast::Fields::try_from(&__variant.fields)? ,
            skip: if let ::tavelin::export::Some(__val) = skip.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            }
        })
    }
}
