pub(crate) struct Wrapper(pub String, #[tavelin(skip)] u8);
