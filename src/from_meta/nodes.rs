//! Syntax nodes: identifiers, expressions, types and literals.

use proc_macro2::Span;
use syn::parse::Parse;
use syn::{Expr, ExprPath, Ident, Lit, LitStr, Type, TypePath};

use super::numbers::{negated_literal, peel};
use crate::{Error, FromMeta, Result};

/// The contents of a string literal parsed as a `T`, at the literal; text
/// that is not one is "Unknown literal value `{}`".
fn parse_str<T: Parse>(lit: &LitStr) -> Result<T> {
    lit.parse().map_err(|_| Error::unknown_lit_str_value(lit))
}

/// Only a string literal, parsed as a `T`.
fn str_value<T: Parse>(lit: &Lit) -> Result<T> {
    match lit {
        Lit::Str(s) => parse_str(s),
        _ => Err(Error::unexpected_lit_type(lit)),
    }
}

/// A path expression without a qualified self, as a path.
fn plain_path(expr: &ExprPath) -> Option<&syn::Path> {
    match expr.qself {
        None => Some(&expr.path),
        Some(_) => None,
    }
}

/// An identifier: a string holding one (`name = "field"`, `name = "r#type"`)
/// or written as a single-segment path (`name = field`), as a list item too
/// (`names(a, b)` into `Vec<Ident>`). A keyword or other text that is not an
/// identifier is "Unknown literal value `{}`" at the string.
///
/// ```
/// use tavelin::FromMeta;
///
/// let quoted = syn::Ident::from_meta(&syn::parse_quote!(name = "field")).unwrap();
/// let written = syn::Ident::from_meta(&syn::parse_quote!(name = field)).unwrap();
/// assert_eq!(quoted, written);
/// let err = syn::Ident::from_meta(&syn::parse_quote!(name = "two words")).unwrap_err();
/// assert_eq!(err.to_string(), "Unknown literal value `two words`");
/// ```
impl FromMeta for Ident {
    fn from_value(value: &Lit) -> Result<Self> {
        str_value(value)
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            Expr::Path(path) => match plain_path(path).and_then(syn::Path::get_ident) {
                Some(ident) => Ok(ident.clone()),
                None => Err(Error::unexpected_expr_type(expr)),
            },
            _ => Err(Error::unexpected_expr_type(expr)),
        }
    }
}

/// An expression: the value as written (`default = a + 1`), or a string
/// holding one (`default = "a + 1"`). A literal other than a string is
/// itself the expression. Without the `full` feature only the expressions
/// the syntax library parses in its reduced mode can be written.
///
/// ```
/// use quote::ToTokens;
/// use tavelin::FromMeta;
///
/// let written = syn::Expr::from_meta(&syn::parse_quote!(default = a + 1)).unwrap();
/// let quoted = syn::Expr::from_meta(&syn::parse_quote!(default = "a + 1")).unwrap();
/// assert_eq!(written.to_token_stream().to_string(), quoted.to_token_stream().to_string());
/// ```
impl FromMeta for Expr {
    fn from_value(value: &Lit) -> Result<Self> {
        match value {
            Lit::Str(s) => parse_str(s),
            _ => Ok(Expr::Lit(syn::ExprLit {
                attrs: Vec::new(),
                lit: value.clone(),
            })),
        }
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match peel(expr) {
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            // Keeps the invisible groups, which print the expression back
            // with its precedence.
            _ => Ok(expr.clone()),
        }
    }
}

/// A path expression: written as one (`with = a::b`, `with = <T>::f`) or as a
/// string holding one.
///
/// ```
/// use tavelin::FromMeta;
///
/// let path = syn::ExprPath::from_meta(&syn::parse_quote!(with = "<T as Default>::default")).unwrap();
/// assert!(path.qself.is_some());
/// ```
impl FromMeta for ExprPath {
    fn from_value(value: &Lit) -> Result<Self> {
        str_value(value)
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            Expr::Path(path) => Ok(path.clone()),
            _ => Err(Error::unexpected_expr_type(expr)),
        }
    }
}

