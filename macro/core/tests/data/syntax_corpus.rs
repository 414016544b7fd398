// Declarations as crates write them, each followed by a line `// ----`.
// Every one must parse and print back to the same tokens.

/// A generic configuration record.
#[derive(Debug, Clone, PartialEq, Eq, Hash, Default)]
#[serde(rename_all = "camelCase", deny_unknown_fields)]
pub struct Config<'a, T: ?Sized + 'a, S = std::collections::hash_map::RandomState>
where
    T: std::fmt::Debug + Send + Sync + 'static,
    S: std::hash::BuildHasher + Default,
{
    /// The name.
    #[serde(default, skip_serializing_if = "Option::is_none")]
    pub name: Option<std::borrow::Cow<'a, str>>,
    pub(crate) values: std::collections::HashMap<String, Vec<Box<T>>, S>,
    pub(super) callback: Option<Box<dyn Fn(&T) -> Result<(), Box<dyn std::error::Error + Send + Sync>> + 'a>>,
    pub(in crate::config) marker: std::marker::PhantomData<fn(&'a ()) -> &'a T>,
    r#type: r#u8,
}
// ----
#[repr(C, align(8))]
pub struct Buffer<const N: usize = 4096, const ALIGNED: bool = { cfg!(target_arch = "x86_64") }>(
    pub [u8; N],
    [u16; N * 2 + 1],
    #[doc(hidden)] pub(crate) [[u32; 4]; { N / 4 }],
);
// ----
#[derive(Copy, Clone)]
#[repr(u8)]
pub enum Opcode {
    Nop = 0x00,
    Load = 1 << 1,
    Store = Self::Load as u8 + 1,
    Jump = (3 * 4) | 0b1,
    #[cfg(feature = "extended")]
    Extended = u8::MAX - 1,
    Last = !0 & 0xff,
    Neg = -1i8 as u8,
    Const = { const X: u8 = 7; X },
    Char = b'a',
    Tuple = (1, 2).0,
}
// ----
pub enum Event<'a, E: Into<Box<dyn std::error::Error>> = std::io::Error> {
    Start { at: std::time::Instant, #[serde(with = "humantime")] label: &'a str },
    Progress(u64, u64),
    Failed(#[source] E),
    #[deprecated(since = "1.0", note = "use `Start`")]
    Legacy,
    Nested(Vec<Vec<Vec<Option<Result<(u8, u16), ()>>>>>),
}
// ----
union Bits<T: Copy> where T: 'static {
    as_int: u64,
    as_float: f64,
    raw: std::mem::ManuallyDrop<T>,
}
// ----
pub struct Handlers<F>
where
    F: for<'a, 'b> Fn(&'a mut Vec<u8>, &'b str) -> Option<&'a [u8]>,
    for<'x> &'x F: IntoIterator<Item = &'x u8>,
    <F as FnOnce<(u8,)>>::Output: Clone,
    F::Error: Into<anyhow::Error>,
{
    handler: F,
    table: &'static [(&'static str, fn(i32, ...) -> i32)],
    ext: unsafe extern "C" fn(*const std::ffi::c_char, *mut u8, usize) -> std::ffi::c_int,
    safe_ext: extern "system" fn(),
    hrtb: for<'a> fn(&'a str) -> &'a str,
    ptr: *const *mut [u8],
    never: fn() -> !,
    unit: (),
    one: (u8,),
    paren: (u8),
    infer_like: std::marker::PhantomData<(u8, _)>,
}
// ----
#[doc = concat!("Generated ", stringify!(Thing))]
#[cfg_attr(all(feature = "serde", not(test)), derive(serde::Serialize), serde(transparent))]
#[my_attr(a b c @ # $ ; => [nested {deep (tokens)}] 'x' 1.5e3 "s")]
#[path::to::attr = "value"]
#[rustfmt::skip]
#[allow(clippy::all, unused_qualifications)]
struct Thing;
// ----
pub struct Macros {
    a: vec_type!(u8),
    b: some::path::ty![u8; 4],
    c: inner! { struct X; },
    d: Option<generic_ty!(T, U)>,
}
// ----
pub struct Assoc<I: Iterator<Item = u8>, J: IntoIterator<Item: Clone + Send, IntoIter: ExactSizeIterator>>
where
    I: Iterator<Item = <J as IntoIterator>::Item> + DoubleEndedIterator,
    J::IntoIter: Sized,
    Self: Sized,
{
    i: I,
    j: <J as IntoIterator>::IntoIter,
    k: <<J as IntoIterator>::IntoIter as Iterator>::Item,
    l: Vec<<I as Iterator>::Item>,
}
// ----
pub struct Lifetimes<'a, 'b: 'a, 'c: 'a + 'b>(&'a str, &'b mut &'c [u8], std::marker::PhantomData<&'c ()>)
where
    'c: 'static;
