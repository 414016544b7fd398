#[tavelin(forward_attrs())]
struct Opts {
    #[tavelin(with = keep_docs)]
    attrs: Docs,
}
