//! Collections, maps, pointers and kept errors.

use std::collections::{BTreeMap, BTreeSet, HashMap, HashSet};
use std::hash::{BuildHasher, Hash};
use std::rc::Rc;
use std::sync::Arc;

use quote::ToTokens;
use syn::{Expr, ExprPath, Ident, Lit, Meta};

use crate::ast::NestedMeta;
use crate::error::Accumulator;
use crate::util::path_to_string;
use crate::{Error, FromMeta, Result};

/// The field-path segment of the item at `index` of a list; joined to the
/// segment in front of it, it reads `items[2]`.
fn position(index: usize) -> String {
    format!("[{}]", index)
}

/// One item of a list as a `T`: a literal is a value, a bare word is the
/// value the word names (a path expression), a list or name-value item is
/// converted whole. Errors are placed at the item unless placed already.
fn from_item<T: FromMeta>(item: &NestedMeta) -> Result<T> {
    (match item {
        NestedMeta::Lit(lit) => T::from_value(lit),
        NestedMeta::Meta(Meta::Path(path)) => T::from_expr(&Expr::Path(ExprPath {
            attrs: Vec::new(),
            qself: None,
            path: path.clone(),
        })),
        NestedMeta::Meta(meta) => T::from_meta(meta),
    })
    .map_err(|e| e.with_span(item))
}

/// Converts every item, gathering the errors, each with its position.
fn each_item<T: FromMeta>(
    items: &[NestedMeta],
    errors: &mut Accumulator,
    mut keep: impl FnMut(usize, &NestedMeta, T, &mut Accumulator),
) {
    for (index, item) in items.iter().enumerate() {
        if let Some(value) = errors.handle(from_item(item).map_err(|e| e.at(position(index)))) {
            keep(index, item, value, errors);
        }
    }
}

/// The item as the user wrote it, for messages.
fn item_text(item: &NestedMeta) -> String {
    match item {
        NestedMeta::Meta(Meta::Path(path)) => path_to_string(path),
        _ => item.to_token_stream().to_string(),
    }
}

/// The items of a list, each converted as an element: literals
/// (`names("a", "b")`, `sizes(1, -2)`), bare words for elements that a word
/// names (`idents(a, b)` into `Vec<Ident>`, `paths(a::b, c)` into
/// `Vec<syn::Path>`), and list or name-value items converted whole (for
/// elements that are structs or lists themselves). The errors of all items
/// are given together, each with its position in the field path
/// (`items[1]`) and at its item.
///
/// ```
/// use tavelin::FromMeta;
///
/// let sizes = Vec::<i32>::from_meta(&syn::parse_quote!(sizes(1, -2, "3"))).unwrap();
/// assert_eq!(sizes, [1, -2, 3]);
///
/// let err = Vec::<u8>::from_meta(&syn::parse_quote!(sizes(1, 300, x))).unwrap_err();
/// assert_eq!(
///     err.at("sizes").flatten().to_string(),
///     "Multiple errors: (Value `300` out of range for `u8` at sizes[1], \
///      Unexpected type `path` at sizes[2])"
/// );
/// ```
impl<T: FromMeta> FromMeta for Vec<T> {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        let mut errors = Error::accumulator();
        let mut values = Vec::with_capacity(items.len());
        each_item(items, &mut errors, |_, _, value, _| values.push(value));
        errors.finish_with(values)
    }
}

fn duplicate_value(index: usize, item: &NestedMeta) -> Error {
    Error::custom(format!("Duplicate value `{}`", item_text(item)))
        .with_span(item)
        .at(position(index))
}

