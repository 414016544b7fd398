struct G<'a, 'b: 'a, T: Clone + ?Sized + 'a, const N: usize = 4, U = Vec<T>>
where
    T: for<'x> Fn(&'x str) -> Result<(), ()>,
    U: Iterator<Item = &'a T> + Send,
{
    t: &'a T,
    u: [U; N],
}
