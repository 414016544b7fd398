use std::fmt;

use super::Error;

/// What went wrong, with the names or values the message needs.
///
/// Every kind has a fixed message, which is what [`Error`] displays before
/// its field path:
///
/// ```
/// use tavelin::error::{Error, ErrorKind};
///
/// let err = Error::new(ErrorKind::TooManyItems(1));
/// assert_eq!(err.to_string(), "Too many items: Expected no more than 1");
/// ```
#[derive(Clone, Debug)]
pub enum ErrorKind {
    /// Free text, shown as it is.
    Custom(String),
    /// "Duplicate field `{}`".
    DuplicateField(String),
    /// "Missing field `{}`".
    MissingField(String),
    /// "Unsupported shape `{}`", followed by ". Expected {}." when `expected`
    /// is given.
    UnsupportedShape {
        /// The shape that was found.
        observed: String,
        /// The shapes that would have been accepted, as text.
        expected: Option<String>,
    },
    /// "Unknown field: `{}`", possibly with a suggestion.
    UnknownField(ErrorUnknownField),
    /// "Unexpected meta-item format `{}`".
    UnsupportedFormat(String),
    /// "Unexpected type `{}`".
    UnexpectedType(String),
    /// "Unknown literal value `{}`".
    UnknownValue(String),
    /// "Too few items: Expected at least {}".
    TooFewItems(usize),
    /// "Too many items: Expected no more than {}".
    TooManyItems(usize),
    /// Several errors reported together.
    Multiple(Vec<Error>),
}

impl ErrorKind {
    /// The number of leaf errors: the sum over the children of a
    /// [`ErrorKind::Multiple`], 1 for every other kind.
    ///
    /// ```
    /// use tavelin::error::ErrorKind;
    ///
    /// assert_eq!(ErrorKind::UnknownValue("x".into()).len(), 1);
    /// ```
    #[allow(clippy::len_without_is_empty)] // a kind is never empty
    pub fn len(&self) -> usize {
        match self {
            ErrorKind::Multiple(errors) => errors.iter().map(Error::len).sum(),
            _ => 1,
        }
    }
}

impl fmt::Display for ErrorKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            ErrorKind::Custom(text) => f.write_str(text),
            ErrorKind::DuplicateField(name) => write!(f, "Duplicate field `{}`", name),
            ErrorKind::MissingField(name) => write!(f, "Missing field `{}`", name),
            ErrorKind::UnsupportedShape { observed, expected } => {
                write!(f, "Unsupported shape `{}`", observed)?;
                if let Some(expected) = expected {
                    write!(f, ". Expected {}.", expected)?;
                }
                Ok(())
            }
            ErrorKind::UnknownField(field) => field.fmt(f),
            ErrorKind::UnsupportedFormat(format) => {
                write!(f, "Unexpected meta-item format `{}`", format)
            }
            ErrorKind::UnexpectedType(ty) => write!(f, "Unexpected type `{}`", ty),
            ErrorKind::UnknownValue(value) => write!(f, "Unknown literal value `{}`", value),
            ErrorKind::TooFewItems(min) => write!(f, "Too few items: Expected at least {}", min),
            ErrorKind::TooManyItems(max) => {
                write!(f, "Too many items: Expected no more than {}", max)
            }
            ErrorKind::Multiple(errors) if errors.len() == 1 => errors[0].fmt(f),
            ErrorKind::Multiple(errors) => {
                f.write_str("Multiple errors: (")?;
                for (i, error) in errors.iter().enumerate() {
                    if i > 0 {
                        f.write_str(", ")?;
                    }
                    error.fmt(f)?;
                }
                f.write_str(")")
            }
        }
    }
}

impl From<ErrorUnknownField> for ErrorKind {
    fn from(field: ErrorUnknownField) -> Self {
        ErrorKind::UnknownField(field)
    }
}

/// The payload of [`ErrorKind::UnknownField`]: the name as the user wrote
/// it, and the nearest known name, if one is close enough.
///
/// ```
/// use tavelin::error::ErrorUnknownField;
///
/// let field = ErrorUnknownField::with_alts("wiht", &["with", "rename"]);
/// assert_eq!(field.to_string(), "Unknown field: `wiht`. Did you mean `with`?");
/// ```
#[derive(Clone, Debug)]
pub struct ErrorUnknownField {
    name: String,
    did_you_mean: Option<(f64, String)>,
}

