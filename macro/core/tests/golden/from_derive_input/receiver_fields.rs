#[tavelin(attributes(demo, a::b), forward_attrs(doc, allow), supports(struct_named, enum_newtype))]
pub struct Opts<T, U> {
    data: tavelin::ast::Data<(), U>,
    attrs: Vec<syn::Attribute>,
    vis: syn::Visibility,
    name: T,
    ident: syn::Ident,
    #[tavelin(multiple)]
    extra: Vec<String>,
    generics: syn::Generics,
}
