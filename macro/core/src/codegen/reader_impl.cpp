/*
 * Generates the impl of an attribute-reading derive from its row, so that the derives share one
 * path and differ only in data. The rows' texts become a constant table of templates; `from` pairs
 * a row with its entry by index and borrows the receiver's parts from the options. `print` either
 * delegates a newtype receiver to its inner type or assembles the shape check, initializers and
 * default for `common_body`. Both ways end in `wrap`, which adds the impl header.
 */
#include "codegen/reader_impl.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "codegen/paths.h"
#include "codegen/shape.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

// The row's texts as templates, each lexed on first use.
class ReaderTemplates {
  // One a reserved field of the row, each the empty text past its last.
  template <size_t... I>
  static constexpr std::array<quote::StaticTemplate, sizeof...(I)> inits_of(const options::ReaderRow& row,
                                                                            std::index_sequence<I...>) {
    // The index test guards the subscript: a row with two reserved fields is read at 0 and 1 only,
    // while the array still gets all its slots.
    return {quote::StaticTemplate(I < row.reserved.size() ? row.reserved[I].init : std::string_view())...};
  }

 public:
  // A row without check text of its own gets `#shapes`, which prints the stream held in `supports`
  // as it is.
  constexpr explicit ReaderTemplates(const options::ReaderRow& row)
      : input_type(row.input_type),
        attrs(row.attrs),
        supports_check(row.supports_check.empty() ? std::string_view("#shapes") : row.supports_check),
        inits(inits_of(row, std::make_index_sequence<options::kMaxReserved>())) {}

  quote::StaticTemplate input_type;
  quote::StaticTemplate attrs;
  quote::StaticTemplate supports_check;
  // One a reserved field; empty (and never printed) for "attrs".
  std::array<quote::StaticTemplate, options::kMaxReserved> inits;
};

namespace {

// One a row, in the rows' order.
constinit const ReaderTemplates kTemplates[] = {
#define TAVELIN_READER(Name, ...) ReaderTemplates(*options::reader_row(options::Kind::Name)),
#include "tavelin_derives.def"
};

}  // namespace

ReaderImpl ReaderImpl::from(const options::ReaderOptions& options) {
  const options::ReaderRow& row = *options.row;
  ReaderImpl r;
  r.row = &row;
  // A row's position in `kReaderRows` is also its position in `kTemplates`, so `options.row` must
  // point into that array and both tables must keep the same order.
  r.templates = &kTemplates[&row - options::kReaderRows];
  r.base_ = TraitImpl::from(options.base.container);
  r.attr_names_ = &options.base.attr_names;
  // The row can veto the option: where it lacks `from_ident`, the flag stays false whatever the
  // options say.
  r.from_ident = row.from_ident && options.base.from_ident;
  // An absent field is pushed as null, not left out, because `print` matches `reserved[i]` with
  // `row->reserved[i]` and `templates->inits[i]` by position.
  for (size_t i = 0; i < row.reserved.size(); ++i) r.reserved.push_back(slot(options.reserved[i]));
  r.forward_attrs_ = as_forward_attrs(options.base);
  // The validator of a whole body, or the shapes of one variant's fields.
  if (options.supports) Printed(*options.supports).print(r.supports.emplace());
  // `emplace` starts a fresh stream, so if both options were set only the field shapes would
  // remain.
  if (options.field_shapes) Printed(*options.field_shapes).print(r.supports.emplace());
  return r;
}

void print(const options::ReaderOptions& options, syntax::TokenStream& out) { ReaderImpl::from(options).print(out); }

syntax::TokenStream ReaderImpl::param_name() const {
  syntax::TokenStream out;
  out.push(quote::ident(row->param));
  return out;
}

syntax::TokenStream ReaderImpl::attrs_accessor() const { return templates->attrs.tokens(); }

syntax::Path ReaderImpl::trait_path() const { return fixed_path(row->trait_path); }
syntax::Path ReaderImpl::trait_bound() const { return fixed_path("::tavelin::FromMeta"); }

void ReaderImpl::print(syntax::TokenStream& out) const {
  syntax::TokenStream param = param_name();
  syntax::TokenStream method;
  method.push(quote::ident(row->method));
  // The inner type's own conversion does the work here, chosen by Rust's inference from the
  // constructor's field. The reserved fields, shapes and container default play no part; only the
  // container's transform is still applied.
  if (row->newtype_delegates && base_.data.is_struct() && base_.data.struct_fields().is_newtype()) {
    static constinit const quote::StaticTemplate delegate(R"(
      fn #method(#param: #input_type) -> ::tavelin::Result<Self> {
        ::tavelin::export::Ok(#ident(#trait_path::#method(#param)?)) #post_transform
      }
    )");
    wrap(delegate.tokens({{"method", method},
                          {"param", param},
                          {"input_type", templates->input_type.tokens()},
                          {"ident", *base_.ident},
                          {"trait_path", trait_path()},
                          {"post_transform", base_.post_transform_call()}}),
         out);
    return;
  }
  syntax::TokenStream supports_check;
  if (supports) templates->supports_check.print(supports_check, {{"shapes", *supports}});
  syntax::TokenStream inits;
  for (size_t i = 0; i < reserved.size(); ++i) {
    // An empty text marks the place of the forwarded attributes, which print their own
    // initializer, so the row's order holds for them too.
    if (row->reserved[i].init.empty()) {
      if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);
    } else {
      print_receiver_init(inits, reserved[i], templates->inits[i].tokens());
    }
  }
  static constinit const quote::StaticTemplate self_type("Self");
  syntax::TokenStream literal_type;
  if (row->ident_literal) {
    base_.ident->print(literal_type);
  } else {
    literal_type = self_type.tokens();
  }
  // The method name is passed without its length, so the row's text has to end in a null
  // character, as a string literal does.
  wrap(common_body(base_, CommonBody{row->method.data(), param, templates->input_type.tokens(), extractor(),
                                     std::move(supports_check), default_declaration(base_, from_ident, param),
                                     std::move(literal_type), std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
