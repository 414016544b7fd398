// Runs the vectors of testdata/ that the support crate's tests run too (each
// file's header defines its format): kind names, did-you-mean suggestions,
// errors with their field paths and spans, and bridge buffers.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "derive/bridge_values.h"
#include "error/error.h"
#include "print/pretty.h"
#include "support/compile_errors.h"
#include "support/lex.h"
#include "support/vectors.h"
#include "syntax/expr.h"
#include "syntax/literal.h"
#include "syntax/parse.h"

namespace tavelin::testing {
namespace {

// One line of a vector file with its number counted from 1, kept so that a failure can name the
// line.
struct Row {
  int line;
  std::vector<std::string> fields;
};

// The non-comment lines of a vector file split at TABs; a line with another
// number of fields fails the test.
std::vector<Row> rows(const std::string& contents, size_t fields) {
  std::vector<Row> out;
  std::istringstream in(contents);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    Row row{n, {}};
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      row.fields.push_back(line.substr(start, tab - start));
    }
    // The text after the last TAB is a field too, so two TABs give three fields, and neighbouring
    // TABs give an empty one.
    row.fields.push_back(line.substr(start));
    EXPECT_EQ(row.fields.size(), fields) << "line " << n << ": " << line;
    // Malformed rows are reported and left out, so callers can index the fields without checking
    // the size.
    if (row.fields.size() == fields) out.push_back(std::move(row));
  }
  return out;
}

// Gets a kind's name by parsing the source and building the error that mentions it. Problems are
// returned as text in angle brackets, which matches no expected message and so appears in the
// failure output.
std::string kind_of(const std::string& what, const std::string& source) {
  syntax::TokenStream tokens = testing::tokens(source);
  if (what == "expr") {
    auto expr = syntax::parse_tokens<syntax::Expr>(tokens, [](syntax::Parser& p, syntax::Expr& e) {
      return syntax::parse_expr(p, e);
    });
    if (!expr) return "<does not parse: " + expr.error().message() + ">";
    return error::Error::unexpected_expr_type(*expr).to_string();
  }
  if (what == "lit") {
    // A literal must be a single token, so `-1`, which lexes as two, is not accepted here.
    if (tokens.tokens().size() != 1) return "<not one token>";
    auto lit = syntax::Lit::from_token(tokens.tokens()[0]);
    if (!lit) return "<not a literal>";
    return error::Error::unexpected_lit_type(*lit).to_string();
  }
  return "<no such kind of node: " + what + ">";
}

TEST(SharedVectors, KindNames) {
  std::vector<Row> all = rows(read_testdata("kinds.txt"), 3);
  // Without a lower bound, an empty or cut-off file would pass with the loop checking little or
  // nothing.
  EXPECT_GT(all.size(), 40u);
  for (const Row& row : all) {
    EXPECT_EQ(kind_of(row.fields[0], row.fields[1]), "Unexpected type `" + row.fields[2] + "`")
        << "line " << row.line << ": " << row.fields[1];
  }
}

// Every kind that source text can give is in the vectors, so both sides are
// held to its name.
TEST(SharedVectors, KindNamesCoverEveryKind) {
  std::set<std::pair<std::string, std::string>> named;
  for (const Row& row : rows(read_testdata("kinds.txt"), 3)) named.emplace(row.fields[0], row.fields[2]);
  // An expression in an invisible group comes only from a macro's fragment,
  // and verbatim nodes are what the parser keeps unparsed.
  const std::set<std::string> unwritable = {"group", "verbatim"};
  // Including kinds.def with one macro defined turns each entry of that kind into its name and a
  // comma. The lists follow the definitions, so a kind added there without a case in kinds.txt
  // fails this test.
  const std::pair<const char*, std::vector<std::string>> kinds[] = {
      {"expr",
       {
#define TAVELIN_EXPR_KIND(kind, name) name,
#include "syntax/kinds.def"
       }},
      {"lit",
       {
#define TAVELIN_LIT_KIND(kind, name) name,
#include "syntax/kinds.def"
       }},
  };
  for (const auto& [what, names] : kinds) {
    for (const std::string& name : names) {
      if (unwritable.count(name)) continue;
      EXPECT_TRUE(named.count({what, name})) << what << " kind `" << name << "` has no case in kinds.txt";
    }
  }
}

