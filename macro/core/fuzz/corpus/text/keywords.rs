pub(crate) enum Kw { Self_, Crate = crate::X as isize, Super = super::Y, Async, Dyn(dyn Trait), Union(union::X) }
