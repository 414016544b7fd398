#[derive(Default)]
struct Inner<T>(std::marker::PhantomData<T>);

impl<T> tavelin::FromDeriveInput for Inner<T> {
    fn from_derive_input(_: &syn::DeriveInput) -> tavelin::Result<Self> {
        Ok(Inner(std::marker::PhantomData))
    }
}

impl<T> Wrapper<T> {
    fn check(self) -> Self {
        self
    }
}
