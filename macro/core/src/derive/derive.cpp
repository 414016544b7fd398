#include "derive/derive.h"

#include "codegen/from_meta_impl.h"
#include "codegen/reader_impl.h"
#include "error/error.h"
#include "error/panic.h"
#include "options/records.h"
#include "syntax/item.h"
#include "syntax/syntax_error.h"

namespace tavelin::derive {

std::string_view name(Kind kind) { return options::kDeriveNames[static_cast<size_t>(kind)]; }

std::optional<Kind> kind_from_name(std::string_view n) {
  for (size_t i = 0; i < options::kDeriveNames.size(); ++i) {
    if (options::kDeriveNames[i] == n) return static_cast<Kind>(i);
  }
  return std::nullopt;
}

namespace {

// A driver: the impl printed from the options record (read after `row`, for
// the attribute readers), or the compile errors of everything wrong with the
// declaration.
template <class Options, class... Row>
syntax::TokenStream drive(syntax::Declaration&& di, size_t input_size, const Row&... row) {
  // The answer has tens of tokens per token of input. Reserved before the
  // options are read, a large answer's buffer is mapped from the start and
  // grows in place, instead of leaving the allocator the freed copies of
  // each smaller size. Capped, since the input's count includes attributes
  // the derive never reads: past 32 MiB the buffer grows as usual.
  syntax::TokenStream out;
  out.reserve(input_size < (size_t{1} << 16) ? input_size * 32 : size_t{1} << 21);
  error::Result<Options> options = Options::new_(row..., di);
  // The record holds what generation reads: the tree goes before the output
  // grows, which on a large declaration is most of the memory held at once.
  { syntax::Declaration done = std::move(di); }
  if (!options.ok()) return options.take_error().write_errors();
  codegen::print(options.value(), out);
  return out;
}

}  // namespace

syntax::TokenStream expand(Kind kind, const syntax::TokenStream& input) {
  if (kind == Kind::FromMetaItem) {
    // The input is not even parsed: the answer is the same for any tokens.
    return error::Error::custom("tavelin::FromMetaItem has been replaced by tavelin::FromMeta").write_errors();
  }
  // Input that is not one declaration gets the parser's errors, and no driver runs.
  auto declaration = syntax::parse_declaration(input);
  if (!declaration) return declaration.error().to_compile_errors();
  syntax::Declaration&& di = std::move(declaration).value();
  switch (kind) {
    case Kind::FromMeta: return drive<options::FromMetaOptions>(std::move(di), input.size());
    case Kind::FromMetaItem: break;
    default:
      if (const options::ReaderRow* row = options::reader_row(kind)) {
        return drive<options::ReaderOptions>(std::move(di), input.size(), *row);
      }
  }
  panic("internal error: entered unreachable code");
}

}  // namespace tavelin::derive
