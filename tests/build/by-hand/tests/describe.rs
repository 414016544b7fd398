use by_hand::Describe;

#[derive(Describe)]
#[describe(name = "point", tag(key = "unit", value = "mm"))]
#[allow(dead_code)]
struct Point {
    x: i32,
    #[describe(rename = "why")]
    y: i32,
    #[describe(skip)]
    cache: u8,
}

#[derive(Describe)]
#[describe(uppercase)]
#[allow(dead_code)]
struct Plain {
    a: u8,
}

#[test]
fn options_reach_the_expansion() {
    assert_eq!(
        Point::describe(),
        ("point", &["x", "why"][..], Some(("unit", "mm")))
    );
    assert_eq!(Plain::describe(), ("PLAIN", &["a"][..], None));
}
