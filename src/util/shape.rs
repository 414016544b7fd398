use std::fmt;

use quote::ToTokens;

use crate::{Error, Result};

/// The shape of a field list.
///
/// ```
/// use tavelin::util::{AsShape, Shape};
///
/// let variant: syn::Variant = syn::parse_quote!(A(u8));
/// assert_eq!(variant.fields.as_shape(), Shape::Newtype);
/// let variant: syn::Variant = syn::parse_quote!(A(u8, u8));
/// assert_eq!(variant.fields.as_shape(), Shape::Tuple);
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum Shape {
    /// Named fields, `{ a: A }`, however many.
    Named,
    /// Unnamed fields, `(A, B)`, of any number but one.
    Tuple,
    /// Exactly one unnamed field, `(A)`.
    Newtype,
    /// No field list.
    Unit,
}

const ORDER: [Shape; 4] = [Shape::Named, Shape::Tuple, Shape::Newtype, Shape::Unit];

impl Shape {
    /// The word that names the shape in `supports(...)`.
    fn word(self) -> &'static str {
        match self {
            Shape::Named => "named",
            Shape::Tuple => "tuple",
            Shape::Newtype => "newtype",
            Shape::Unit => "unit",
        }
    }

    fn description(self) -> &'static str {
        match self {
            Shape::Named => "named fields",
            Shape::Tuple => "tuple fields",
            Shape::Newtype => "a newtype field",
            Shape::Unit => "no fields",
        }
    }

    fn bit(self) -> u8 {
        1 << (self as u8)
    }
}

/// A set of accepted shapes, checked against a variant, a struct body or a
/// field list.
///
/// Its display names the accepted shapes, for messages such as "Unsupported
/// shape `enum`. Expected struct with named fields or no fields."
///
/// ```
/// use tavelin::util::{Shape, ShapeSet};
///
/// let set = ShapeSet::new(vec![Shape::Named, Shape::Unit]);
/// assert_eq!(set.to_string(), "named fields or no fields");
///
/// let variant: syn::Variant = syn::parse_quote!(Point { x: i32 });
/// assert!(set.check(&variant).is_ok());
/// let variant: syn::Variant = syn::parse_quote!(Pair(i32, i32));
/// let err = set.check(&variant).unwrap_err();
/// assert_eq!(err.to_string(), "Unsupported shape `tuple`. Expected named fields or no fields.");
/// ```
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
pub struct ShapeSet {
    bits: u8,
}

impl ShapeSet {
    /// The set of the given shapes; repeats count once.
    pub fn new<I: IntoIterator<Item = Shape>>(shapes: I) -> Self {
        ShapeSet {
            bits: shapes.into_iter().fold(0, |bits, shape| bits | shape.bit()),
        }
    }

    /// Whether no shape is accepted.
    pub fn is_empty(&self) -> bool {
        self.bits == 0
    }

    /// Whether `shape` is accepted.
    pub fn contains(&self, shape: Shape) -> bool {
        self.bits & shape.bit() != 0
    }

    /// Success when the shape of `item` is accepted; otherwise "Unsupported
    /// shape `{}`. Expected {}." with the item's shape and this set, placed
    /// at the item.
    pub fn check<T: AsShape + ?Sized>(&self, item: &T) -> Result<()> {
        let shape = item.as_shape();
        if self.contains(shape) {
            return Ok(());
        }
        let error = Error::unsupported_shape_with_expected(shape.word(), self);
        Err(match item.shape_node() {
            Some(node) => error.with_span(node),
            None => error,
        })
    }
}

impl fmt::Display for ShapeSet {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let shapes: Vec<&str> = ORDER
            .iter()
            .filter(|shape| self.contains(**shape))
            .map(|shape| shape.description())
            .collect();
        match shapes.split_last() {
            None => f.write_str("no accepted shape"),
            Some((last, [])) => f.write_str(last),
            Some((last, rest)) => write!(f, "{} or {}", rest.join(", "), last),
        }
    }
}

/// What a [`ShapeSet`] checks: something with a field list.
pub trait AsShape {
    /// The shape of the field list.
    fn as_shape(&self) -> Shape;

    /// The node a refused shape is reported at; `None` reports it without a
    /// span.
    fn shape_node(&self) -> Option<&dyn ToTokens>;
}

impl AsShape for syn::Fields {
    fn as_shape(&self) -> Shape {
        match self {
            syn::Fields::Named(_) => Shape::Named,
            syn::Fields::Unnamed(fields) if fields.unnamed.len() == 1 => Shape::Newtype,
            syn::Fields::Unnamed(_) => Shape::Tuple,
            syn::Fields::Unit => Shape::Unit,
        }
    }

