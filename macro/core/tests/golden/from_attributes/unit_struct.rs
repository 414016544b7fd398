#[tavelin(attributes(demo))]
struct Opts;
