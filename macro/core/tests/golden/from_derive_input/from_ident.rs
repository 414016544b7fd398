#[tavelin(default = Opts::new, from_ident, attributes(demo))]
struct Opts {
    ident: syn::Ident,
    name: String,
}
