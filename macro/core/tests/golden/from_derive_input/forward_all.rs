#[tavelin(forward_attrs, and_then = Opts::validate)]
struct Opts {
    attrs: Vec<syn::Attribute>,
}
