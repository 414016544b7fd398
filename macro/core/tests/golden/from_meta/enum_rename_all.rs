#[tavelin(rename_all = "SCREAMING_SNAKE_CASE")]
enum Level {
    #[tavelin(skip, word)]
    Quiet,
    VeryLoud,
}
