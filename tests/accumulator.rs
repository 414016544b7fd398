mod common;

use std::panic::{catch_unwind, AssertUnwindSafe};

use common::{leaves, rendered};
use tavelin::Error;

fn panic_message(f: impl FnOnce()) -> String {
    let payload = catch_unwind(AssertUnwindSafe(f)).expect_err("expected a panic");
    match payload.downcast::<String>() {
        Ok(text) => *text,
        Err(payload) => payload
            .downcast::<&str>()
            .map(|t| t.to_string())
            .expect("a text panic"),
    }
}

#[test]
fn finishing_with_nothing_stored_succeeds() {
    assert!(Error::accumulator().finish().is_ok());
    assert_eq!(Error::accumulator().finish_with(7).unwrap(), 7);
    assert!(tavelin::error::Accumulator::default()
        .into_inner()
        .is_empty());
}

#[test]
fn handle_keeps_values_and_stores_errors() {
    let mut errors = Error::accumulator();
    assert_eq!(errors.handle(Ok::<_, Error>(3)), Some(3));
    assert_eq!(errors.handle::<u8>(Err(Error::custom("A"))), None);
    errors.push(Error::custom("B"));
    errors.errors().push(Error::custom("C"));
    assert_eq!(errors.errors().len(), 3);
    let stored: Vec<String> = errors.into_inner().iter().map(|e| e.to_string()).collect();
    assert_eq!(stored, ["A", "B", "C"]);
}

#[test]
fn one_stored_error_is_returned_itself() {
    let mut errors = Error::accumulator();
    errors.push(Error::missing_field("a").at("x"));
    let err = errors.finish_with("value").unwrap_err();
    assert_eq!(err.to_string(), "Missing field `a` at x");
    assert_eq!(err.into_iter().count(), 1);
}

#[test]
fn several_stored_errors_are_one_group_in_order() {
    let mut errors = Error::accumulator();
    for text in ["first", "second", "third"] {
        errors.push(Error::custom(text));
    }
    let err = errors.finish().unwrap_err();
    assert_eq!(err.to_string(), "Multiple errors: (first, second, third)");
    assert_eq!(leaves(err.clone()), ["first", "second", "third"]);
    let messages: Vec<String> = rendered(err.write_errors(), "")
        .into_iter()
        .map(|(m, _)| m)
        .collect();
    assert_eq!(messages, ["first", "second", "third"]);
}

#[test]
fn dropping_a_live_accumulator_panics() {
    let message = panic_message(|| drop(Error::accumulator()));
    assert_eq!(
        message,
        "tavelin::error::Accumulator dropped without being finished"
    );
    let message = panic_message(|| {
        let mut errors = Error::accumulator();
        errors.push(Error::custom("A"));
        errors.push(Error::custom("B"));
    });
    assert_eq!(
        message,
        "tavelin::error::Accumulator dropped without being finished. 2 errors were lost."
    );
}

#[test]
fn a_panic_unwinding_through_a_live_accumulator_stays_the_only_one() {
    let message = panic_message(|| {
        let mut errors = Error::accumulator();
        errors.push(Error::custom("A"));
        panic!("the original panic");
    });
    assert_eq!(message, "the original panic");
}
