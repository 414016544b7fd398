struct Opts<'a, T: Clone, U, V, const N: usize = 3>
where
    V: Copy,
{
    first: T,
    #[tavelin(skip)]
    second: U,
    third: &'a [V; N],
    fourth: <V as Iterator>::Item,
}
