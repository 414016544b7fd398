#[tavelin(attributes(demo), forward_attrs, supports(any), default, map = Wrapper::check)]
struct Wrapper<T>(Inner<T>);
