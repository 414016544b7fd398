struct Opts {
    name: String,
    #[tavelin(default)]
    quiet: bool,
    #[tavelin(default = "default_level", rename = "logLevel")]
    level: u8,
    #[tavelin(with = parse_path)]
    target: syn::Path,
    #[tavelin(multiple, rename = "item")]
    items: Vec<String>,
    #[tavelin(multiple, default = "defaults")]
    extra: Vec<String>,
    #[tavelin(skip)]
    cache: Option<String>,
    #[tavelin(map = "trim")]
    label: String,
    #[tavelin(and_then = self::check)]
    checked: String,
}
