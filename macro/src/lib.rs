//! The seven derives of tavelin. Each hands its input to the C++ engine
//! through the token bridge; no option logic lives in this crate.

use proc_macro::TokenStream;

mod bridge;

/// The derive of `tavelin::FromMeta`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromMeta, attributes(tavelin))]
pub fn derive_from_meta(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMeta, input)
}

/// Replaced by `FromMeta`; answers with one compile error.
#[proc_macro_derive(FromMetaItem, attributes(tavelin))]
pub fn derive_from_meta_item(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromMetaItem, input)
}

/// The derive of `tavelin::FromAttributes`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromAttributes, attributes(tavelin))]
pub fn derive_from_attributes(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromAttributes, input)
}

/// The derive of `tavelin::FromDeriveInput`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromDeriveInput, attributes(tavelin))]
pub fn derive_from_input(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromDeriveInput, input)
}

/// The derive of `tavelin::FromField`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromField, attributes(tavelin))]
pub fn derive_field(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromField, input)
}

/// The derive of `tavelin::FromTypeParam`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromTypeParam, attributes(tavelin))]
pub fn derive_type_param(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromTypeParam, input)
}

/// The derive of `tavelin::FromVariant`; its helper attribute is `tavelin`.
#[proc_macro_derive(FromVariant, attributes(tavelin))]
pub fn derive_variant(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromVariant, input)
}

#[cfg(test)]
mod tests {
    /// `(number, name)` of each row of the engine's table of derives.
    fn table_rows() -> Vec<(i32, String)> {
        include_str!("../core/include/tavelin_derives.def")
            .lines()
            .filter_map(|line| line.strip_prefix("TAVELIN_DERIVE("))
            .map(|row| {
                let cols: Vec<&str> = row
                    .trim_end_matches(')')
                    .split(',')
                    .map(str::trim)
                    .collect();
                assert_eq!(cols.len(), 3, "a row of three columns: {row}");
                (cols[0].parse().expect("a kind number"), cols[1].to_string())
            })
            .collect()
    }

    /// The text between `start` and the next `end` after it.
    fn between<'a>(text: &'a str, start: &str, end: &str) -> &'a str {
        let from = text.find(start).unwrap_or_else(|| panic!("no `{start}`")) + start.len();
        let len = text[from..]
            .find(end)
            .unwrap_or_else(|| panic!("no `{end}`"));
        &text[from..from + len]
    }

    /// The registrations, in order, each with the bridge kind it passes on.
    #[test]
    fn registrations_follow_the_engines_table() {
        let source = include_str!("lib.rs");
        let source = &source[..source.find("#[cfg(test)]").expect("this module")];
        let registered: Vec<(String, String)> = source
            .split("#[proc_macro_derive(")
            .skip(1)
            .map(|rest| {
                let name = rest[..rest.find(',').expect("attributes")].to_string();
                (name, between(rest, "bridge::Derive::", ",").to_string())
            })
            .collect();
        let table = table_rows();
        assert_eq!(registered.len(), table.len());
        for ((name, kind), (_, row)) in registered.iter().zip(&table) {
            assert_eq!(name, row);
            assert_eq!(kind, row, "the derive {name} runs the engine's {kind}");
        }
    }

    #[test]
    fn bridge_kinds_have_the_engines_numbers() {
        let body = between(include_str!("bridge.rs"), "pub enum Derive {", "}");
        let kinds: Vec<(i32, String)> = body
            .split(',')
            .map(str::trim)
            .filter(|v| !v.is_empty())
            .map(|v| {
                let (name, number) = v.split_once('=').expect("an explicit value");
                (
                    number.trim().parse().expect("a number"),
                    name.trim().to_string(),
                )
            })
            .collect();
        assert_eq!(kinds, table_rows());
    }
}
