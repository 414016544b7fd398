use tavelin::{FromAttributes, FromDeriveInput, FromField};

#[derive(FromDeriveInput)]
enum NotAStruct {
    A,
    B(u8),
}

#[derive(FromDeriveInput)]
#[tavelin(supports(struct_named, enum_tuples))]
struct BadShapes {
    ident: syn::Ident,
}

#[derive(FromAttributes)]
struct ReadsNothing {
    name: String,
}

#[derive(FromField)]
struct Positional(String);

fn main() {}