/// The items of a list as a set, read as [`Vec`] reads them; a value given
/// twice is "Duplicate value `{}`" at the repeat.
///
/// ```
/// use std::collections::BTreeSet;
/// use tavelin::FromMeta;
///
/// let set = BTreeSet::<String>::from_meta(&syn::parse_quote!(tags("a", "b"))).unwrap();
/// assert_eq!(set.len(), 2);
/// let err = BTreeSet::<String>::from_meta(&syn::parse_quote!(tags("a", "a"))).unwrap_err();
/// assert_eq!(err.to_string(), "Duplicate value `\"a\"` at [1]");
/// ```
impl<T: FromMeta + Hash + Eq, S: BuildHasher + Default> FromMeta for HashSet<T, S> {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        let mut errors = Error::accumulator();
        let mut set = HashSet::with_capacity_and_hasher(items.len(), S::default());
        each_item(items, &mut errors, |index, item, value, errors| {
            if !set.insert(value) {
                errors.push(duplicate_value(index, item));
            }
        });
        errors.finish_with(set)
    }
}

/// As [`HashSet`], ordered.
impl<T: FromMeta + Ord> FromMeta for BTreeSet<T> {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        let mut errors = Error::accumulator();
        let mut set = BTreeSet::new();
        each_item(items, &mut errors, |index, item, value, errors| {
            if !set.insert(value) {
                errors.push(duplicate_value(index, item));
            }
        });
        errors.finish_with(set)
    }
}

mod key {
    use super::*;

    /// What a map item's name can be read as.
    pub trait MapKey: Sized {
        /// The key that `path` names.
        fn from_path(path: &syn::Path) -> Result<Self>;
    }
}
use key::MapKey;

/// The text of the name: `a`, `a::b`.
impl MapKey for String {
    fn from_path(path: &syn::Path) -> Result<Self> {
        Ok(path_to_string(path))
    }
}

/// A name of one identifier; a longer path is refused at the path.
impl MapKey for Ident {
    fn from_path(path: &syn::Path) -> Result<Self> {
        path.get_ident()
            .cloned()
            .ok_or_else(|| Error::unexpected_type("path").with_span(path))
    }
}

/// The name as a path.
impl MapKey for syn::Path {
    fn from_path(path: &syn::Path) -> Result<Self> {
        Ok(path.clone())
    }
}

/// The two operations the walk over a map's items needs.
trait Entries<K, V> {
    fn has(&self, key: &K) -> bool;
    fn put(&mut self, key: K, value: V);
}

impl<K: Hash + Eq, V, S: BuildHasher> Entries<K, V> for HashMap<K, V, S> {
    fn has(&self, key: &K) -> bool {
        self.contains_key(key)
    }

    fn put(&mut self, key: K, value: V) {
        self.insert(key, value);
    }
}

impl<K: Ord, V> Entries<K, V> for BTreeMap<K, V> {
    fn has(&self, key: &K) -> bool {
        self.contains_key(key)
    }

    fn put(&mut self, key: K, value: V) {
        self.insert(key, value);
    }
}

/// Walks the items of a map: the key from each item's name, a repeated key
/// "Duplicate field `{}`" at the repeat (whose value is not read, and also
/// when the first value was refused), the value
/// from the whole item with the key's text in the field path, and a literal
/// item refused as "Unexpected meta-item format `literal`".
fn fill<K, V, M, F>(items: &[NestedMeta], mut map: M, mut failed: F) -> Result<M>
where
    K: MapKey,
    V: FromMeta,
    M: Entries<K, V>,
    F: Entries<K, ()>,
{
    let mut errors = Error::accumulator();
    for (index, item) in items.iter().enumerate() {
        let meta = match item {
            NestedMeta::Meta(meta) => meta,
            NestedMeta::Lit(lit) => {
                errors.push(
                    Error::unsupported_format("literal")
                        .with_span(lit)
                        .at(position(index)),
                );
                continue;
            }
        };
        let key = K::from_path(meta.path()).map_err(|e| e.at(position(index)));
        let Some(key) = errors.handle(key) else {
            continue;
        };
        let name = path_to_string(meta.path());
        if map.has(&key) || failed.has(&key) {
            errors.push(Error::duplicate_field(&name).with_span(meta));
        } else {
            match errors.handle(V::from_meta(meta).map_err(|e| e.at(&name))) {
                Some(value) => map.put(key, value),
                // Met all the same: a repeat is still a duplicate.
                None => failed.put(key, ()),
            }
        }
    }
    errors.finish_with(map)
}

