#[tavelin(attributes(demo))]
struct Opts(String, String);
