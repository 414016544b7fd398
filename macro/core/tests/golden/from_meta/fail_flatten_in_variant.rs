enum Choice {
    One {
        name: String,
        #[tavelin(flatten)]
        first: First,
        #[tavelin(flatten)]
        second: Second,
    },
    Other {
        #[tavelin(flatten)]
        only: First,
    },
}
