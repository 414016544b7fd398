use describe::Describe;

#[derive(Describe)]
#[describe(summary = "a point in the plane", style(prefix = "> ", uppercase))]
pub struct Point {
    pub x: f64,
    pub y: f64,
}

#[derive(Describe)]
#[describe(summary = "one thing or none", method = about, indent = 2)]
pub enum Maybe<T> {
    Just(T),
    Nothing,
}

#[test]
fn describes_each_type() {
    assert_eq!(Point::describe(), "> POINT: A POINT IN THE PLANE");
    assert_eq!(Maybe::<u8>::about(), "  Maybe: one thing or none");
}