/// The items of a list as a map from each item's name to its value:
/// `renames(a = "x", b = "y")`, `limits(low = 1, high = 9)`, or nested items
/// `fields(a(skip), b(rename = "c"))` for values that read lists. Keys are
/// `String`, `Ident` (one identifier; a longer path is "Unexpected type
/// `path`") or `syn::Path` (in a `HashMap`, with the syntax library's
/// `extra-traits`, which hash paths). The errors of all items are given
/// together; a value's error has its key in the field path (`limits/low`).
///
/// ```
/// use std::collections::HashMap;
/// use tavelin::FromMeta;
///
/// let meta: syn::Meta = syn::parse_quote!(limits(low = 1, high = 9));
/// let limits: HashMap<String, u8> = FromMeta::from_meta(&meta).unwrap();
/// assert_eq!(limits["high"], 9);
///
/// let meta: syn::Meta = syn::parse_quote!(limits(low = 1, low = 2, high = "x"));
/// let err = HashMap::<syn::Ident, u8>::from_meta(&meta).unwrap_err();
/// assert_eq!(
///     err.at("limits").flatten().to_string(),
///     "Multiple errors: (Duplicate field `low` at limits, \
///      Unknown literal value `x` at limits/high)"
/// );
/// ```
impl<K, V, S> FromMeta for HashMap<K, V, S>
where
    K: MapKey + Hash + Eq,
    V: FromMeta,
    S: BuildHasher + Default,
{
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        fill(
            items,
            HashMap::with_capacity_and_hasher(items.len(), S::default()),
            HashMap::<K, (), S>::default(),
        )
    }
}

/// As [`HashMap`], ordered, with `String` or `Ident` keys.
impl<K: MapKey + Ord, V: FromMeta> FromMeta for BTreeMap<K, V> {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        fill(items, BTreeMap::new(), BTreeMap::new())
    }
}