impl ErrorUnknownField {
    /// An unknown field `name` with the given suggestion: its similarity score
    /// (kept, never shown) and the suggested name.
    pub fn new<T: Into<String>>(name: T, did_you_mean: Option<(f64, String)>) -> Self {
        ErrorUnknownField {
            name: name.into(),
            did_you_mean,
        }
    }

    /// An unknown field `name`, suggesting the alternative that
    /// [`did_you_mean`] picks.
    pub fn with_alts<'a, T, I>(name: &str, alternates: I) -> Self
    where
        T: AsRef<str> + ?Sized + 'a,
        I: IntoIterator<Item = &'a T>,
    {
        ErrorUnknownField::new(name, did_you_mean(name, alternates))
    }

    /// Takes a better suggestion among `alternates`, keeping the current one
    /// when no alternative scores strictly higher.
    pub(crate) fn add_alts(&mut self, alternates: &[&str]) {
        if let Some((score, alt)) = did_you_mean(&self.name, alternates.iter().copied()) {
            let better = match &self.did_you_mean {
                Some((best, _)) => score > *best,
                None => true,
            };
            if better {
                self.did_you_mean = Some((score, alt));
            }
        }
    }
}

impl From<&str> for ErrorUnknownField {
    fn from(name: &str) -> Self {
        ErrorUnknownField::new(name, None)
    }
}

impl From<String> for ErrorUnknownField {
    fn from(name: String) -> Self {
        ErrorUnknownField::new(name, None)
    }
}

impl fmt::Display for ErrorUnknownField {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "Unknown field: `{}`", self.name)?;
        if let Some((_, alt)) = &self.did_you_mean {
            write!(f, ". Did you mean `{}`?", alt)?;
        }
        Ok(())
    }
}

