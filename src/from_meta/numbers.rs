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

/// The expression inside any invisible groups.
pub(crate) fn peel(expr: &Expr) -> &Expr {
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

#[cfg(test)]
mod tests {
    use std::num::{NonZeroI32, NonZeroU8};

    use proc_macro2::{Delimiter, Group, TokenStream};
    use quote::quote;
    use syn::Meta;

    use super::*;
    use crate::from_meta::cases::{check, debug, err, ok};

    #[test]
    fn unsigned_integers() {
        check::<u8>(
            debug,
            &[
                ("n = 3", ok("3")),
                ("n = 255u8", ok("255")),
                ("n = 1u64", ok("1")),
                ("n = 0x1F", ok("31")),
                ("n = 0o17", ok("15")),
                ("n = 0b1010_0000", ok("160")),
                ("n = -0", ok("0")),
                ("n = \"7\"", ok("7")),
                ("n = \"+7\"", ok("7")),
                ("n = 256", err("Value `256` out of range for `u8`", "256")),
                (
                    "n = 0x100",
                    err("Value `0x100` out of range for `u8`", "0x100"),
                ),
                ("n = -1", err("Value `-1` out of range for `u8`", "-1")),
                ("n = - 1", err("Value `-1` out of range for `u8`", "- 1")),
                (
                    "n = \"256\"",
                    err("Value `256` out of range for `u8`", "\"256\""),
                ),
                (
                    "n = \"-1\"",
                    err("Value `-1` out of range for `u8`", "\"-1\""),
                ),
                ("n = \"x\"", err("Unknown literal value `x`", "\"x\"")),
                ("n = \"\"", err("Unknown literal value ``", "\"\"")),
                ("n = \" 1\"", err("Unknown literal value ` 1`", "\" 1\"")),
                (
                    "n = \"0x10\"",
                    err("Unknown literal value `0x10`", "\"0x10\""),
                ),
                ("n = \"-\"", err("Unknown literal value `-`", "\"-\"")),
                ("n = 1.5", err("Unexpected type `float`", "1.5")),
                ("n = 'c'", err("Unexpected type `char`", "'c'")),
                ("n = true", err("Unexpected type `bool`", "true")),
                ("n = b'1'", err("Unexpected type `byte`", "b'1'")),
                ("n = x", err("Unexpected type `path`", "x")),
                ("n = -x", err("Unexpected type `unary`", "-x")),
                ("n = - -1", err("Unexpected type `unary`", "- -1")),
                ("n = -\"1\"", err("Unexpected type `unary`", "-\"1\"")),
                ("n = !1", err("Unexpected type `unary`", "!1")),
                ("n = (1)", err("Unexpected type `paren`", "(1)")),
                ("n = 1 + 1", err("Unexpected type `binary`", "1 + 1")),
                ("n", err("Unexpected meta-item format `word`", "n")),
                ("n(1)", err("Unexpected meta-item format `list`", "n(1)")),
            ],
        );
        check::<u64>(
            debug,
            &[
                ("n = 18446744073709551615", ok("18446744073709551615")),
                (
                    "n = 18446744073709551616",
                    err(
                        "Value `18446744073709551616` out of range for `u64`",
                        "18446744073709551616",
                    ),
                ),
            ],
        );
        check::<u128>(
            debug,
            &[
                (
                    "n = 340282366920938463463374607431768211455",
                    ok("340282366920938463463374607431768211455"),
                ),
                (
                    "n = 340282366920938463463374607431768211456",
                    err(
                        "Value `340282366920938463463374607431768211456` out of range for `u128`",
                        "340282366920938463463374607431768211456",
                    ),
                ),
            ],
        );
        check::<usize>(
            debug,
            &[
                ("n = 1_000", ok("1000")),
                ("n = -2", err("Value `-2` out of range for `usize`", "-2")),
            ],
        );
    }

    #[test]
    fn signed_integers() {
        check::<i8>(
            debug,
            &[
                ("n = -128", ok("-128")),
                ("n = 127", ok("127")),
                ("n = -0x80", ok("-128")),
                ("n = \"-128\"", ok("-128")),
                ("n = -1i8", ok("-1")),
                ("n = 128", err("Value `128` out of range for `i8`", "128")),
                (
                    "n = -129",
                    err("Value `-129` out of range for `i8`", "-129"),
                ),
                (
                    "n = \"-129\"",
                    err("Value `-129` out of range for `i8`", "\"-129\""),
                ),
                ("n = \"--1\"", err("Unknown literal value `--1`", "\"--1\"")),
                ("n = -1.0", err("Unexpected type `float`", "-1.0")),
            ],
        );
        check::<i128>(
            debug,
            &[
                (
                    "n = -170141183460469231731687303715884105728",
                    ok("-170141183460469231731687303715884105728"),
                ),
                (
                    "n = 170141183460469231731687303715884105728",
                    err(
                        "Value `170141183460469231731687303715884105728` out of range for `i128`",
                        "170141183460469231731687303715884105728",
                    ),
                ),
            ],
        );
        check::<isize>(debug, &[("n = -3", ok("-3")), ("n = \"4\"", ok("4"))]);
        check::<i64>(
            debug,
            &[("n = -9223372036854775808", ok("-9223372036854775808"))],
        );
    }

    #[test]
    fn non_zero_integers() {
        check::<NonZeroU8>(
            debug,
            &[
                ("n = 1", ok("1")),
                ("n = \"255\"", ok("255")),
                ("n = 0", err("Value `0` out of range for `NonZeroU8`", "0")),
                (
                    "n = \"0\"",
                    err("Value `0` out of range for `NonZeroU8`", "\"0\""),
                ),
                (
                    "n = -1",
                    err("Value `-1` out of range for `NonZeroU8`", "-1"),
                ),
                (
                    "n = 256",
                    err("Value `256` out of range for `NonZeroU8`", "256"),
                ),
            ],
        );
        check::<NonZeroI32>(
            debug,
            &[
                ("n = -5", ok("-5")),
                (
                    "n = -0",
                    err("Value `-0` out of range for `NonZeroI32`", "-0"),
                ),
            ],
        );
    }

    #[test]
    fn floats() {
        check::<f64>(
            debug,
            &[
                ("x = 1.5", ok("1.5")),
                ("x = -0.5", ok("-0.5")),
                ("x = 2", ok("2.0")),
                ("x = -2", ok("-2.0")),
                ("x = 0x10", ok("16.0")),
                ("x = 1e3", ok("1000.0")),
                ("x = 2.5e-1_f64", ok("0.25")),
                ("x = 1.5f32", ok("1.5")),
                ("x = \"2.5\"", ok("2.5")),
                ("x = \"-1e3\"", ok("-1000.0")),
                ("x = \"inf\"", ok("inf")),
                ("x = \"-infinity\"", ok("-inf")),
                ("x = \"NaN\"", ok("NaN")),
                (
                    "x = 1e400",
                    err("Value `1e400` out of range for `f64`", "1e400"),
                ),
                (
                    "x = -1e400",
                    err("Value `-1e400` out of range for `f64`", "-1e400"),
                ),
                (
                    "x = \"1e400\"",
                    err("Value `1e400` out of range for `f64`", "\"1e400\""),
                ),
                ("x = \"abc\"", err("Unknown literal value `abc`", "\"abc\"")),
                ("x = \"1_0\"", err("Unknown literal value `1_0`", "\"1_0\"")),
                ("x = 'c'", err("Unexpected type `char`", "'c'")),
                ("x = true", err("Unexpected type `bool`", "true")),
                ("x = x", err("Unexpected type `path`", "x")),
                ("x = -x", err("Unexpected type `unary`", "-x")),
                (
                    "x = 1.0 / 3.0",
                    err("Unexpected type `binary`", "1.0 / 3.0"),
                ),
                ("x", err("Unexpected meta-item format `word`", "x")),
            ],
        );
        check::<f32>(
            debug,
            &[
                ("x = 3.5", ok("3.5")),
                ("x = -3", ok("-3.0")),
                (
                    "x = 1e39",
                    err("Value `1e39` out of range for `f32`", "1e39"),
                ),
                (
                    "x = \"1e39\"",
                    err("Value `1e39` out of range for `f32`", "\"1e39\""),
                ),
            ],
        );
    }

    #[test]
    fn chars() {
        check::<char>(
            debug,
            &[
                ("c = 'x'", ok("'x'")),
                ("c = '\\n'", ok("'\\n'")),
                ("c = '\\u{e9}'", ok("'é'")),
                ("c = \"x\"", err("Unexpected type `string`", "\"x\"")),
                ("c = 1", err("Unexpected type `int`", "1")),
                ("c = b'x'", err("Unexpected type `byte`", "b'x'")),
                ("c = x", err("Unexpected type `path`", "x")),
                ("c", err("Unexpected meta-item format `word`", "c")),
            ],
        );
    }

    /// What a `macro_rules!` expansion hands over for `$n:expr`: the
    /// expression in an invisible group.
    fn grouped(tokens: TokenStream) -> Group {
        Group::new(Delimiter::None, tokens)
    }

    #[test]
    fn numbers_in_invisible_groups() {
        let minus_one = grouped(quote!(-1));
        let meta: Meta = syn::parse2(quote!(n = #minus_one)).unwrap();
        assert_eq!(i32::from_meta(&meta).unwrap(), -1);
        assert_eq!(f32::from_meta(&meta).unwrap(), -1.0);
        let err = u8::from_meta(&meta).unwrap_err();
        assert_eq!(err.to_string(), "Value `-1` out of range for `u8`");

        let inner = grouped(quote!(7));
        let negated = grouped(quote!(-#inner));
        let meta: Meta = syn::parse2(quote!(n = #negated)).unwrap();
        assert_eq!(i64::from_meta(&meta).unwrap(), -7);
    }
}