    fn shape_node(&self) -> Option<&dyn ToTokens> {
        match self {
            syn::Fields::Unit => None,
            fields => Some(fields),
        }
    }
}

/// A variant's field list, reported at the whole variant.
impl AsShape for syn::Variant {
    fn as_shape(&self) -> Shape {
        self.fields.as_shape()
    }

    fn shape_node(&self) -> Option<&dyn ToTokens> {
        Some(self)
    }
}

/// A struct body's field list, reported at the fields, or at `struct` for a
/// unit struct.
impl AsShape for syn::DataStruct {
    fn as_shape(&self) -> Shape {
        self.fields.as_shape()
    }

    fn shape_node(&self) -> Option<&dyn ToTokens> {
        match &self.fields {
            syn::Fields::Unit => Some(&self.struct_token),
            fields => Some(fields),
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use syn::parse_quote;

    const ALL: [Shape; 4] = ORDER;

    #[test]
    fn each_shape_is_accepted_only_by_its_own_set() {
        let variants: [(syn::Variant, Shape); 6] = [
            (parse_quote!(A { a: u8, b: u8 }), Shape::Named),
            (parse_quote!(A {}), Shape::Named),
            (parse_quote!(A(u8, u8)), Shape::Tuple),
            (parse_quote!(A()), Shape::Tuple),
            (parse_quote!(A(u8)), Shape::Newtype),
            (parse_quote!(A), Shape::Unit),
        ];
        for (variant, shape) in &variants {
            for accepted in ALL {
                let set = ShapeSet::new([accepted]);
                assert_eq!(
                    set.check(variant).is_ok(),
                    accepted == *shape,
                    "{:?}",
                    shape
                );
                assert_eq!(set.check(&variant.fields).is_ok(), accepted == *shape);
            }
            assert!(ShapeSet::new(ALL).check(variant).is_ok());
            assert!(ShapeSet::default().check(variant).is_err());
        }
    }

    #[test]
    fn struct_bodies_are_checked_by_their_fields() {
        let cases: [(syn::DeriveInput, Shape); 4] = [
            (
                parse_quote!(
                    struct S {
                        a: u8,
                    }
                ),
                Shape::Named,
            ),
            (
                parse_quote!(
                    struct S(u8, u8);
                ),
                Shape::Tuple,
            ),
            (
                parse_quote!(
                    struct S(u8);
                ),
                Shape::Newtype,
            ),
            (
                parse_quote!(
                    struct S;
                ),
                Shape::Unit,
            ),
        ];
        for (input, shape) in cases {
            let syn::Data::Struct(body) = &input.data else {
                unreachable!()
            };
            assert!(ShapeSet::new([shape]).check(body).is_ok());
            let others = ShapeSet::new(ALL.into_iter().filter(|s| *s != shape));
            let err = others.check(body).unwrap_err();
            assert!(err.has_span(), "{:?}", shape);
            assert!(err
                .to_string()
                .starts_with(&format!("Unsupported shape `{}`", shape.word())));
        }
    }

    #[test]
    fn refusals_are_placed_at_the_item_when_it_has_tokens() {
        let set = ShapeSet::new([Shape::Named]);
        assert!(set
            .check(&syn::Fields::Unit)
            .unwrap_err()
            .explicit_span()
            .is_none());
        let unit: syn::Variant = parse_quote!(A);
        assert!(set.check(&unit).unwrap_err().has_span());
    }

    #[test]
    fn sets_display_their_shapes_in_order() {
        let cases: [(&[Shape], &str); 5] = [
            (&[], "no accepted shape"),
            (&[Shape::Unit], "no fields"),
            (&[Shape::Unit, Shape::Named], "named fields or no fields"),
            (
                &[Shape::Newtype, Shape::Tuple, Shape::Named],
                "named fields, tuple fields or a newtype field",
            ),
            (
                &ALL,
                "named fields, tuple fields, a newtype field or no fields",
            ),
        ];
        for (shapes, text) in cases {
            assert_eq!(ShapeSet::new(shapes.iter().copied()).to_string(), text);
        }
    }

    #[test]
    fn empty_only_without_shapes() {
        assert!(ShapeSet::new(vec![]).is_empty());
        assert!(!ShapeSet::new(vec![Shape::Unit, Shape::Unit]).is_empty());
        assert_eq!(
            ShapeSet::new([Shape::Unit, Shape::Unit]),
            ShapeSet::new([Shape::Unit])
        );
    }
}
