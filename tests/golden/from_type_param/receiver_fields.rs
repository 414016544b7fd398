impl Default for Opts {
    fn default() -> Self {
        unimplemented!("only compiled")
    }
}
