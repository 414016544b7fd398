#[derive(Default)]
struct Inner<T>(std::marker::PhantomData<T>);

impl<T> tavelin::FromAttributes for Inner<T> {
    fn from_attributes(_: &[syn::Attribute]) -> tavelin::Result<Self> {
        Ok(Inner(std::marker::PhantomData))
    }
}

fn path<T>(wrapper: Wrapper<T>) -> Wrapper<T> {
    wrapper
}
