// Helper items that golden declarations name, for every case. Items that one
// case alone needs (its own field types, methods on its receiver) are in
// tests/golden/<derive>/<case>.rs, appended to that case's module. Nothing
// here runs: the cases are only compiled.

pub fn parse_path(meta: &syn::Meta) -> tavelin::Result<syn::Path> {
    tavelin::FromMeta::from_meta(meta)
}

pub fn trim(text: String) -> String {
    text.trim().to_owned()
}

pub fn check(text: String) -> tavelin::Result<String> {
    Ok(text)
}

pub fn default_level() -> u8 {
    3
}

pub fn defaults() -> Vec<String> {
    vec!["all".to_owned()]
}

pub fn fallback_name() -> String {
    "unnamed".to_owned()
}