TEST(SharedVectors, DidYouMean) {
  std::vector<Row> all = rows(read_testdata("did_you_mean.txt"), 3);
  EXPECT_GT(all.size(), 10u);
  for (const Row& row : all) {
    const std::string& name = row.fields[0];
    std::vector<std::string> alts;
    // A lone `-` stands for no alternatives in the second column and for no suggestion in the
    // third.
    if (row.fields[1] != "-") {
      std::istringstream words(row.fields[1]);
      for (std::string w; std::getline(words, w, ' ');) alts.push_back(w);
    }
    auto suggestion = error::did_you_mean(name, alts);
    std::string got = suggestion ? suggestion->second : "-";
    EXPECT_EQ(got, row.fields[2]) << "line " << row.line << ": " << name;
    std::string message = error::ErrorUnknownField::with_alts(name, alts).to_string();
    std::string expected = "Unknown field: `" + name + "`";
    // The expected message is built from the suggestion checked above, so the error text and
    // did_you_mean cannot drift apart.
    if (suggestion) expected += ". Did you mean `" + suggestion->second + "`?";
    EXPECT_EQ(message, expected) << "line " << row.line;
  }
}

// Builds an error from the vectors' notation (see testdata/errors.txt).
class ErrorNotation {
 public:
  // Splits at white space, so brackets and commas must stand as words of their own and an argument
  // cannot contain a space. The tokens are kept by reference and must outlive this object.
  ErrorNotation(const std::string& text, const syntax::TokenStream& tokens) : tokens_(tokens) {
    std::istringstream in(text);
    for (std::string w; in >> w;) words_.push_back(w);
  }

  // Reads one error, either a leaf `kind:argument` or a list in brackets, and then the modifiers
  // behind it. In `[ missing:a at b , custom:x ] @0` the inner call reads `missing:a at b` and
  // stops at the comma, which the list loop takes. The `@0` after the bracket applies to the whole
  // list. Malformed notation throws, and the test reports it.
  error::Error parse() {
    using error::Error;
    using error::ErrorKind;
    std::string word = take();
    std::optional<Error> err;
    if (word == "[") {
      // The first element is read unconditionally, so `[ ]` is refused: the `]` is taken for a
      // leaf and has no colon.
      std::vector<Error> errors{parse()};
      for (std::string sep = take(); sep != "]"; sep = take()) {
        if (sep != ",") throw std::runtime_error("expected `,` or `]`, found " + sep);
        errors.push_back(parse());
      }
      err = Error::multiple(std::move(errors));
    } else {
      // Splits at the first colon only, so the argument may contain more of them.
      size_t colon = word.find(':');
      if (colon == std::string::npos) throw std::runtime_error("not a leaf: " + word);
      std::string kind = word.substr(0, colon), arg = word.substr(colon + 1);
      if (kind == "custom") err = Error::custom(arg);
      else if (kind == "duplicate") err = Error::duplicate_field(arg);
      else if (kind == "missing") err = Error(ErrorKind::MissingField{arg});
      else if (kind == "unknown") err = Error::unknown_field(arg);
      else if (kind == "format") err = Error::unsupported_format(arg);
      else if (kind == "type") err = Error::unexpected_type(arg);
      else if (kind == "value") err = Error::unknown_value(arg);
      else if (kind == "few") err = Error(ErrorKind::TooFewItems{std::stoul(arg)});
      else if (kind == "many") err = Error(ErrorKind::TooManyItems{std::stoul(arg)});
      else throw std::runtime_error("no such leaf: " + kind);
    }
    // Modifiers apply in the order written, and there may be several. Any other word ends the loop
    // without being consumed, so an enclosing list finds its comma or bracket.
    while (next_ < words_.size()) {
      const std::string& w = words_[next_];
      if (w == "at") {
        ++next_;
        err = std::move(*err).prepend_at({take()});
      } else if (w.starts_with("@")) {
        ++next_;
        size_t dash = w.find('-');
        // `@3` names one token and `@0-2` a range. For `@0-2` the dash is at 2 and the substring
        // is `0-`, of which stoul reads the digits and stops at the dash. Without a dash the
        // substring runs to the end of the word.
        size_t first = std::stoul(w.substr(1, dash));
        size_t last = dash == std::string::npos ? first : std::stoul(w.substr(dash + 1));
        err = std::move(*err).with_span(syntax::SpanRange(span_of(first), span_of(last)));
      } else {
        break;
      }
    }
    return std::move(*err);
  }

 private:
  std::string take() {
    if (next_ == words_.size()) throw std::runtime_error("unexpected end of the error");
    return words_[next_++];
  }
  // The index counts tokens of the flat stream, in which a group is one token followed by its
  // contents.
  syntax::Span span_of(size_t i) const {
    if (i >= tokens_.tokens().size()) throw std::runtime_error("no token " + std::to_string(i));
    return tokens_.tokens()[i].span;
  }

  const syntax::TokenStream& tokens_;
  std::vector<std::string> words_;
  size_t next_ = 0;
};

