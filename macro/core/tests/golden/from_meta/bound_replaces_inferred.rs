#[tavelin(bound = "")]
struct Tagged<T> {
    names: Names<T>,
}
