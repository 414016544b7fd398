impl Opts {
    fn new() -> Self {
        unimplemented!("only compiled")
    }
}

// `from_ident` starts the receiver from the input's name.
impl From<syn::Ident> for Opts {
    fn from(ident: syn::Ident) -> Self {
        Opts { ident, name: String::new() }
    }
}