// ----
pub struct Impls {
    a: Box<dyn std::any::Any + Send + Sync + 'static>,
    b: Box<dyn Iterator<Item = (u8, u8)> + '_>,
    c: &'static (dyn Fn() + Sync),
    d: Box<dyn for<'a> FnMut(&'a u8) -> bool>,
    e: std::pin::Pin<Box<dyn std::future::Future<Output = std::io::Result<()>> + Send>>,
}
// ----
#[derive(Default)]
pub struct Unit;
// ----
pub(crate) struct Empty {}
// ----
pub struct EmptyTuple();
// ----
enum Never {}
// ----
pub struct GenericDefaults<T = Vec<Vec<u8>>, U = [Option<T>; 2], const N: usize = 3, const M: i32 = -5>(T, U);
// ----
struct Raw<r#T> {
    r#struct: r#T,
    r#match: Option<r#T>,
    r#async: u8,
}
// ----
pub struct Qualified {
    a: <Vec<u8> as IntoIterator>::IntoIter,
    b: <[u8] as ToOwned>::Owned,
    c: <u8>::Output,
    d: ::core::option::Option<::std::string::String>,
    e: crate::a::B,
    f: self::C,
    g: super::super::D,
    h: Self,
}
// ----
pub struct ConstExprs<const N: usize> {
    a: [u8; N],
    b: [u8; { N + 1 }],
    c: [u8; std::mem::size_of::<u64>()],
    d: Array<u8, { N * 2 }>,
    e: Array<u8, 4>,
    f: Bool<true>,
    g: [u8; if N > 1 { 2 } else { 3 }],
    h: [u8; match N { 0 => 1, _ => N }],
    i: [u8; { let x = N; x }],
    j: [u8; <Self as Trait>::LEN],
    k: [u8; N as usize * (2 + 3)],
}
// ----
#[non_exhaustive]
pub enum Discriminants {
    A = 1,
    B = A as isize + 1,
    C = { 2 + 3 },
    D = std::u8::MAX as isize,
    E = i32::from_be_bytes([0, 0, 0, 1]) as isize,
    F = if cfg!(windows) { 1 } else { 2 },
    G = [1, 2, 3][0],
    H = (|| 5)(),
    I = Self::A as isize * 10,
}
// ----
pub struct Bounds<A: ?Sized, B: 'static + Clone + ?Sized, C: (Clone) + Send, D: for<'x> Fn(&'x u8), E: ~const Drop>;
// ----
pub struct Precise<'a, T> {
    f: fn() -> (),
    p: std::marker::PhantomData<&'a T>,
}
// ----
pub struct Nested<T>(Option<Option<Option<Option<Option<Option<Option<Option<T>>>>>>>>);
// ----
// A visibility before a variant is rustc's error to report, not the parser's.
enum Visible {
    pub A,
    pub(crate) B(u8),
    #[doc = "c"]
    pub(in crate::m) C { a: u8 },
}
