#[tavelin(allow_unknown_fields)]
enum Mode {
    #[tavelin(word)]
    Fast,
    SlowAndSteady,
    #[tavelin(rename = "by-name")]
    Named(String),
    Limits { min: u8, #[tavelin(default)] max: u8 },
    #[tavelin(skip)]
    Hidden(u8, u8),
    Unit {},
}