macro_rules! pointers {
    ($($(#[$doc:meta])* $ptr:ident,)*) => {$(
        $(#[$doc])*
        impl<T: FromMeta> FromMeta for $ptr<T> {
            fn from_meta(item: &Meta) -> Result<Self> {
                T::from_meta(item).map($ptr::new)
            }

            fn from_none() -> Option<Self> {
                T::from_none().map($ptr::new)
            }

            fn from_word() -> Result<Self> {
                T::from_word().map($ptr::new)
            }

            fn from_list(items: &[NestedMeta]) -> Result<Self> {
                T::from_list(items).map($ptr::new)
            }

            fn from_expr(expr: &Expr) -> Result<Self> {
                T::from_expr(expr).map($ptr::new)
            }

            fn from_value(value: &Lit) -> Result<Self> {
                T::from_value(value).map($ptr::new)
            }

            fn from_char(value: char) -> Result<Self> {
                T::from_char(value).map($ptr::new)
            }

            fn from_string(value: &str) -> Result<Self> {
                T::from_string(value).map($ptr::new)
            }

            fn from_bool(value: bool) -> Result<Self> {
                T::from_bool(value).map($ptr::new)
            }
        }
    )*};
}

pointers! {
    /// What `T` reads, in a box; every form is `T`'s.
    ///
    /// ```
    /// use std::rc::Rc;
    /// use tavelin::FromMeta;
    ///
    /// let depth = Box::<u8>::from_meta(&syn::parse_quote!(depth = 3)).unwrap();
    /// assert_eq!(*depth, 3);
    /// let names = Rc::<Vec<String>>::from_meta(&syn::parse_quote!(names("a"))).unwrap();
    /// assert_eq!(names.len(), 1);
    /// assert_eq!(Box::<Option<u8>>::from_none(), Some(Box::new(None)));
    /// ```
    Box,
    /// What `T` reads, shared; every form is `T`'s.
    Rc,
    /// What `T` reads, shared across threads; every form is `T`'s.
    Arc,
}

/// What `T` reads, with its error kept as a value rather than reported, so
/// that the receiver decides what to do with it (report it with others, or
/// fall back). The conversion itself never fails. The kept error has its
/// span; the field's name, which the caller adds to errors it is returned,
/// is not in its path.
///
/// ```
/// use tavelin::{Error, FromMeta};
///
/// let kept = Result::<u8, Error>::from_meta(&syn::parse_quote!(depth = "deep")).unwrap();
/// assert_eq!(kept.unwrap_err().to_string(), "Unknown literal value `deep`");
/// ```
impl<T: FromMeta> FromMeta for std::result::Result<T, Error> {
    fn from_meta(item: &Meta) -> Result<Self> {
        Ok(T::from_meta(item))
    }

    fn from_none() -> Option<Self> {
        T::from_none().map(Ok)
    }

    fn from_word() -> Result<Self> {
        Ok(T::from_word())
    }

    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        Ok(T::from_list(items))
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        Ok(T::from_expr(expr))
    }

    fn from_value(value: &Lit) -> Result<Self> {
        Ok(T::from_value(value))
    }

    fn from_char(value: char) -> Result<Self> {
        Ok(T::from_char(value))
    }

    fn from_string(value: &str) -> Result<Self> {
        Ok(T::from_string(value))
    }

    fn from_bool(value: bool) -> Result<Self> {
        Ok(T::from_bool(value))
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::from_meta::cases::{check, debug, err, errs, ok, tokens};

    fn sorted<I: IntoIterator<Item = String>>(items: I) -> String {
        let mut items: Vec<String> = items.into_iter().collect();
        items.sort();
        format!("[{}]", items.join(", "))
    }

    #[test]
    fn vectors() {
        check::<Vec<i32>>(
            debug,
            &[
                ("v()", ok("[]")),
                ("v(1, -2, \"3\",)", ok("[1, -2, 3]")),
                ("v[1]", ok("[1]")),
                ("v{1}", ok("[1]")),
                // The name of a name-value item is not part of the element.
                ("v(a = 1)", ok("[1]")),
                ("v", err("Unexpected meta-item format `word`", "v")),
                ("v = 1", err("Unexpected type `int`", "1")),
                ("v(1 2)", err("expected `,`", "2")),
                ("v(-a)", err("expected identifier or literal", "-")),
            ],
        );
        check::<Vec<u8>>(
            debug,
            &[
                (
                    "v(1, 300, x, \"y\", 2, -1)",
                    errs(&[
                        ("Value `300` out of range for `u8` at [1]", "300"),
                        ("Unexpected type `path` at [2]", "x"),
                        ("Unknown literal value `y` at [3]", "\"y\""),
                        ("Value `-1` out of range for `u8` at [5]", "-1"),
                    ]),
                ),
                (
                    "v(a(1))",
                    err("Unexpected meta-item format `list` at [0]", "a(1)"),
                ),
            ],
        );
        check::<Vec<String>>(
            debug,
            &[
                ("v(\"a\", r\"b\")", ok("[\"a\", \"b\"]")),
                ("v(a)", err("Unexpected type `path` at [0]", "a")),
            ],
        );
        check::<Vec<Ident>>(
            |v| sorted(v.iter().map(tokens)),
            &[
                ("v(a, r#type, \"b\")", ok("[a, b, r#type]")),
                ("v(a::b, c)", err("Unexpected type `path` at [0]", "a::b")),
            ],
        );
        check::<Vec<syn::Path>>(
            |v| format!("{:?}", v.iter().map(tokens).collect::<Vec<_>>()),
            &[
                (
                    "v(a::b, ::c, \"d<e>\")",
                    ok("[\"a :: b\", \":: c\", \"d < e >\"]"),
                ),
                ("v(1)", err("Unexpected type `int` at [0]", "1")),
            ],
        );
        check::<Vec<Vec<u8>>>(
            debug,
            &[
                ("v(a(1, 2), b(3))", ok("[[1, 2], [3]]")),
                (
                    "v(a(1), b(0, 300))",
                    err("Value `300` out of range for `u8` at [1][1]", "300"),
                ),
            ],
        );
    }

    /// Items as a `macro_rules!` expansion hands them over: each `$x:expr`
    /// or `$x:ident` fragment in an invisible group.
    #[test]
    fn items_in_invisible_groups() {
        use proc_macro2::{Delimiter, Group};
        use quote::quote;

        let minus_one = Group::new(Delimiter::None, quote!(-1));
        let two = Group::new(Delimiter::None, quote!(2));
        let x = Group::new(Delimiter::None, quote!(x));
        let meta: Meta = syn::parse2(quote!(v(#minus_one, #two))).unwrap();
        assert_eq!(Vec::<i32>::from_meta(&meta).unwrap(), [-1, 2]);
        let err = Vec::<u32>::from_meta(&meta).unwrap_err();
        assert_eq!(err.to_string(), "Value `-1` out of range for `u32` at [0]");
        let meta: Meta = syn::parse2(quote!(v(#x, y))).unwrap();
        let idents = Vec::<Ident>::from_meta(&meta).unwrap();
        assert_eq!(idents.iter().map(tokens).collect::<Vec<_>>(), ["x", "y"]);
        let meta: Meta = syn::parse2(quote!(m(k = #minus_one))).unwrap();
        assert_eq!(HashMap::<String, i8>::from_meta(&meta).unwrap()["k"], -1);
    }

    #[test]
    fn item_positions_join_the_field_name() {
        let meta: Meta = syn::parse_quote!(v(300, x));
        let err = Vec::<u8>::from_meta(&meta).unwrap_err().at("items");
        assert_eq!(
            err.to_string(),
            "Multiple errors: (Value `300` out of range for `u8` at [0], \
             Unexpected type `path` at [1]) at items"
        );
        let leaves: Vec<String> = err
            .at("outer")
            .into_vec()
            .iter()
            .map(Error::to_string)
            .collect();
        assert_eq!(
            leaves,
            [
                "Value `300` out of range for `u8` at outer/items[0]",
                "Unexpected type `path` at outer/items[1]",
            ]
        );
        let single = Error::custom("x").at(position(2)).at("items").at("outer");
        assert_eq!(single.to_string(), "x at outer/items[2]");
    }

    #[test]
    fn sets() {
        check::<HashSet<String>>(
            |set| sorted(set.iter().cloned()),
            &[
                ("s(\"b\", \"a\")", ok("[a, b]")),
                ("s()", ok("[]")),
                (
                    "s(\"a\", \"b\", \"a\", \"a\")",
                    errs(&[
                        ("Duplicate value `\"a\"` at [2]", "\"a\""),
                        ("Duplicate value `\"a\"` at [3]", "\"a\""),
                    ]),
                ),
            ],
        );
        check::<HashSet<u8>>(
            |set| sorted(set.iter().map(u8::to_string)),
            &[(
                "s(1, x, 1)",
                errs(&[
                    ("Unexpected type `path` at [1]", "x"),
                    ("Duplicate value `1` at [2]", "1"),
                ]),
            )],
        );
        check::<BTreeSet<Ident>>(
            |set| format!("{:?}", set.iter().map(Ident::to_string).collect::<Vec<_>>()),
            &[
                ("s(b, a)", ok("[\"a\", \"b\"]")),
                ("s(a, b, a)", err("Duplicate value `a` at [2]", "a")),
            ],
        );
    }

    fn entries<K: ToString, V: std::fmt::Debug>(map: impl Iterator<Item = (K, V)>) -> String {
        sorted(map.map(|(k, v)| format!("{}={:?}", k.to_string(), v)))
    }

    #[test]
    fn maps() {
        check::<HashMap<String, u8>>(
            |m| entries(m.iter()),
            &[
                ("m(a = 1, b = 2)", ok("[a=1, b=2]")),
                ("m()", ok("[]")),
                ("m(a::b = 1)", ok("[a::b=1]")),
                ("m(a = 1, a = 2)", err("Duplicate field `a`", "a = 2")),
                // A repeat is refused without reading its value.
                ("m(a = 1, a = x)", err("Duplicate field `a`", "a = x")),
                (
                    "m(a = x, a = 2)",
                    errs(&[
                        ("Unexpected type `path` at a", "x"),
                        ("Duplicate field `a`", "a = 2"),
                    ]),
                ),
                (
                    "m(a = 1, b = x, \"c\", d = 300, e)",
                    errs(&[
                        ("Unexpected type `path` at b", "x"),
                        ("Unexpected meta-item format `literal` at [2]", "\"c\""),
                        ("Value `300` out of range for `u8` at d", "300"),
                        ("Unexpected meta-item format `word` at e", "e"),
                    ]),
                ),
                ("m", err("Unexpected meta-item format `word`", "m")),
            ],
        );
        check::<BTreeMap<Ident, String>>(
            |m| entries(m.iter()),
            &[
                ("m(b = \"y\", a = \"x\")", ok("[a=\"x\", b=\"y\"]")),
                (
                    "m(a = \"x\", b::c = \"y\", ::d = \"z\")",
                    errs(&[
                        ("Unexpected type `path` at [1]", "b::c"),
                        ("Unexpected type `path` at [2]", "::d"),
                    ]),
                ),
            ],
        );
        check::<BTreeMap<String, Vec<u8>>>(
            |m| entries(m.iter()),
            &[
                ("m(a(1, 2), b())", ok("[a=[1, 2], b=[]]")),
                (
                    "m(a(1), b(300))",
                    err("Value `300` out of range for `u8` at b[0]", "300"),
                ),
            ],
        );
    }

    /// Paths hash and compare only with the syntax library's `extra-traits`.
    #[test]
    fn maps_keyed_by_paths() {
        check::<HashMap<syn::Path, bool>>(
            |m| entries(m.iter().map(|(k, v)| (path_to_string(k), v))),
            &[
                ("m(a::b, c = false)", ok("[a::b=true, c=false]")),
                ("m(a::b, a::b)", err("Duplicate field `a::b`", "a::b")),
            ],
        );
    }

    #[test]
    fn pointers() {
        check::<Box<u8>>(
            debug,
            &[
                ("n = 3", ok("3")),
                ("n = 300", err("Value `300` out of range for `u8`", "300")),
            ],
        );
        check::<Arc<String>>(debug, &[("n = \"x\"", ok("\"x\""))]);
        check::<Rc<Vec<u8>>>(
            debug,
            &[("n(1, x)", err("Unexpected type `path` at [1]", "x"))],
        );
        // Items reach the boxed type's own forms: a word and a literal.
        check::<Vec<Box<Ident>>>(
            |v| format!("{:?}", v.iter().map(|i| i.to_string()).collect::<Vec<_>>()),
            &[("v(a, \"b\")", ok("[\"a\", \"b\"]"))],
        );
        assert_eq!(Box::<Option<u8>>::from_none(), Some(Box::new(None)));
        assert_eq!(Arc::<u8>::from_none(), None);
        assert!(*Rc::<bool>::from_word().unwrap());
    }

    #[test]
    fn kept_errors() {
        fn kept<T: std::fmt::Debug>(value: &std::result::Result<T, Error>) -> String {
            match value {
                Ok(value) => format!("Ok({:?})", value),
                Err(e) => format!("Err({} @ {})", e, e.has_span()),
            }
        }
        check::<std::result::Result<u8, Error>>(
            kept,
            &[
                ("n = 3", ok("Ok(3)")),
                (
                    "n = 300",
                    ok("Err(Value `300` out of range for `u8` @ true)"),
                ),
                ("n", ok("Err(Unexpected meta-item format `word` @ true)")),
            ],
        );
        check::<Vec<std::result::Result<u8, Error>>>(
            |v| format!("{:?}", v.iter().map(kept).collect::<Vec<_>>()),
            &[(
                "v(1, x)",
                ok("[\"Ok(1)\", \"Err(Unexpected type `path` @ true)\"]"),
            )],
        );
        assert!(matches!(
            std::result::Result::<Option<u8>, Error>::from_none(),
            Some(Ok(None))
        ));
    }
}
