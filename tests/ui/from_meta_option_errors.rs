use tavelin::FromMeta;

#[derive(FromMeta)]
#[tavelin(rename_all = "shouting", defualt)]
struct Options {
    name: String,
}

#[derive(FromMeta)]
struct Fields {
    #[tavelin(rename = "a", rename = "b", skip = "yes")]
    name: String,
    #[tavelin(flatten, multiple)]
    rest: Vec<String>,
}

fn main() {}
