enum Shape {
    Point,
    Pair(u8, u8),
}
