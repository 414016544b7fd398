#[tavelin(attributes(demo), forward_attrs, from_ident)]
struct Opts {
    vis: syn::Visibility,
    ty: syn::Type,
    ident: Option<syn::Ident>,
    attrs: Vec<syn::Attribute>,
    #[tavelin(default)]
    rename: Option<String>,
}
