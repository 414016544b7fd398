use syn::{Expr, Lit, Meta};

use crate::ast::{parse_items, NestedMeta};
use crate::{Error, Result};

#[cfg(test)]
mod cases;
mod containers;
mod nodes;
mod numbers;

/// Conversion of one attribute argument into a value: a bare word (`skip`),
/// a word with a list of nested items (`supports(named)`), or a name and a
/// value (`rename = "x"`).
///
/// [`FromMeta::from_meta`] dispatches by form to the other operations, and
/// their defaults dispatch by kind of value, so an implementation overrides
/// only the operations for the forms it accepts; every other form is refused
/// with a fixed error placed at the innermost node that carries the problem.
///
/// | form | default result |
/// |---|---|
/// | `name` | [`FromMeta::from_word`]: "Unexpected meta-item format `word`" |
/// | `name(...)` | [`FromMeta::from_list`]: "Unexpected meta-item format `list`" |
/// | `name = "s"` | [`FromMeta::from_string`]: "Unexpected type `string`" |
/// | `name = 'c'` | [`FromMeta::from_char`]: "Unexpected type `char`" |
/// | `name = true` | [`FromMeta::from_bool`]: "Unexpected type `bool`" |
/// | `name = 1` (any other literal) | "Unexpected type `int`" (the literal's kind) |
/// | `name = a + b` (any other expression) | "Unexpected type `binary`" (the expression's kind) |
///
/// ```
/// use tavelin::{Error, FromMeta, Result};
///
/// #[derive(Debug, PartialEq)]
/// struct Level(u8);
///
/// impl FromMeta for Level {
///     fn from_string(value: &str) -> Result<Self> {
///         value.parse().map(Level).map_err(|_| Error::unknown_value(value))
///     }
/// }
///
/// let meta: syn::Meta = syn::parse_quote!(level = "3");
/// assert_eq!(Level::from_meta(&meta).unwrap(), Level(3));
///
/// let meta: syn::Meta = syn::parse_quote!(level = 3);
/// let err = Level::from_meta(&meta).unwrap_err();
/// assert_eq!(err.to_string(), "Unexpected type `int`");
/// ```
pub trait FromMeta: Sized {
    /// Converts one meta item: a bare path goes to [`FromMeta::from_word`];
    /// a list is split into nested items ([`NestedMeta::parse_meta_list`];
    /// a syntax error is returned as it is) and goes to
    /// [`FromMeta::from_list`]; a name-value goes to [`FromMeta::from_expr`]
    /// with its value. An error gets the item's span unless it has one.
    fn from_meta(item: &Meta) -> Result<Self> {
        (match item {
            Meta::Path(_) => Self::from_word(),
            Meta::List(list) => {
                // Scoped by the list, so a premature end is reported at its
                // closing delimiter.
                let items = list.parse_args_with(parse_items)?;
                Self::from_list(&items)
            }
            Meta::NameValue(name_value) => Self::from_expr(&name_value.value),
        })
        .map_err(|e| e.with_span(item))
    }

    /// The value that stands in for an argument that was not given, or
    /// `None` (the default) when the argument is required.
    fn from_none() -> Option<Self> {
        None
    }

    /// The bare-word form. Refused by default.
    fn from_word() -> Result<Self> {
        Err(Error::unsupported_format("word"))
    }

    /// The list form, with its items. Refused by default.
    fn from_list(items: &[NestedMeta]) -> Result<Self> {
        let _ = items;
        Err(Error::unsupported_format("list"))
    }

