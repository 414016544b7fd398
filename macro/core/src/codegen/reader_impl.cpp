#include "codegen/reader_impl.h"

#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "codegen/paths.h"
#include "codegen/shape.h"
#include "options/records.h"
#include "quote/quote.h"

namespace tavelin::codegen {

// The row's texts, lexed once.
class ReaderTemplates {
 public:
  explicit ReaderTemplates(const options::ReaderRow& row)
      : input_type(row.input_type),
        attrs(row.attrs),
        supports_check(row.supports_check.empty() ? std::string_view("#shapes") : row.supports_check),
        // Sized at once and filled in place: growing the vector would
        // instantiate its reallocation for this one loop.
        inits(row.reserved.size()) {
    for (size_t i = 0; i < row.reserved.size(); ++i) {
      if (!row.reserved[i].init.empty()) inits[i].emplace(row.reserved[i].init);
    }
  }

  quote::Template input_type;
  quote::Template attrs;
  quote::Template supports_check;
  // Empty for "attrs".
  std::vector<std::optional<quote::Template>> inits;
};

namespace {

template <options::Kind K>
const ReaderTemplates& templates_of() {
  static const ReaderTemplates templates(options::ReaderOptions<K>::row);
  return templates;
}

}  // namespace

ReaderImpl ReaderImpl::from_parts(const options::ReaderRow& row, const ReaderTemplates& templates,
                                  const options::OuterFrom& base,
                                  std::span<const std::optional<syntax::Ident>> reserved,
                                  std::optional<syntax::TokenStream> supports) {
  ReaderImpl r;
  r.row = &row;
  r.templates = &templates;
  r.base_ = TraitImpl::from(base.container);
  r.attr_names_ = &base.attr_names;
  r.from_ident = row.from_ident && base.from_ident;
  for (const auto& field : reserved) r.reserved.push_back(slot(field));
  r.forward_attrs_ = as_forward_attrs(base);
  r.supports = std::move(supports);
  return r;
}

template <options::Kind K>
ReaderImpl ReaderImpl::from(const options::ReaderOptions<K>& options) {
  std::optional<syntax::TokenStream> supports;
  if constexpr (!std::is_same_v<typename options::ReaderOptions<K>::Shapes, options::NoShapes>) {
    if (options.supports) {
      // The shapes of one variant's fields, or the validator of a whole body.
      Printed(*options.supports).print(supports.emplace());
    }
  }
  return from_parts(options.row, templates_of<K>(), options.base, options.reserved, std::move(supports));
}

template <options::Kind K>
void print(const options::ReaderOptions<K>& options, syntax::TokenStream& out) {
  ReaderImpl::from(options).print(out);
}

#define TAVELIN_READER(Name, ...)                                                                   \
  template ReaderImpl ReaderImpl::from(const options::ReaderOptions<options::Kind::Name>& options); \
  template void print(const options::ReaderOptions<options::Kind::Name>& options, syntax::TokenStream& out);
#include "tavelin_derives.def"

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
  if (row->newtype_delegates && base_.data.is_struct() && base_.data.struct_fields().is_newtype()) {
    static const quote::Template delegate(R"(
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
    if (!templates->inits[i]) {
      if (auto attrs = forward_attrs_.as_initializer()) attrs->print(inits);
    } else {
      print_receiver_init(inits, reserved[i], templates->inits[i]->tokens());
    }
  }
  static const quote::Template self_type("Self");
  syntax::TokenStream literal_type;
  if (row->ident_literal) {
    base_.ident->print(literal_type);
  } else {
    literal_type = self_type.tokens();
  }
  wrap(common_body(base_, CommonBody{row->method.data(), param, templates->input_type.tokens(), extractor(),
                                     std::move(supports_check), default_declaration(base_, from_ident, param),
                                     std::move(literal_type), std::move(inits)}),
       out);
}

}  // namespace tavelin::codegen
