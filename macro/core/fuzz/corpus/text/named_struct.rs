#[derive(FromDeriveInput)]
#[tavelin(attributes(my_attr), forward_attrs(allow, doc, cfg))]
pub struct Options {
    ident: syn::Ident,
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    name: Option<String>,
    #[tavelin(rename = "type", multiple)]
    kinds: Vec<String>,
}
