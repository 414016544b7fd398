#[automatically_derived]
#[allow(clippy::manual_unwrap_or_default)]
#[allow(clippy::needless_borrows_for_generic_args)]
impl ::tavelin::FromMeta for Level {
    fn from_list(__outer: &[::tavelin::export::NestedMeta]) -> ::tavelin::Result<Self> {
        match __outer.len() {
            0 => ::tavelin::export::Err(::tavelin::Error::too_few_items(1)),
            1 => {
                if let ::tavelin::export::NestedMeta::Meta(ref __nested) = __outer[0] {
                    match ::tavelin::util::path_to_string(__nested.path()).as_str() {
                        "VERY_LOUD" => ::tavelin::export::Ok(Level::VeryLoud),
                        __other => ::tavelin::export::Err(::tavelin::Error::unknown_field_with_alts(__other, &["QUIET", "VERY_LOUD"]).with_span(__nested))
                    }
                } else {
                    ::tavelin::export::Err(::tavelin::Error::unsupported_format("literal"))
                }
            }
            _ => ::tavelin::export::Err(::tavelin::Error::too_many_items(1)),
        }
    }
    fn from_string(lit: &str) -> ::tavelin::Result<Self> {
        match lit {
            "VERY_LOUD" => ::tavelin::export::Ok(Level::VeryLoud),
            __other => ::tavelin::export::Err(::tavelin::Error::unknown_value(__other))
        }
    }
    fn from_word() -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(Level::Quiet)
    }
}
