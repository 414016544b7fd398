#[tavelin(attributes(a, b::c))] struct Attrs(::tavelin::util::PathList);
