use super::Error;
use crate::Result;

/// Gathers the errors of a walk, so that all of them are reported at once.
///
/// An accumulator must be ended with [`Accumulator::finish`],
/// [`Accumulator::finish_with`] or [`Accumulator::into_inner`] on every path
/// that does not panic: dropping a live one panics with
/// "tavelin::error::Accumulator dropped without being finished" (followed by
/// ". {} errors were lost." when it held any). While the thread is already
/// panicking the check is skipped.
///
/// ```
/// use tavelin::{Error, Result};
///
/// fn check(names: &[&str]) -> Result<Vec<String>> {
///     let mut errors = Error::accumulator();
///     let mut kept = Vec::new();
///     for name in names {
///         let result = if name.is_empty() {
///             Err(Error::custom("empty name"))
///         } else {
///             Ok(name.to_string())
///         };
///         if let Some(name) = errors.handle(result) {
///             kept.push(name);
///         }
///     }
///     errors.finish_with(kept)
/// }
///
/// assert_eq!(check(&["a", "b"]).unwrap(), ["a", "b"]);
/// assert_eq!(check(&["", "b", ""]).unwrap_err().len(), 2);
/// ```
#[derive(Debug)]
#[must_use = "an Accumulator must be finished, or it panics when dropped"]
pub struct Accumulator(Option<Vec<Error>>);

const DEFUSED: &str = "tavelin internal error: Accumulator accessed after defuse";

impl Accumulator {
    /// The value of `result`, or `None` after storing its error.
    pub fn handle<T>(&mut self, result: Result<T>) -> Option<T> {
        match result {
            Ok(value) => Some(value),
            Err(error) => {
                self.push(error);
                None
            }
        }
    }

    /// Stores an error.
    pub fn push(&mut self, error: Error) {
        self.errors().push(error);
    }

    /// The stored errors, to append to.
    pub fn errors(&mut self) -> &mut Vec<Error> {
        self.0.as_mut().unwrap_or_else(|| panic!("{}", DEFUSED))
    }

    /// Ends the accumulator and gives the stored errors, in order.
    pub fn into_inner(mut self) -> Vec<Error> {
        self.0.take().unwrap_or_else(|| panic!("{}", DEFUSED))
    }

    /// Ends the accumulator: success when nothing was stored, else the stored
    /// errors as one ([`Error::multiple`]).
    pub fn finish(self) -> Result<()> {
        self.finish_with(())
    }

    /// Ends the accumulator: `value` when nothing was stored, else the stored
    /// errors as one ([`Error::multiple`]), and `value` is dropped.
    pub fn finish_with<T>(self, value: T) -> Result<T> {
        let errors = self.into_inner();
        if errors.is_empty() {
            Ok(value)
        } else {
            Err(Error::multiple(errors))
        }
    }
}

impl Default for Accumulator {
    fn default() -> Self {
        Accumulator(Some(Vec::new()))
    }
}

impl Drop for Accumulator {
    fn drop(&mut self) {
        if std::thread::panicking() {
            return;
        }
        match &self.0 {
            None => {}
            Some(errors) if errors.is_empty() => {
                panic!("tavelin::error::Accumulator dropped without being finished")
            }
            Some(errors) => panic!(
                "tavelin::error::Accumulator dropped without being finished. {} errors were lost.",
                errors.len()
            ),
        }
    }
}
