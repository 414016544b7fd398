struct Opts {
    name: String,
}
