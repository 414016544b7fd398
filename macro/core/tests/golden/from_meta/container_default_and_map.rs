#[tavelin(default, map = Self::finish, rename_all = "camelCase", bound = "T: ::tavelin::FromMeta + Default")]
struct Opts<T> {
    max_depth: T,
    #[tavelin(default = fallback_name)]
    display_name: String,
}
