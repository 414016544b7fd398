#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromField for Opts {
    fn from_field(__field: &::tavelin::export::syn::Field) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut rename: (bool, ::tavelin::export::Option<Option<String>>) = (false, ::tavelin::export::None);
        let mut __fwd_attrs: ::tavelin::export::Vec<::tavelin::export::syn::Attribute> = ::tavelin::export::Vec::new();
        let mut attrs: ::tavelin::export::Option<_> = ::tavelin::export::None;
        for __attr in &__field.attrs {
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
                                                    "rename" => {
                                                        if rename.0 {
                                                            __errors.push(::tavelin::Error::duplicate_field("rename").with_span(&__inner));
                                                        } else {
                                                            rename = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("rename"))));
                                                        }
                                                    }
                                                    __other => {
                                                        __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["rename"]).with_span(__inner));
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
                _ => __fwd_attrs.push(::tavelin::export::Clone::clone(__attr))
            }
        }
        attrs = ::tavelin::export::Some(__fwd_attrs);
        __errors.finish()?;
        let __default: Self = ::tavelin::export::From::from(::tavelin::export::Clone::clone(&__field.ident));
        ::tavelin::export::Ok(Self {
            ident: ::tavelin::export::Clone::clone(&__field.ident),
            ty: ::tavelin::export::Clone::clone(&__field.ty),
            vis: ::tavelin::export::Clone::clone(&__field.vis),
            attrs: attrs.expect("Errors were already checked"),
            rename: if let ::tavelin::export::Some(__val) = rename.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            }
        })
    }
}
