// `from_ident` starts the receiver from the field's name.
impl From<Option<syn::Ident>> for Opts {
    fn from(_: Option<syn::Ident>) -> Self {
        unimplemented!("only compiled")
    }
}
