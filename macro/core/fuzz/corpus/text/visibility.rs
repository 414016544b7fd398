pub(in crate::a::b) struct V { pub(self) a: u8, pub(super) b: u8, pub(crate) c: u8, pub d: u8, e: u8 }
