#[tavelin(attributes(demo), forward_attrs(doc), supports(unit, newtype))]
struct Opts {
    fields: tavelin::ast::Fields<syn::Field>,
    discriminant: Option<syn::Expr>,
    ident: syn::Ident,
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    skip: bool,
}
