struct L<'a, T> where for<'b> &'b T: IntoIterator, T: ?Sized + Trait<'a, Out = dyn for<'c> Fn(&'c u8) + 'a>, { r: &'a T, b: Box<dyn 'a + Send> }
