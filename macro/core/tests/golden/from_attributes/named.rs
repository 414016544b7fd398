#[tavelin(attributes(demo), forward_attrs(doc), from_ident)]
struct Opts<T> {
    attrs: Vec<syn::Attribute>,
    ident: Option<String>,
    value: T,
}
