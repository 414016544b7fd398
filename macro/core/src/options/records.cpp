#include "options/records.h"

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "from_meta/impls.h"

namespace tavelin::options {

namespace {

// `supports(...)` read as `Shapes`, replacing an earlier list.
template <class Shapes>
Result<void> read_supports(std::optional<Shapes>& slot, const syntax::Meta& item) {
  Result<Shapes> shapes = from_meta::FromMeta<Shapes>::from_meta(item);
  if (!shapes.ok()) return shapes.take_error();
  slot = std::move(shapes).value();
  return {};
}

}  // namespace

// FromMeta ----------------------------------------------------------------

Result<FromMetaOptions> FromMetaOptions::new_(const syntax::Declaration& di) {
  return read_declaration<FromMetaOptions, Core>(di);
}

void FromMetaOptions::validate_body(error::Accumulator& errors) const {
  base.validate_body(errors);
  if (!base.data.is_enum()) return;
  // `word = false` counts too, and so does a skipped variant.
  std::vector<const InputVariant*> words;
  for (const InputVariant& variant : base.data.variants()) {
    if (variant.word) words.push_back(&variant);
  }
  if (words.size() < 2) return;
  for (const InputVariant* variant : words) {
    errors.push(Error::custom("`#[tavelin(word)]` can only be applied to one variant").with_span(variant->word->span()));
  }
}

// The attribute readers -------------------------------------------------

template <Kind K>
Result<ReaderOptions<K>> ReaderOptions<K>::new_(const syntax::Declaration& di) {
  Result<ReaderOptions> read = read_declaration<ReaderOptions, OuterFrom>(di);
  if constexpr (K == Kind::FromAttributes) {
    if (!read.ok()) return read;
    // Forwarding alone collects too: only a receiver that neither reads nor
    // forwards anything is refused.
    const OuterFrom& outer = read.value().base;
    bool forwards = outer.attrs && outer.forward_attrs && !outer.forward_attrs->is_empty();
    if (!read.value().is_newtype() && outer.attr_names.empty() && !forwards) {
      return Error::custom("FromAttributes without attributes collects nothing");
    }
  }
  return read;
}

template <Kind K>
Result<void> ReaderOptions<K>::parse_nested(const syntax::Meta& item) {
  if constexpr (!std::is_same_v<Shapes, NoShapes>) {
    if (item.path().is_ident("supports")) return read_supports(supports, item);
  }
  return base.parse_nested(item);
}

template <Kind K>
Result<void> ReaderOptions<K>::parse_field(const syntax::Field& field) {
  // Unnamed fields never match.
  std::optional<size_t> index = field.ident ? row.find_reserved(*field.ident) : std::nullopt;
  if (!index) return base.container.parse_field(field);
  if (row.reserved[*index].name != "attrs") {
    reserved[*index] = *field.ident;
    return {};
  }
  Result<AttrsField> read = AttrsField::from_field(field);
  if (!read.ok()) return read.take_error();
  base.attrs = std::move(read).value();
  return {};
}

template <Kind K>
const syntax::Ident* ReaderOptions<K>::reserved_field(std::string_view name) const {
  for (size_t i = 0; i < reserved.size(); ++i) {
    if (row.reserved[i].name == name) return reserved[i] ? &*reserved[i] : nullptr;
  }
  return nullptr;
}

template <Kind K>
bool ReaderOptions<K>::is_newtype() const {
  const auto& data = base.container.data;
  return data.is_struct() && data.struct_fields().is_newtype();
}

#define TAVELIN_READER(Name, ...) template class ReaderOptions<Kind::Name>;
#include "tavelin_derives.def"

}  // namespace tavelin::options