    /// The value of the name-value form: an invisible group is looked
    /// through, a literal goes to [`FromMeta::from_value`], any other
    /// expression (a parenthesised one too) is refused with its kind. An error
    /// gets the expression's span unless it has one.
    fn from_expr(expr: &Expr) -> Result<Self> {
        (match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            _ => Err(Error::unexpected_expr_type(expr)),
        })
        .map_err(|e| e.with_span(expr))
    }

    /// A literal value: a string goes to [`FromMeta::from_string`] with its
    /// unescaped value, a character to [`FromMeta::from_char`], a boolean to
    /// [`FromMeta::from_bool`]; any other literal is refused with its kind. An
    /// error gets the literal's span unless it has one.
    fn from_value(value: &Lit) -> Result<Self> {
        (match value {
            Lit::Str(s) => Self::from_string(&s.value()),
            Lit::Char(c) => Self::from_char(c.value()),
            Lit::Bool(b) => Self::from_bool(b.value()),
            _ => Err(Error::unexpected_lit_type(value)),
        })
        .map_err(|e| e.with_span(value))
    }

    /// A character literal's value. Refused by default.
    fn from_char(value: char) -> Result<Self> {
        let _ = value;
        Err(Error::unexpected_type("char"))
    }

    /// A string literal's value. Refused by default.
    fn from_string(value: &str) -> Result<Self> {
        let _ = value;
        Err(Error::unexpected_type("string"))
    }

    /// A boolean literal's value. Refused by default.
    fn from_bool(value: bool) -> Result<Self> {
        let _ = value;
        Err(Error::unexpected_type("bool"))
    }
}

/// Only the bare word.
impl FromMeta for () {
    fn from_word() -> Result<Self> {
        Ok(())
    }
}

/// The bare word is `true`; a boolean literal is its value; the strings
/// "true" and "false" are those values.
///
/// ```
/// use tavelin::FromMeta;
///
/// assert!(bool::from_meta(&syn::parse_quote!(skip)).unwrap());
/// assert!(!bool::from_meta(&syn::parse_quote!(skip = "false")).unwrap());
/// let err = bool::from_meta(&syn::parse_quote!(skip = "False")).unwrap_err();
/// assert_eq!(err.to_string(), "Unknown literal value `False`");
/// ```
impl FromMeta for bool {
    fn from_word() -> Result<Self> {
        Ok(true)
    }

    fn from_bool(value: bool) -> Result<Self> {
        Ok(value)
    }

    fn from_string(value: &str) -> Result<Self> {
        match value {
            "true" => Ok(true),
            "false" => Ok(false),
            _ => Err(Error::unknown_value(value)),
        }
    }
}

/// A string literal's value.
impl FromMeta for String {
    fn from_string(value: &str) -> Result<Self> {
        Ok(value.to_owned())
    }
}

/// A path, written as one (`with = a::b`) or as a string holding one
/// (`with = "a::b"`).
///
/// ```
/// use tavelin::FromMeta;
///
/// let written: syn::Path = FromMeta::from_meta(&syn::parse_quote!(with = a::b)).unwrap();
/// let quoted: syn::Path = FromMeta::from_meta(&syn::parse_quote!(with = "a::b")).unwrap();
/// assert_eq!(written, quoted);
/// ```
impl FromMeta for syn::Path {
    /// A string literal is parsed as a path; a string that is not one is
    /// "Unknown literal value `{}`" at the literal.
    fn from_value(value: &Lit) -> Result<Self> {
        match value {
            Lit::Str(s) => s.parse().map_err(|_| Error::unknown_lit_str_value(s)),
            _ => Err(Error::unexpected_lit_type(value)),
        }
    }

    /// A path expression gives its path (without a qualified self), a literal
    /// goes to [`FromMeta::from_value`], an invisible group is looked through.
    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            Expr::Path(path) => Ok(path.path.clone()),
            _ => Err(Error::unexpected_expr_type(expr)),
        }
    }
}

/// The predicates of a string such as `bound = "T: Clone, U: Default"`,
/// parsed as the where clause `where T: Clone, U: Default`.
///
/// ```
/// use tavelin::FromMeta;
///
/// let meta: syn::Meta = syn::parse_quote!(bound = "T: Clone, U: Default");
/// let predicates = Vec::<syn::WherePredicate>::from_meta(&meta).unwrap();
/// assert_eq!(predicates.len(), 2);
///
/// let meta: syn::Meta = syn::parse_quote!(bound = "T Clone");
/// let err = Vec::<syn::WherePredicate>::from_meta(&meta).unwrap_err();
/// assert_eq!(err.to_string(), "Unknown literal value `where T Clone`");
/// ```
impl FromMeta for Vec<syn::WherePredicate> {
    fn from_value(value: &Lit) -> Result<Self> {
        match value {
            Lit::Str(s) => {
                let clause = syn::LitStr::new(&format!("where {}", s.value()), s.span());
                syn::WhereClause::from_value(&Lit::Str(clause))
                    .map(|clause| clause.predicates.into_iter().collect())
            }
            _ => Err(Error::unexpected_lit_type(value)),
        }
    }
}

