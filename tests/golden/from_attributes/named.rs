// `from_ident` starts the receiver from its default.
impl<T> Default for Opts<T> {
    fn default() -> Self {
        unimplemented!("only compiled")
    }
}
