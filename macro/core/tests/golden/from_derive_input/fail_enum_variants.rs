enum Opts {
    A,
    B(u8),
}
