// Helper attributes are accepted, and tokens of every kind (raw identifiers,
// lifetimes, literals, the invisible groups around macro fragments) cross the
// bridge: the answer is still exactly the one error.
macro_rules! declare {
    ($ty:ty, $len:expr) => {
        /// Doc comments arrive as attributes.
        #[derive(tavelin::FromMetaItem)]
        #[tavelin(rename_all = "snake_case", default)]
        enum Choice<'a, T: Clone = u8>
        where
            T: 'a,
        {
            #[tavelin(word)]
            First(&'a T),
            Second {
                #[tavelin(rename = "r#match", map = "Vec::from")]
                r#match: [$ty; $len],
                bytes: [u8; b"\xff"[0] as usize - 0x_ff + 'c' as usize - 99],
                #[tavelin(rename = "grüße")]
                größe: f32,
            },
        }
    };
}

declare!(Option<u8>, 1 + 1);

fn main() {}
