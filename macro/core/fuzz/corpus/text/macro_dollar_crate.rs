#[$crate::attr]
#[tavelin(default = $crate::make, bound = "T: Clone")]
pub(in $crate::inner) struct S<T: $crate::Tr> where T: $crate::Tr<X = $crate::X> {
    #[tavelin(with = $crate::parse)]
    a: $crate::Foo<T>,
    b: <T as $crate::Tr>::X,
    c: [u8; $crate::N],
}
