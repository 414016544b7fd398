// Declarations a macro writes. A visibility before a variant is rustc's own
// error (E0449), which the derive does not repeat; an option list that ends
// too soon is an error at its closing delimiter.
macro_rules! declare {
    ($v:vis, $name:ident) => {
        #[derive(tavelin::FromMeta)]
        enum $name {
            $v First,
            Second,
        }
    };
}

declare!(pub, Visible);

#[derive(tavelin::FromMeta)]
enum Written {
    pub First,
}

macro_rules! cut_short {
    ($name:ident) => {
        #[derive(tavelin::FromMeta)]
        #[tavelin(rename_all = )]
        struct $name {
            #[tavelin(rename = )]
            a: String,
        }
    };
}

cut_short!(Short);

fn main() {}
