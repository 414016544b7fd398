#[derive(FromMeta)]
#[tavelin(rename_all = "kebab-case")]
enum Mode {
    #[tavelin(word)]
    Fast,
    SlowAndSteady { factor: u32 },
    Custom(String),
    #[tavelin(skip)]
    Hidden,
}