/// The alternative most similar to `field`, with its score, if one scores
/// strictly above 0.8 by Jaro-Winkler similarity; on equal scores the earlier
/// alternative wins. An alternative equal to `field` is never offered.
///
/// ```
/// use tavelin::error::did_you_mean;
///
/// let (_, alt) = did_you_mean("attribtes", &["attributes", "forward_attrs"]).unwrap();
/// assert_eq!(alt, "attributes");
/// assert!(did_you_mean("w", &["with"]).is_none());
/// assert!(did_you_mean("hidden", &["hidden"]).is_none());
/// ```
pub fn did_you_mean<'a, T, I>(field: &str, alternates: I) -> Option<(f64, String)>
where
    T: AsRef<str> + ?Sized + 'a,
    I: IntoIterator<Item = &'a T>,
{
    let field: Vec<char> = field.chars().collect();
    let mut best: Option<(f64, &'a str)> = None;
    for alt in alternates {
        let alt = alt.as_ref();
        // The unknown name itself is never offered, whatever it scores.
        if alt.chars().eq(field.iter().copied()) {
            continue;
        }
        let chars: Vec<char> = alt.chars().collect();
        let score = jaro_winkler(&field, &chars);
        if score > 0.8 && best.is_none_or(|(best_score, _)| score > best_score) {
            best = Some((score, alt));
        }
    }
    best.map(|(score, alt)| (score, alt.to_owned()))
}

fn jaro_winkler(a: &[char], b: &[char]) -> f64 {
    let j = jaro(a, b);
    if j <= 0.7 {
        return j;
    }
    let prefix = a.iter().zip(b).take(4).take_while(|(x, y)| x == y).count();
    j + 0.1 * prefix as f64 * (1.0 - j)
}

fn jaro(a: &[char], b: &[char]) -> f64 {
    if a.is_empty() && b.is_empty() {
        return 1.0;
    }
    if a.is_empty() || b.is_empty() {
        return 0.0;
    }
    let window = (a.len().max(b.len()) / 2).saturating_sub(1);
    let mut b_taken = vec![false; b.len()];
    let mut a_matched = Vec::new();
    for (i, c) in a.iter().enumerate() {
        let lo = i.saturating_sub(window);
        let hi = (i + window + 1).min(b.len());
        for j in lo..hi {
            if !b_taken[j] && b[j] == *c {
                b_taken[j] = true;
                a_matched.push(*c);
                break;
            }
        }
    }
    let m = a_matched.len();
    if m == 0 {
        return 0.0;
    }
    let b_matched = b.iter().zip(&b_taken).filter(|(_, t)| **t).map(|(c, _)| c);
    let half_transpositions = a_matched
        .iter()
        .zip(b_matched)
        .filter(|(x, y)| x != y)
        .count();
    let t = (half_transpositions / 2) as f64;
    let m = m as f64;
    (m / a.len() as f64 + m / b.len() as f64 + (m - t) / m) / 3.0
}

#[cfg(test)]
mod tests {
    use super::*;

    fn score(a: &str, b: &str) -> f64 {
        let a: Vec<char> = a.chars().collect();
        let b: Vec<char> = b.chars().collect();
        jaro_winkler(&a, &b)
    }

    #[test]
    fn jaro_winkler_scores() {
        assert_eq!(score("wiht", "with"), 14.0 / 15.0);
        assert_eq!(score("w", "with"), 0.775);
        assert_eq!(score("", ""), 1.0);
        assert_eq!(score("", "a"), 0.0);
        assert_eq!(score("abc", "xyz"), 0.0);
        assert_eq!(score("same", "same"), 1.0);
        // Characters, not bytes: each of these is one character.
        assert_eq!(score("é", "é"), 1.0);
        assert_eq!(score("éa", "éb"), jaro_winkler(&['x', 'a'], &['x', 'b']));
    }

    #[test]
    fn suggestion_needs_a_score_strictly_above_threshold() {
        // Jaro 0.75 with a common prefix of two: exactly 0.8.
        assert_eq!(score("ab", "abcdefgh"), 0.8);
        assert!(did_you_mean("ab", &["abcdefgh"]).is_none());
        assert!(did_you_mean("x", &[] as &[&str]).is_none());
    }

    #[test]
    fn suggestion_is_never_the_name_itself() {
        assert!(did_you_mean("hidden", &["hidden"]).is_none());
        assert_eq!(
            did_you_mean("hidden", &["hidden", "hiddn"]).unwrap().1,
            "hiddn"
        );
        let mut field = ErrorUnknownField::with_alts("hidden", &["other"]);
        field.add_alts(&["hidden"]);
        assert_eq!(field.to_string(), "Unknown field: `hidden`");
    }

    #[test]
    fn suggestion_prefers_the_best_then_the_first() {
        let (s, alt) = did_you_mean("wiht", &["rename", "with"]).unwrap();
        assert_eq!((s, alt.as_str()), (14.0 / 15.0, "with"));
        // Both differ from "with" in the last letter only: equal scores, and
        // the first given wins.
        assert_eq!(score("with", "wita"), score("with", "witb"));
        assert_eq!(did_you_mean("with", &["wita", "witb"]).unwrap().1, "wita");
        assert_eq!(did_you_mean("with", &["witb", "wita"]).unwrap().1, "witb");
        // A later, strictly better alternative replaces an earlier one.
        assert_eq!(
            did_you_mean("abcde", &["abcxy", "abcdx"]).unwrap().1,
            "abcdx"
        );
    }

    #[test]
    fn sibling_alternatives_replace_only_a_worse_suggestion() {
        let mut field = ErrorUnknownField::with_alts("with", &["wita"]);
        // "witb" scores as high as "wita", "whit" lower: the first stays.
        field.add_alts(&["witb", "whit"]);
        assert_eq!(
            field.to_string(),
            "Unknown field: `with`. Did you mean `wita`?"
        );
        // The name itself is no better sibling.
        field.add_alts(&["with"]);
        assert_eq!(
            field.to_string(),
            "Unknown field: `with`. Did you mean `wita`?"
        );
        let mut field = ErrorUnknownField::with_alts("abcde", &["abcxy"]);
        field.add_alts(&["abcdx"]);
        assert_eq!(
            field.to_string(),
            "Unknown field: `abcde`. Did you mean `abcdx`?"
        );
        let mut field = ErrorUnknownField::from("wiht");
        field.add_alts(&["with"]);
        assert_eq!(
            field.to_string(),
            "Unknown field: `wiht`. Did you mean `with`?"
        );
    }
}
