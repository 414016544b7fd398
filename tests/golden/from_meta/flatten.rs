struct Extra;

impl tavelin::FromMeta for Extra {
    fn from_list(_: &[tavelin::ast::NestedMeta]) -> tavelin::Result<Self> {
        Ok(Extra)
    }
}
