struct Inner;

impl tavelin::FromAttributes for Inner {
    fn from_attributes(_: &[syn::Attribute]) -> tavelin::Result<Self> {
        Ok(Inner)
    }
}
