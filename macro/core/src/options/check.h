// The rules between options, and between options and the shape of what they
// describe, each written once. The rules between two options of one record
// run when the second of them is read, so that their errors keep their place
// among the other errors of the attribute; the rules of a whole body run
// over the body, before the error gate; the refusal of a tuple receiver runs
// once everything else is clean.
#pragma once

#include "error/accumulator.h"
#include "error/error.h"
#include "error/result.h"
#include "syntax/attr.h"
#include "syntax/ident.h"
#include "syntax/item.h"

namespace tavelin::options {

class Core;
class InputField;
class InputVariant;
class OuterFrom;
struct PostfixTransform;
struct ReaderRow;

// `map` or `and_then` where one of the two is held already: a repeat of the
// word is a duplicate, the other word excludes it.
error::Error transform_conflict(const syntax::Ident& word, const PostfixTransform& held, const syntax::Meta& item);

// After `item` set an option of `field`: `flatten` cannot go with `rename`,
// `with`, `skip` or `multiple` (the last two when true), whichever came first.
error::Result<void> check_flatten(const InputField& field, const syntax::Meta& item);

// `word` names the value of a unit variant only.
error::Result<void> check_word(const InputVariant& variant, const syntax::Meta& item);

// A record that reads no variants refuses each one.
error::Error refuse_variant(const syntax::Variant& variant);

// The body's fields (each struct variant's, for an enum): at most one
// `flatten` per field list, and names that an attribute can hold.
void check_body(const Core& container, error::Accumulator& errors);

// A FromMeta enum: at most one variant carries `word`.
void check_one_word(const Core& container, error::Accumulator& errors);

// A FromAttributes receiver must read or forward something, unless it is a
// newtype.
error::Result<void> check_collects(const OuterFrom& outer);

// A tuple struct with fields has no names for them to be read by: the
// derive's panic, unless its newtypes delegate and this is one.
void refuse_tuple_fields(const Core& container, const ReaderRow& row);

}  // namespace tavelin::options
