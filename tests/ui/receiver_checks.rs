// Receivers that could never be filled as declared are refused at the place
// that makes them so.
use tavelin::{FromAttributes, FromMeta};

#[derive(Default, FromMeta)]
struct Extra {
    note: Option<String>,
}

// A second flattened field in a struct variant could never be set.
#[derive(FromMeta)]
enum TwoFlattens {
    One {
        name: String,
        #[tavelin(flatten)]
        first: Extra,
        #[tavelin(flatten)]
        second: Extra,
    },
    Other {
        #[tavelin(flatten)]
        only: Extra,
    },
}

// `max-depth = 1` and `two words = 1` are no meta items.
#[derive(FromMeta)]
#[tavelin(rename_all = "kebab-case")]
struct Kebab {
    max_depth: String,
    #[tavelin(rename = "two words")]
    spaced: String,
    #[tavelin(rename = "kept")]
    renamed: String,
    plain: String,
}

// Variants are reached through their string form, so their names may hold
// `-`; the fields of a struct variant may not.
#[derive(FromMeta)]
#[tavelin(rename_all = "kebab-case")]
enum Variants {
    FooBar,
    Nested { inner_name: String },
}

// Forwarding nothing collects nothing; forwarding into `attrs` is fine.
#[derive(FromAttributes)]
#[tavelin(forward_attrs())]
struct ForwardsNothing {
    attrs: Vec<syn::Attribute>,
}

#[derive(FromAttributes)]
#[tavelin(forward_attrs(doc))]
struct ForwardsDocs {
    attrs: Vec<syn::Attribute>,
}

fn main() {}