/// A closure, written as one or as a string holding one:
/// `map = |x| x + 1`. Needs the `full` feature.
///
/// ```
/// use tavelin::FromMeta;
///
/// let closure = syn::ExprClosure::from_meta(&syn::parse_quote!(map = |x| x + 1)).unwrap();
/// assert_eq!(closure.inputs.len(), 1);
/// ```
#[cfg(feature = "full")]
impl FromMeta for syn::ExprClosure {
    fn from_value(value: &Lit) -> Result<Self> {
        str_value(value)
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            Expr::Closure(closure) => Ok(closure.clone()),
            _ => Err(Error::unexpected_expr_type(expr)),
        }
    }
}

/// A type: a string holding one (`ty = "Vec<u8>"`, `ty = "&'a str"`), or a
/// path written as it is (`ty = String`, `ty = std::string::String`). A type
/// with generic arguments cannot be written bare, as it would read as a
/// comparison; it is written as a string.
///
/// ```
/// use quote::ToTokens;
/// use tavelin::FromMeta;
///
/// let ty = syn::Type::from_meta(&syn::parse_quote!(ty = "Vec<u8>")).unwrap();
/// assert_eq!(ty.to_token_stream().to_string(), "Vec < u8 >");
/// let ty = syn::Type::from_meta(&syn::parse_quote!(ty = String)).unwrap();
/// assert!(matches!(ty, syn::Type::Path(_)));
/// ```
impl FromMeta for Type {
    fn from_value(value: &Lit) -> Result<Self> {
        str_value(value)
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            _ => TypePath::from_expr(expr).map(Type::Path),
        }
    }
}

/// A type that is a path: a string holding one (`ty = "Vec<u8>"`) or a path
/// written as it is (`ty = String`).
///
/// ```
/// use tavelin::FromMeta;
///
/// let ty = syn::TypePath::from_meta(&syn::parse_quote!(ty = "std::vec::Vec<u8>")).unwrap();
/// assert_eq!(ty.path.segments.len(), 3);
/// let err = syn::TypePath::from_meta(&syn::parse_quote!(ty = "&str")).unwrap_err();
/// assert_eq!(err.to_string(), "Unknown literal value `&str`");
/// ```
impl FromMeta for TypePath {
    fn from_value(value: &Lit) -> Result<Self> {
        str_value(value)
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        match expr {
            Expr::Group(group) => Self::from_expr(&group.expr),
            Expr::Lit(lit) => Self::from_value(&lit.lit),
            Expr::Path(path) => Ok(TypePath {
                attrs: Vec::new(),
                qself: path.qself.clone(),
                path: path.path.clone(),
            }),
            _ => Err(Error::unexpected_expr_type(expr)),
        }
    }
}

/// A literal of any kind, as written: `value = 1`, `value = "x"`,
/// `value = -1.5` (a negated number is read as one literal).
///
/// ```
/// use tavelin::FromMeta;
///
/// let lit = syn::Lit::from_meta(&syn::parse_quote!(value = b"bytes")).unwrap();
/// assert!(matches!(lit, syn::Lit::ByteStr(_)));
/// let lit = syn::Lit::from_meta(&syn::parse_quote!(value = -3)).unwrap();
/// assert!(matches!(&lit, syn::Lit::Int(int) if int.base10_parse::<i8>().unwrap() == -3));
/// ```
impl FromMeta for Lit {
    fn from_value(value: &Lit) -> Result<Self> {
        Ok(value.clone())
    }

    fn from_expr(expr: &Expr) -> Result<Self> {
        lit_from_expr(expr, |lit| Ok(lit.clone()))
    }
}

