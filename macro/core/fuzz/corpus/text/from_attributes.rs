#[derive(FromAttributes)]
#[tavelin(attributes(cfg_x, other::path))]
struct FromAttrs { #[tavelin(default)] level: Option<u8>, flag: tavelin::util::Flag }
