#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<T> ::tavelin::FromMeta for Opts<T> where T: ::tavelin::FromMeta + Default {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut max_depth: (bool, ::tavelin::export::Option<T>) = (false, ::tavelin::export::None);
        let mut display_name: (bool, ::tavelin::export::Option<String>) = (false, ::tavelin::export::None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        "maxDepth" => {
                            if max_depth.0 {
                                __errors.push(::tavelin::Error::duplicate_field("maxDepth").with_span(&__inner));
                            } else {
                                max_depth = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("maxDepth"))));
                            }
                        }
                        "displayName" => {
                            if display_name.0 {
                                __errors.push(::tavelin::Error::duplicate_field("displayName").with_span(&__inner));
                            } else {
                                display_name = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("displayName"))));
                            }
                        }
                        __other => {
                            __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["maxDepth", "displayName"]).with_span(__inner));
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        __errors.finish()?;
        let __default: Self = ::tavelin::export::Default::default();
        ::tavelin::export::Ok(Self {
            max_depth: if let ::tavelin::export::Some(__val) = max_depth.1 {
                __val
            } else {
                __default.max_depth
            },
            display_name: if let ::tavelin::export::Some(__val) = display_name.1 {
                __val
            } else {
                fallback_name()
            }
        }).map(Self::finish)
    }
}