/// A literal, or a negated number made into one literal.
fn lit_from_expr<T>(expr: &Expr, take: impl Fn(&Lit) -> Result<T>) -> Result<T> {
    (match expr {
        Expr::Group(group) => return lit_from_expr(&group.expr, take),
        Expr::Lit(lit) => take(&lit.lit),
        _ => match negated_literal(expr) {
            Some(lit) => take(&negate(lit, crate::error::span_of(expr))),
            None => Err(Error::unexpected_expr_type(expr)),
        },
    })
    .map_err(|e| e.with_span(expr))
}

fn negate(lit: &Lit, span: Span) -> Lit {
    // A literal token built by a macro may carry a minus sign already.
    let negated = |text: String| match text.strip_prefix('-') {
        Some(positive) => positive.trim_start().to_owned(),
        None => format!("-{}", text),
    };
    match lit {
        Lit::Int(int) => Lit::Int(syn::LitInt::new(&negated(int.to_string()), span)),
        Lit::Float(float) => Lit::Float(syn::LitFloat::new(&negated(float.to_string()), span)),
        _ => lit.clone(),
    }
}

macro_rules! literals {
    ($($(#[$doc:meta])* $ty:ident => $variant:ident,)*) => {$(
        $(#[$doc])*
        impl FromMeta for syn::$ty {
            fn from_value(value: &Lit) -> Result<Self> {
                match value {
                    Lit::$variant(lit) => Ok(lit.clone()),
                    _ => Err(Error::unexpected_lit_type(value)),
                }
            }

            fn from_expr(expr: &Expr) -> Result<Self> {
                lit_from_expr(expr, Self::from_value)
            }
        }
    )*};
}

literals! {
    /// A literal of one kind, kept as written with its span and suffix:
    /// `LitStr`, `LitByteStr`, `LitCStr`, `LitByte`, `LitChar`, `LitInt`
    /// (negative too), `LitFloat` (negative too), `LitBool`. A literal of
    /// another kind is "Unexpected type `{}`" with that kind.
    ///
    /// ```
    /// use tavelin::FromMeta;
    ///
    /// let name = syn::LitStr::from_meta(&syn::parse_quote!(name = "x")).unwrap();
    /// assert_eq!(name.value(), "x");
    /// let int = syn::LitInt::from_meta(&syn::parse_quote!(n = 8u16)).unwrap();
    /// assert_eq!(int.suffix(), "u16");
    /// let err = syn::LitStr::from_meta(&syn::parse_quote!(name = 'x')).unwrap_err();
    /// assert_eq!(err.to_string(), "Unexpected type `char`");
    /// ```
    LitStr => Str,
    LitByteStr => ByteStr,
    LitCStr => CStr,
    LitByte => Byte,
    LitChar => Char,
    LitInt => Int,
    LitFloat => Float,
    LitBool => Bool,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::from_meta::cases::{check, err, ok, tokens};

    #[test]
    fn identifiers() {
        check::<Ident>(
            tokens,
            &[
                ("name = \"field\"", ok("field")),
                ("name = \"r#type\"", ok("r#type")),
                ("name = field", ok("field")),
                ("name = r#fn", ok("r#fn")),
                (
                    "name = \"type\"",
                    err("Unknown literal value `type`", "\"type\""),
                ),
                (
                    "name = \"a b\"",
                    err("Unknown literal value `a b`", "\"a b\""),
                ),
                (
                    "name = \"a::b\"",
                    err("Unknown literal value `a::b`", "\"a::b\""),
                ),
                ("name = \"\"", err("Unknown literal value ``", "\"\"")),
                ("name = a::b", err("Unexpected type `path`", "a::b")),
                ("name = <T>::a", err("Unexpected type `path`", "<T>::a")),
                ("name = 1", err("Unexpected type `int`", "1")),
                ("name = 'c'", err("Unexpected type `char`", "'c'")),
                ("name = (a)", err("Unexpected type `paren`", "(a)")),
                ("name", err("Unexpected meta-item format `word`", "name")),
                (
                    "name(a)",
                    err("Unexpected meta-item format `list`", "name(a)"),
                ),
            ],
        );
    }

    #[test]
    fn expressions() {
        check::<Expr>(
            tokens,
            &[
                ("default = a + 1", ok("a + 1")),
                ("default = \"a + 1\"", ok("a + 1")),
                ("default = \"\\\"x\\\"\"", ok("\"x\"")),
                ("default = 1", ok("1")),
                ("default = -1", ok("- 1")),
                ("default = f(x)", ok("f (x)")),
                ("default = (a)", ok("(a)")),
                (
                    "default = \"a +\"",
                    err("Unknown literal value `a +`", "\"a +\""),
                ),
                ("default = \"\"", err("Unknown literal value ``", "\"\"")),
                (
                    "default",
                    err("Unexpected meta-item format `word`", "default"),
                ),
                (
                    "default(a)",
                    err("Unexpected meta-item format `list`", "default(a)"),
                ),
            ],
        );
        check::<ExprPath>(
            tokens,
            &[
                ("with = a::b", ok("a :: b")),
                ("with = \"a::b\"", ok("a :: b")),
                ("with = <T>::f", ok("< T > :: f")),
                ("with = 1", err("Unexpected type `int`", "1")),
                ("with = a()", err("Unexpected type `call`", "a()")),
                (
                    "with = \"a b\"",
                    err("Unknown literal value `a b`", "\"a b\""),
                ),
            ],
        );
    }

    #[cfg(feature = "full")]
    #[test]
    fn closures() {
        check::<syn::ExprClosure>(
            tokens,
            &[
                ("map = |x| x + 1", ok("| x | x + 1")),
                ("map = \"|x| x\"", ok("| x | x")),
                ("map = f", err("Unexpected type `path`", "f")),
                ("map = \"f\"", err("Unknown literal value `f`", "\"f\"")),
            ],
        );
    }

    #[test]
    fn types() {
        check::<Type>(
            tokens,
            &[
                ("ty = \"Vec<u8>\"", ok("Vec < u8 >")),
                ("ty = \"&'a str\"", ok("& 'a str")),
                ("ty = \"(u8, bool)\"", ok("(u8 , bool)")),
                ("ty = String", ok("String")),
                ("ty = std::string::String", ok("std :: string :: String")),
                ("ty = <T as Tr>::A", ok("< T as Tr > :: A")),
                (
                    "ty = \"Vec<\"",
                    err("Unknown literal value `Vec<`", "\"Vec<\""),
                ),
                ("ty = 1", err("Unexpected type `int`", "1")),
                ("ty = &str", err("Unexpected type `reference`", "&str")),
                ("ty", err("Unexpected meta-item format `word`", "ty")),
            ],
        );
        check::<TypePath>(
            tokens,
            &[
                ("ty = \"a::B<C>\"", ok("a :: B < C >")),
                ("ty = a", ok("a")),
                (
                    "ty = \"&str\"",
                    err("Unknown literal value `&str`", "\"&str\""),
                ),
                ("ty = 'c'", err("Unexpected type `char`", "'c'")),
                ("ty = [u8]", err("Unexpected type `array`", "[u8]")),
            ],
        );
    }

    #[test]
    fn literals() {
        check::<Lit>(
            tokens,
            &[
                ("v = 1", ok("1")),
                ("v = \"x\"", ok("\"x\"")),
                ("v = b\"x\"", ok("b\"x\"")),
                ("v = true", ok("true")),
                ("v = -1", ok("- 1")),
                ("v = -1.5e3", ok("- 1.5e3")),
                ("v = x", err("Unexpected type `path`", "x")),
                ("v = -x", err("Unexpected type `unary`", "-x")),
                ("v = -\"x\"", err("Unexpected type `unary`", "-\"x\"")),
                ("v", err("Unexpected meta-item format `word`", "v")),
            ],
        );
        check::<syn::LitStr>(
            tokens,
            &[
                ("v = \"x\"", ok("\"x\"")),
                ("v = r\"x\"", ok("r\"x\"")),
                ("v = 'x'", err("Unexpected type `char`", "'x'")),
            ],
        );
        check::<syn::LitByteStr>(
            tokens,
            &[
                ("v = b\"x\"", ok("b\"x\"")),
                ("v = \"x\"", err("Unexpected type `string`", "\"x\"")),
            ],
        );
        check::<syn::LitCStr>(
            tokens,
            &[
                ("v = c\"x\"", ok("c\"x\"")),
                ("v = b\"x\"", err("Unexpected type `byte string`", "b\"x\"")),
            ],
        );
        check::<syn::LitByte>(
            tokens,
            &[
                ("v = b'x'", ok("b'x'")),
                ("v = 'x'", err("Unexpected type `char`", "'x'")),
            ],
        );
        check::<syn::LitChar>(
            tokens,
            &[
                ("v = 'x'", ok("'x'")),
                ("v = b'x'", err("Unexpected type `byte`", "b'x'")),
            ],
        );
        check::<syn::LitInt>(
            tokens,
            &[
                ("v = 8u16", ok("8u16")),
                ("v = -8", ok("- 8")),
                ("v = 1.5", err("Unexpected type `float`", "1.5")),
                ("v = -1.5", err("Unexpected type `float`", "-1.5")),
                ("v = -x", err("Unexpected type `unary`", "-x")),
            ],
        );
        check::<syn::LitFloat>(
            tokens,
            &[
                ("v = 1.5", ok("1.5")),
                ("v = -1.5f32", ok("- 1.5f32")),
                ("v = 1", err("Unexpected type `int`", "1")),
            ],
        );
        check::<syn::LitBool>(
            tokens,
            &[
                ("v = false", ok("false")),
                ("v = \"true\"", err("Unexpected type `string`", "\"true\"")),
                ("v", err("Unexpected meta-item format `word`", "v")),
            ],
        );
    }

    /// A minus before a literal that carries its own minus sign, as code
    /// may build it: the value is positive, and nothing panics.
    #[test]
    fn negated_negative_literal_is_positive() {
        let negated = |lit: Lit| {
            Expr::Unary(syn::ExprUnary {
                attrs: Vec::new(),
                op: syn::UnOp::Neg(Default::default()),
                expr: Box::new(Expr::Lit(syn::ExprLit {
                    attrs: Vec::new(),
                    lit,
                })),
            })
        };
        let int = negated(Lit::Int(syn::LitInt::new("-2", Span::call_site())));
        let lit = syn::LitInt::from_expr(&int).unwrap();
        assert_eq!(lit.base10_parse::<i32>().unwrap(), 2);
        assert_eq!(i32::from_expr(&int).unwrap(), 2);
        let float = negated(Lit::Float(syn::LitFloat::new("-0.5", Span::call_site())));
        assert_eq!(
            syn::LitFloat::from_expr(&float)
                .unwrap()
                .base10_parse::<f64>()
                .unwrap(),
            0.5
        );
        assert_eq!(f64::from_expr(&float).unwrap(), 0.5);
        // The syntax library itself reads `- -2` as two negations: refused.
        let minus_two = proc_macro2::Literal::i32_unsuffixed(-2);
        let meta: syn::Meta = syn::parse2(quote::quote!(v = -#minus_two)).unwrap();
        let err = i32::from_meta(&meta).unwrap_err();
        assert_eq!(err.to_string(), "Unexpected type `unary`");
    }

    #[test]
    fn negated_literal_keeps_its_value() {
        let meta: syn::Meta = syn::parse_quote!(v = -0x10);
        let int = syn::LitInt::from_meta(&meta).unwrap();
        assert_eq!(int.base10_parse::<i32>().unwrap(), -16);
        let meta: syn::Meta = syn::parse_quote!(v = -2.5);
        let float = syn::LitFloat::from_meta(&meta).unwrap();
        assert_eq!(float.base10_parse::<f64>().unwrap(), -2.5);
    }
}
