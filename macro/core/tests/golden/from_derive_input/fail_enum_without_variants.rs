#[tavelin(attributes(demo))]
enum Opts {}
