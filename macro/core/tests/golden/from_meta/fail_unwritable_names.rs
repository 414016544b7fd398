#[tavelin(rename_all = "kebab-case")]
enum Mode {
    FooBar,
    Nested {
        max_depth: u8,
        #[tavelin(rename = "plain")]
        kept: u8,
    },
    #[tavelin(rename = "spaced out")]
    Spaced {
        #[tavelin(rename = "two words")]
        words: u8,
    },
}
