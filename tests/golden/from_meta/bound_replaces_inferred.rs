/// Names for any `T`: its conversion needs no bound on `T`.
pub struct Names<T>(Vec<String>, std::marker::PhantomData<T>);

impl<T> tavelin::FromMeta for Names<T> {
    fn from_string(value: &str) -> tavelin::Result<Self> {
        Ok(Names(vec![value.to_owned()], std::marker::PhantomData))
    }
}
