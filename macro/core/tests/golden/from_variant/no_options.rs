#[tavelin(map = finish)]
struct Opts {
    ident: syn::Ident,
}
