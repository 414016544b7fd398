#[tavelin($(rename_all = "kebab-case"))]
enum E {
    $() A = $(1),
    #[tavelin($(rename = "b"))]
    $(pub) B = $crate::N + 1,
    pub C { a: $(u8) },
    pub(crate) D($(Vec<u8>)),
    #[tavelin(r#default, r#rename = "e")]
    r#E,
}
