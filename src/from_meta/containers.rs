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
/// "Duplicate field `{}`" at the repeat (whose value is not read), the value
/// from the whole item with the key's text in the field path, and a literal
/// item refused as "Unexpected meta-item format `literal`".
fn fill<K: MapKey, V: FromMeta, M: Entries<K, V>>(items: &[NestedMeta], mut map: M) -> Result<M> {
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
        if map.has(&key) {
            errors.push(Error::duplicate_field(&name).with_span(meta));
        } else if let Some(value) = errors.handle(V::from_meta(meta).map_err(|e| e.at(&name))) {
            map.put(key, value);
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
        )
    }
}

/// As [`HashMap`], ordered, with `String` or `Ident` keys.
impl<K: MapKey + Ord, V: FromMeta> FromMeta for BTreeMap<K, V> {
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        fill(items, BTreeMap::new())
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
/// fall back). The conversion itself never fails.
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
