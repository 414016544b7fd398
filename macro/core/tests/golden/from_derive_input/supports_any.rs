#[tavelin(supports(struct_named, any))]
struct Opts;
