struct Opts {
    #[tavelin(skip)]
    ignored: bool,
}