TEST(SharedVectors, ErrorsWithPathsAndSpans) {
  std::istringstream in(read_testdata("errors.txt"));
  std::string line;
  int count = 0;
  // The lines are split here and not by rows because their number of fields varies: source,
  // notation, message, then one field for each expected compile error, of which there must be at
  // least one.
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    ++count;
    SCOPED_TRACE("line " + std::to_string(n));
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    ASSERT_GE(fields.size(), 4u) << line;
    const std::string& source = fields[0];
    syntax::Lexed lexed = lex(source);
    try {
      error::Error err = ErrorNotation(fields[1], lexed.tokens).parse();
      // This has to come before write_errors, which is called on the moved error.
      EXPECT_EQ(err.to_string(), fields[2]);
      std::vector<std::string> rendered = compile_errors(std::move(err).write_errors(), [&](syntax::SpanRange r) {
        return span_range_text(lexed, source, r);
      });
      EXPECT_EQ(rendered, std::vector<std::string>(fields.begin() + 3, fields.end()));
    } catch (const std::exception& e) {
      ADD_FAILURE() << fields[1] << ": " << e.what();
    }
  }
  EXPECT_GT(count, 5);
}

// Always means refused in both directions. AsInput means refused as input but accepted as an
// answer.
enum class Rejected { No, Always, AsInput };

struct BridgeCase {
  int line = 0;
  std::string name;
  Rejected rejected = Rejected::No;
  derive::Direction direction = derive::Direction::Input;
  std::string tokens;
  std::vector<uint8_t> bytes;
};

// Reads cases made of a heading `== name`, one line with the expected outcome, and then lines of
// hexadecimal byte pairs up to the next heading. Bytes are always added to the latest case.
std::vector<BridgeCase> bridge_cases(const std::string& contents) {
  std::vector<BridgeCase> out;
  std::istringstream in(contents);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.starts_with("== ")) {
      BridgeCase c;
      c.line = n;
      c.name = line.substr(3);
      out.push_back(std::move(c));
      if (!std::getline(in, line)) break;
      // The outcome line was read inside the loop body, so it has to be counted here to keep later
      // line numbers right.
      ++n;
      if (line == "rejected") {
        out.back().rejected = Rejected::Always;
      } else if (line == "rejected input") {
        out.back().rejected = Rejected::AsInput;
      } else if (line.starts_with("tokens\t")) {
        // Both `tokens` and `answer` have six letters, so with the TAB the text starts at index 7
        // either way.
        out.back().tokens = line.substr(7);
      } else if (line.starts_with("answer\t")) {
        out.back().direction = derive::Direction::Answer;
        out.back().tokens = line.substr(7);
      } else {
        ADD_FAILURE() << "line " << n << ": neither `tokens`, `answer` nor `rejected`";
      }
      continue;
    }
    // Drops a trailing comment. Without a `#`, find returns npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    std::istringstream pairs(line);
    for (std::string pair; pairs >> pair;) {
      // The check for an empty list comes first because bytes before the first heading have no
      // case to go to. The casts are needed because isxdigit is undefined for negative char
      // values.
      if (out.empty() || pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
          !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
        ADD_FAILURE() << "line " << n << ": not a byte: " << pair;
        continue;
      }
      out.back().bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    }
  }
  return out;
}

TEST(SharedVectors, BridgeBuffers) {
  std::vector<BridgeCase> all = bridge_cases(read_testdata("bridge.txt"));
  EXPECT_GT(all.size(), 10u);
  for (const BridgeCase& c : all) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.name);
    if (c.rejected != Rejected::No) {
      EXPECT_TRUE(std::holds_alternative<derive::BridgeError>(derive::decode_buffer(c.bytes)));
      auto answer = derive::decode_buffer(c.bytes, derive::Direction::Answer);
      // An equality, so it checks both outcomes: Always must fail as an answer as well, and
      // AsInput must decode.
      EXPECT_EQ(std::holds_alternative<derive::BridgeError>(answer), c.rejected == Rejected::Always);
      continue;
    }
    auto decoded = derive::decode_buffer(c.bytes, c.direction);
    auto* buffer = std::get_if<derive::DecodedBuffer>(&decoded);
    if (!buffer) {
      ADD_FAILURE() << "refused: " << std::get<derive::BridgeError>(decoded).message;
      continue;
    }
    EXPECT_EQ(syntax::spaced(buffer->tokens), c.tokens);
    auto encoded = derive::encode_buffer(buffer->tokens, buffer->span_count);
    auto* bytes = std::get_if<std::vector<uint8_t>>(&encoded);
    if (!bytes) {
      ADD_FAILURE() << "not re-encoded: " << std::get<derive::BridgeError>(encoded).message;
      continue;
    }
    // Encoding the decoded tokens must give the very same bytes, so a vector also fixes the one
    // form the encoder writes, beyond what the decoder accepts.
    EXPECT_EQ(*bytes, c.bytes);
  }
}

}  // namespace
}  // namespace tavelin::testing
