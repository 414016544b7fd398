#[tavelin(allow_unknown_fields)]
struct Opts {
    name: String,
}
