#[tavelin(bound = "T: Default + Clone, U: 'static", default = "Self::new", rename_all = "SCREAMING_SNAKE_CASE")]
struct Bounded<T, U> { t: T, u: PhantomData<U> }
