#[tavelin(attributes(demo), default, default)]
struct Opts {
    name: String,
}
