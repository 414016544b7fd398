#[tavelin(attributes(demo), forward_attrs, default, map = path)]
struct Wrapper<T>(#[tavelin(skip)] Inner<T>);
