#[tavelin(attributes(demo), default)]
struct Opts {
    default: Option<syn::Type>,
    attrs: Vec<syn::Attribute>,
    bounds: Vec<syn::TypeParamBound>,
    ident: syn::Ident,
    #[tavelin(rename = "name")]
    renamed: String,
}
