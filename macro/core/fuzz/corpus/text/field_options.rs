#[derive(FromField)]
#[tavelin(attributes(builder), allow_unknown_fields)]
struct FieldOpts {
    ident: Option<syn::Ident>,
    ty: syn::Type,
    vis: syn::Visibility,
    #[tavelin(default = "default_name", map = "String::from")]
    name: String,
    #[tavelin(with = "parse_thing", and_then = "Self::check")]
    thing: Thing,
    #[tavelin(flatten)]
    rest: Rest,
}
