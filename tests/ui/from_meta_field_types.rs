use tavelin::FromMeta;

struct NotConvertible;

#[derive(FromMeta)]
struct Options {
    value: NotConvertible,
    #[tavelin(default)]
    other: NotConvertible,
}

fn main() {}
