#[tavelin(forward_attrs(doc, rustfmt::skip))]
struct Docs {
    attrs: Vec<syn::Attribute>,
}
