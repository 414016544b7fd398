/// A documented struct.
/** Block doc */
#[doc = "explicit"]
#[cfg_attr(feature = "x", derive(Debug))]
struct Doc {
    /// field doc
    field: u8,
}
