#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromDeriveInput for Opts {
    fn from_derive_input(__di: &::tavelin::export::syn::DeriveInput) -> ::tavelin::Result<Self> {
        let mut __errors = ::tavelin::Error::accumulator();
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, None);
        use ::tavelin::ToTokens;
        for __attr in &__di.attrs {
            match ::tavelin::export::ToString::to_string(&__attr.path().clone().to_token_stream()).as_str() {
                "demo" => {
                    match ::tavelin::util::parse_attribute_to_meta_list(__attr) {
                        ::tavelin::export::Ok(__data) => {
                            match ::tavelin::export::NestedMeta::parse_args(&__data) {
                                ::tavelin::export::Ok(ref __items) => {
                                    if __items.is_empty() {
                                        continue;
                                    }
                                    for __item in __items {
                                        match *__item {
                                            ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                                                let __name = ::tavelin::util::path_to_string(__inner.path());
                                                match __name.as_str() {
                                                    "name" => {
                                                        if !name.0 {
                                                            name = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("name"))));
                                                        } else {
                                                            __errors.push(::tavelin::Error::duplicate_field("name").with_span(&__inner));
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
                                    __errors.push(__err.into());
                                }
                            }
                        }
                        ::tavelin::export::Err(__err) => {
                            __errors.push(__err);
                        }
                    }
                }
                _ => continue
            }
        }
        __errors.finish()?;
        let __default: Self = ::tavelin::export::From::from(__di.ident.clone());
        ::tavelin::export::Ok(Opts {
            ident: __di.ident.clone(),
            name: if let Some(__val) = name.1 {
                __val
            } else {
                __default.name
            }
        })
    }
}
