use tavelin::FromMeta;

#[derive(FromMeta)]
struct Pair(String, String);

#[derive(FromMeta)]
enum Shape {
    Point,
    Pair(u8, u8),
}

fn main() {}
