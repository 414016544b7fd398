impl<T: Default> Default for Opts<T> {
    fn default() -> Self {
        Opts { max_depth: T::default(), display_name: String::new() }
    }
}

impl<T> Opts<T> {
    fn finish(self) -> Self {
        self
    }
}
