#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Opts {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut name: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        let mut rest: (bool, ::tavelin::export::Option<Extra>) = (false, ::tavelin::export::None);
        let mut __flatten: ::tavelin::export::Vec<::tavelin::ast::NestedMeta> = ::tavelin::export::Vec::new();
        let cached: (bool, ::tavelin::export::Option<bool>) = (false, ::tavelin::export::None);
        let mut tag: Vec<String>= ::tavelin::export::Default::default();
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
                        "tag" => {
                            let __len = tag.len();
                            if let ::tavelin::export::Some(__val) = __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at(&::tavelin::export::format!("{}[{}]", "tag", __len)))) {
                                tag.push(__val)
                            }
                        }
                        __other => {
                            __flatten.push(::tavelin::ast::NestedMeta::Meta(::tavelin::export::Clone::clone(__inner)));
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        rest = (true, __errors.handle(::tavelin::FromMeta::from_list(&__flatten).map_err(|e| e.add_sibling_alts_for_unknown_field(&["name", "tag"]))));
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
        if !rest.0 {
            match < Extra as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    rest.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("rest"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            name: name.1.expect("Uninitialized fields without defaults were already checked"),
            rest: rest.1.expect("Uninitialized fields without defaults were already checked"),
            cached: if let ::tavelin::export::Some(__val) = cached.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            },
            tag
        })
    }
}