/// A where clause written as a string, keyword included:
/// `"where T: Clone"`.
impl FromMeta for syn::WhereClause {
    fn from_value(value: &Lit) -> Result<Self> {
        match value {
            Lit::Str(s) => s.parse().map_err(|_| Error::unknown_lit_str_value(s)),
            _ => Err(Error::unexpected_lit_type(value)),
        }
    }
}

/// What `T` reads, as present; an argument that was not given is absent
/// rather than missing.
///
/// ```
/// use tavelin::FromMeta;
///
/// let meta: syn::Meta = syn::parse_quote!(rename = "x");
/// assert_eq!(Option::<String>::from_meta(&meta).unwrap().as_deref(), Some("x"));
/// assert_eq!(Option::<String>::from_none(), Some(None));
/// ```
impl<T: FromMeta> FromMeta for Option<T> {
    fn from_meta(item: &Meta) -> Result<Self> {
        T::from_meta(item).map(Some)
    }

    fn from_none() -> Option<Self> {
        Some(None)
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use syn::parse_quote;

    #[test]
    fn defaults_refuse_with_their_texts() {
        struct Nothing;
        impl FromMeta for Nothing {}

        let cases: [(Meta, &str); 9] = [
            (parse_quote!(a), "Unexpected meta-item format `word`"),
            (parse_quote!(a()), "Unexpected meta-item format `list`"),
            (parse_quote!(a = "s"), "Unexpected type `string`"),
            (parse_quote!(a = 'c'), "Unexpected type `char`"),
            (parse_quote!(a = false), "Unexpected type `bool`"),
            (parse_quote!(a = b"s"), "Unexpected type `byte string`"),
            (parse_quote!(a = 1.5), "Unexpected type `float`"),
            (parse_quote!(a = c"s"), "Unexpected type `unknown`"),
            (parse_quote!(a = [1]), "Unexpected type `array`"),
        ];
        for (meta, message) in cases {
            let err = Nothing::from_meta(&meta).err().expect("refused");
            assert_eq!(err.to_string(), message);
            assert!(err.has_span());
        }
        assert!(Nothing::from_none().is_none());
    }

    #[test]
    fn overrides_are_reached_through_the_dispatching_defaults() {
        #[derive(Debug, PartialEq)]
        enum Seen {
            Char(char),
            Bool(bool),
            List(usize),
        }
        impl FromMeta for Seen {
            fn from_char(value: char) -> Result<Self> {
                Ok(Seen::Char(value))
            }
            fn from_bool(value: bool) -> Result<Self> {
                Ok(Seen::Bool(value))
            }
            fn from_list(items: &[NestedMeta]) -> Result<Self> {
                Ok(Seen::List(items.len()))
            }
        }
        assert_eq!(
            Seen::from_meta(&parse_quote!(a = 'x')).unwrap(),
            Seen::Char('x')
        );
        assert_eq!(
            Seen::from_meta(&parse_quote!(a = true)).unwrap(),
            Seen::Bool(true)
        );
        assert_eq!(
            Seen::from_meta(&parse_quote!(a(b, c = 1))).unwrap(),
            Seen::List(2)
        );
        assert_eq!(Seen::from_meta(&parse_quote!(a[b])).unwrap(), Seen::List(1));
    }

    #[test]
    fn expression_kinds_are_named() {
        let cases: [(Expr, &str); 12] = [
            (parse_quote!(a + b), "binary"),
            (parse_quote!(|| 1), "closure"),
            (parse_quote!(f(1)), "call"),
            (parse_quote!(a.b), "field"),
            (parse_quote!(a.b()), "method_call"),
            (parse_quote!(1..2), "range"),
            (parse_quote!(&a), "reference"),
            (parse_quote!((1, 2)), "tuple"),
            (parse_quote!(-a), "unary"),
            (parse_quote!(S { a: 1 }), "struct"),
            (parse_quote!(m!()), "macro"),
            (
                parse_quote!(if a {
                    b
                }),
                "if",
            ),
        ];
        for (expr, kind) in cases {
            let err = Error::unexpected_expr_type(&expr);
            assert_eq!(err.to_string(), format!("Unexpected type `{}`", kind));
        }
    }
}
