#[derive(tavelin::FromMetaItem)]
struct Options {
    name: String,
}

fn main() {}
