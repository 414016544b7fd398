union Bits {
    a: u8,
}
