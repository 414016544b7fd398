#[tavelin($(rename_all = "snake_case"), $(default))]
#[tavelin(supports($(struct_named)), forward_attrs($(doc), $(a::b)), attributes($(demo)))]
#[$(derive)(Clone)]
$(pub(crate)) struct S<$('a), $('b): $('a), T: $(Clone) = $(Vec<u8>)> where $('a): $('b) {
    #[tavelin($(rename = "x"))]
    $() a: &$('a) (),
    #[tavelin($(rename) = "y", $(skip))]
    $(pub) b: Cow<$('a), str>,
    c: [u8; $(1 + 2)],
    d: [T; $(3)],
}
