//! Numbers and characters.

use std::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize,
};
use std::str::FromStr;

use syn::{Expr, Lit, UnOp};

use crate::{Error, FromMeta, Result};

/// The literal of `-1` or `-1.5`, looking through invisible groups: the
/// only expression a number is written as besides a literal.
pub(crate) fn negated_literal(expr: &Expr) -> Option<&Lit> {
    match expr {
        Expr::Group(group) => negated_literal(&group.expr),
        Expr::Unary(unary) if matches!(unary.op, UnOp::Neg(_)) => match peel(&unary.expr) {
            Expr::Lit(lit) if matches!(lit.lit, Lit::Int(_) | Lit::Float(_)) => Some(&lit.lit),
            _ => None,
        },
        _ => None,
    }
}

fn peel(expr: &Expr) -> &Expr {
    match expr {
        Expr::Group(group) => peel(&group.expr),
        _ => expr,
    }
}

fn out_of_range(shown: &str, ty: &str) -> Error {
    Error::custom(format!("Value `{}` out of range for `{}`", shown, ty))
}

/// A number's sign and decimal digits, as a literal gives them: a literal
/// parsed inside a list may carry its minus sign itself.
fn signed_digits(negative: bool, digits: &str) -> (bool, &str) {
    match digits.strip_prefix('-') {
        Some(rest) => (!negative, rest),
        None => (negative, digits),
    }
}

/// `digits` are known to be decimal digits, so every failure of the
/// standard parser is a value outside the type (too large, too small,
/// negative for an unsigned type, zero for a non-zero one).
fn parse_int<T: FromStr>(negative: bool, digits: &str, shown: &str, ty: &str) -> Result<T> {
    let negative = negative && digits.bytes().any(|b| b != b'0');
    let text = if negative {
        format!("-{}", digits)
    } else {
        digits.to_owned()
    };
    text.parse().map_err(|_| out_of_range(shown, ty))
}

fn int_from_lit<T: FromStr>(negative: bool, lit: &Lit, ty: &str) -> Result<T> {
    match lit {
        Lit::Int(int) => {
            let (negative, digits) = signed_digits(negative, int.base10_digits());
            let shown = format!("{}{}", if negative { "-" } else { "" }, unsigned_text(int));
            parse_int(negative, digits, &shown, ty)
        }
        Lit::Str(s) if !negative => int_from_str(&s.value(), ty),
        _ => Err(Error::unexpected_lit_type(lit)),
    }
}

/// The literal as written, without a minus sign it may carry.
fn unsigned_text(int: &syn::LitInt) -> String {
    let text = int.to_string();
    match text.strip_prefix('-') {
        Some(rest) => rest.trim_start().to_owned(),
        None => text,
    }
}

/// A string holding a decimal number with an optional sign.
fn int_from_str<T: FromStr>(value: &str, ty: &str) -> Result<T> {
    let (negative, digits) = match value.as_bytes().first() {
        Some(b'-') => (true, &value[1..]),
        Some(b'+') => (false, &value[1..]),
        _ => (false, value),
    };
    if digits.is_empty() || !digits.bytes().all(|b| b.is_ascii_digit()) {
        return Err(Error::unknown_value(value));
    }
    parse_int(negative, digits, value, ty)
}

fn int_from_expr<T: FromStr>(expr: &Expr, ty: &str) -> Result<T> {
    (match expr {
        Expr::Group(group) => int_from_expr(&group.expr, ty),
        Expr::Lit(lit) => int_from_lit(false, &lit.lit, ty),
        _ => match negated_literal(expr) {
            Some(lit) => int_from_lit(true, lit, ty),
            None => Err(Error::unexpected_expr_type(expr)),
        },
    })
    .map_err(|e| e.with_span(expr))
}

