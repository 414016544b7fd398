#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl<'a, T: Clone + ::tavelin::FromMeta, U, V: ::tavelin::FromMeta, const N: usize> ::tavelin::FromMeta for Opts<'a, T, U, V, N> where V: Copy, {
    fn from_list(__items: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        let mut first: (bool, ::tavelin::export::Option<T>) = (false, ::tavelin::export::None);
        let second: (bool, ::tavelin::export::Option<U>) = (false, ::tavelin::export::None);
        let mut third: (bool, ::tavelin::export::Option< &'a [V; N]>) = (false, ::tavelin::export::None);
        let mut fourth: (bool, ::tavelin::export::Option< <V as Iterator>::Item>) = (false, ::tavelin::export::None);
        let mut __errors = ::tavelin::Error::accumulator();
        for __item in __items {
            match *__item {
                ::tavelin::export::NestedMeta::Meta(ref __inner) => {
                    let __name = ::tavelin::util::path_to_string(__inner.path());
                    match __name.as_str() {
                        "first" => {
                            if first.0 {
                                __errors.push(::tavelin::Error::duplicate_field("first").with_span(&__inner));
                            } else {
                                first = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("first"))));
                            }
                        }
                        "third" => {
                            if third.0 {
                                __errors.push(::tavelin::Error::duplicate_field("third").with_span(&__inner));
                            } else {
                                third = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("third"))));
                            }
                        }
                        "fourth" => {
                            if fourth.0 {
                                __errors.push(::tavelin::Error::duplicate_field("fourth").with_span(&__inner));
                            } else {
                                fourth = (true, __errors.handle(::tavelin::FromMeta::from_meta(__inner).map_err(|e| e.with_span(&__inner).at("fourth"))));
                            }
                        }
                        __other => {
                            __errors.push(::tavelin::Error::unknown_field_with_alts(__other, &["first", "third", "fourth"]).with_span(__inner));
                        }
                    }
                }
                ::tavelin::export::NestedMeta::Lit(ref __inner) => {
                    __errors.push(::tavelin::Error::unsupported_format("literal").with_span(__inner));
                }
            }
        }
        if !first.0 {
            match < T as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    first.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("first"))
                }
            }
        }
        if !third.0 {
            match < &'a [V; N] as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    third.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("third"))
                }
            }
        }
        if !fourth.0 {
            match < <V as Iterator>::Item as ::tavelin::FromMeta >::from_none() {
                ::tavelin::export::Some(__type_fallback) => {
                    fourth.1 = ::tavelin::export::Some(__type_fallback);
                }
                ::tavelin::export::None => {
                    __errors.push(::tavelin::Error::missing_field("fourth"))
                }
            }
        }
        __errors.finish()?;
        ::tavelin::export::Ok(Self {
            first: first.1.expect("Uninitialized fields without defaults were already checked"),
            second: if let ::tavelin::export::Some(__val) = second.1 {
                __val
            } else {
                ::tavelin::export::Default::default()
            },
            third: third.1.expect("Uninitialized fields without defaults were already checked"),
            fourth: fourth.1.expect("Uninitialized fields without defaults were already checked")
        })
    }
}
