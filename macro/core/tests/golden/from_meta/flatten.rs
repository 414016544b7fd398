struct Opts {
    name: String,
    #[tavelin(flatten)]
    rest: Extra,
    #[tavelin(skip)]
    cached: bool,
    #[tavelin(multiple)]
    tag: Vec<String>,
}