macro_rules! integers {
    ($($(#[$doc:meta])* $ty:ty,)*) => {$(
        $(#[$doc])*
        impl FromMeta for $ty {
            fn from_expr(expr: &Expr) -> Result<Self> {
                int_from_expr(expr, stringify!($ty))
            }

            fn from_value(value: &Lit) -> Result<Self> {
                int_from_lit(false, value, stringify!($ty)).map_err(|e| e.with_span(value))
            }

            fn from_string(value: &str) -> Result<Self> {
                int_from_str(value, stringify!($ty))
            }
        }
    )*};
}

integers! {
    /// An integer literal (`depth = 3`, `mask = 0xff`, `n = -1` for the
    /// signed types), or a string holding a decimal number (`depth = "3"`).
    /// The literal's suffix is not checked; a value the type cannot hold,
    /// negative values for the unsigned types and zero for the `NonZero`
    /// types included, is "Value `{}` out of range for `{}`" at the value,
    /// and a string that is not a number "Unknown literal value `{}`".
    ///
    /// ```
    /// use tavelin::FromMeta;
    ///
    /// assert_eq!(u8::from_meta(&syn::parse_quote!(depth = 0x10)).unwrap(), 16);
    /// assert_eq!(i32::from_meta(&syn::parse_quote!(offset = -1)).unwrap(), -1);
    /// assert_eq!(u64::from_meta(&syn::parse_quote!(limit = "5")).unwrap(), 5);
    ///
    /// let err = u8::from_meta(&syn::parse_quote!(depth = 300)).unwrap_err();
    /// assert_eq!(err.to_string(), "Value `300` out of range for `u8`");
    /// let err = u8::from_meta(&syn::parse_quote!(depth = -1)).unwrap_err();
    /// assert_eq!(err.to_string(), "Value `-1` out of range for `u8`");
    /// let err = std::num::NonZeroU8::from_meta(&syn::parse_quote!(depth = 0)).unwrap_err();
    /// assert_eq!(err.to_string(), "Value `0` out of range for `NonZeroU8`");
    /// ```
    u8, u16, u32, u64, u128, usize, i8, i16, i32, i64, i128, isize,
    NonZeroU8, NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU128, NonZeroUsize,
    NonZeroI8, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI128, NonZeroIsize,
}

/// Floats accept the words the standard parser knows ("inf", "NaN") only in
/// strings; a finite number too large for the type is out of range rather
/// than infinite.
fn parse_float<T: FromStr + Float>(text: &str, shown: &str, ty: &str) -> Result<T> {
    match text.parse::<T>() {
        Ok(value) if value.is_infinite() && !text.to_ascii_lowercase().contains("inf") => {
            Err(out_of_range(shown, ty))
        }
        Ok(value) => Ok(value),
        Err(_) => Err(Error::unknown_value(shown)),
    }
}

trait Float {
    fn is_infinite(&self) -> bool;
}

fn float_from_lit<T: FromStr + Float>(negative: bool, lit: &Lit, ty: &str) -> Result<T> {
    let (digits, written) = match lit {
        Lit::Float(float) => (float.base10_digits(), float.to_string()),
        Lit::Int(int) => (int.base10_digits(), int.to_string()),
        Lit::Str(s) if !negative => {
            let value = s.value();
            return parse_float(&value, &value, ty);
        }
        _ => return Err(Error::unexpected_lit_type(lit)),
    };
    let (negative, digits) = signed_digits(negative, digits);
    let written = written.strip_prefix('-').unwrap_or(&written).trim_start();
    let sign = if negative { "-" } else { "" };
    parse_float(
        &format!("{}{}", sign, digits),
        &format!("{}{}", sign, written),
        ty,
    )
}

fn float_from_expr<T: FromStr + Float>(expr: &Expr, ty: &str) -> Result<T> {
    (match expr {
        Expr::Group(group) => float_from_expr(&group.expr, ty),
        Expr::Lit(lit) => float_from_lit(false, &lit.lit, ty),
        _ => match negated_literal(expr) {
            Some(lit) => float_from_lit(true, lit, ty),
            None => Err(Error::unexpected_expr_type(expr)),
        },
    })
    .map_err(|e| e.with_span(expr))
}

macro_rules! floats {
    ($($(#[$doc:meta])* $ty:ty,)*) => {$(
        impl Float for $ty {
            fn is_infinite(&self) -> bool {
                <$ty>::is_infinite(*self)
            }
        }

        $(#[$doc])*
        impl FromMeta for $ty {
            fn from_expr(expr: &Expr) -> Result<Self> {
                float_from_expr(expr, stringify!($ty))
            }

            fn from_value(value: &Lit) -> Result<Self> {
                float_from_lit(false, value, stringify!($ty)).map_err(|e| e.with_span(value))
            }

            fn from_string(value: &str) -> Result<Self> {
                parse_float(value, value, stringify!($ty))
            }
        }
    )*};
}

floats! {
    /// A floating-point or integer literal, negative too (`scale = -0.5`,
    /// `scale = 2`), or a string holding a number (`scale = "1e-3"`,
    /// `scale = "inf"`). A finite literal too large for the type is
    /// "Value `{}` out of range for `{}`"; a string that is not a number is
    /// "Unknown literal value `{}`".
    ///
    /// ```
    /// use tavelin::FromMeta;
    ///
    /// assert_eq!(f64::from_meta(&syn::parse_quote!(scale = -0.5)).unwrap(), -0.5);
    /// assert_eq!(f32::from_meta(&syn::parse_quote!(scale = 2)).unwrap(), 2.0);
    /// let err = f32::from_meta(&syn::parse_quote!(scale = 1e39)).unwrap_err();
    /// assert_eq!(err.to_string(), "Value `1e39` out of range for `f32`");
    /// ```
    f32,
    f64,
}

/// A character literal: `separator = ','`.
///
/// ```
/// use tavelin::FromMeta;
///
/// assert_eq!(char::from_meta(&syn::parse_quote!(separator = ',')).unwrap(), ',');
/// let err = char::from_meta(&syn::parse_quote!(separator = ",")).unwrap_err();
/// assert_eq!(err.to_string(), "Unexpected type `string`");
/// ```
impl FromMeta for char {
    fn from_char(value: char) -> Result<Self> {
        Ok(value)
    }
}
