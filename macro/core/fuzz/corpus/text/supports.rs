#[derive(FromDeriveInput)]
#[tavelin(supports(struct_named, struct_tuple, struct_newtype, struct_unit, enum_any, any))]
struct Shapes { data: tavelin::ast::Data<VOpts, FOpts>, generics: syn::Generics }
