// tavelin-expand: what a derive makes of a declaration written as Rust source.
//
//   tavelin-expand --derive NAME [FILE]
//   tavelin-expand --parse [FILE]
//
// Reads one declaration from FILE, or from standard input without one, and
// lexes it as the compiler would. `--derive NAME` runs that derive and prints
// the generated code, pretty, on standard output; when the derive answers
// with compile errors it prints one line per error instead,
// `LINE:COL: MESSAGE`, at the error's first span in the input (`0:0` for the
// call site). `--parse` parses the declaration and prints it back as one
// line of tokens, or its parse errors in that same form. A lex error of the
// input is printed the same way.
//
// Exit status: 0 code printed, 1 compile errors, 2 unusable arguments or
// unreadable input, 101 the derive panicked (`panic: MESSAGE` printed).
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "derive/derive.h"
#include "error/panic.h"
#include "print/pretty.h"
#include "syntax/item.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/print.h"
#include "syntax/syntax_error.h"
#include "syntax_extra/syntax_extra.h"

namespace {

using namespace tavelin;
using syntax::Cursor;

constexpr int kOk = 0;
constexpr int kCompileErrors = 1;
constexpr int kUsage = 2;
constexpr int kPanic = 101;

const char kUsageText[] =
    "usage: tavelin-expand --derive NAME [FILE]\n"
    "       tavelin-expand --parse [FILE]\n"
    "Reads one Rust declaration from FILE or standard input.\n"
    "  --derive NAME  print the code derive NAME generates for it, or its compile errors\n"
    "                 as LINE:COL: MESSAGE (NAME: FromMeta, FromMetaItem, FromAttributes,\n"
    "                 FromDeriveInput, FromField, FromTypeParam, FromVariant)\n"
    "  --parse        print the declaration as the syntax tree reads it\n";

int usage_error(const std::string& message) {
  std::cerr << "tavelin-expand: " << message << "\n" << kUsageText;
  return kUsage;
}

std::optional<std::string> read_input(const char* path) {
  std::ostringstream text;
  if (!path) {
    text << std::cin.rdbuf();
    if (std::cin.bad()) return std::nullopt;
    return text.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

std::string location(const syntax::Lexed& input, syntax::Span span) {
  if (span.is_call_site()) return "0:0";
  const syntax::SourceSpan* s = input.find(span);
  if (!s) return "?:?";
  return std::to_string(s->line) + ":" + std::to_string(s->column);
}

int print_answer(const syntax::Lexed& input, const syntax::TokenStream& output) {
  std::vector<std::string> errors;
  // The code without the errors; copied only when there are errors to leave out.
  syntax::TokenStream code;
  const syntax::Token* kept = output.tokens().data();
  for (Cursor c = output.cursor(); !c.eof();) {
    Cursor at = c;
    if (auto error = syntax::read_compile_error(c)) {
      errors.push_back(location(input, error->span.first) + ": " + error->text);
      code.append(Cursor(kept, at.begin()));
      kept = c.begin();
      continue;
    }
    c = c.next();
  }
  for (const std::string& e : errors) std::cout << e << "\n";
  if (errors.empty()) {
    syntax::pretty(output, std::cout);
  } else {
    code.append(Cursor(kept, output.tokens().data() + output.size()));
    syntax::pretty(code, std::cout);
  }
  return errors.empty() ? kOk : kCompileErrors;
}

int run_derive(derive::Kind kind, const syntax::Lexed& input) {
  try {
    return print_answer(input, derive::expand(kind, input.tokens));
  } catch (const Panic& p) {
    std::cout << "panic: " << p.message() << "\n";
  } catch (const std::exception& e) {
    std::cout << "panic: internal error: " << e.what() << "\n";
  }
  return kPanic;
}

// The declaration printed back on one line, or the parse errors.
int run_parse(const syntax::Lexed& input) {
  auto declaration = syntax::parse_declaration(input.tokens);
  if (!declaration) {
    for (const auto& m : declaration.error().messages()) {
      std::cout << location(input, m.span.first) << ": " << m.text << "\n";
    }
    return kCompileErrors;
  }
  syntax::TokenStream out;
  declaration->print(out);
  std::cout << syntax::compact(out) << "\n";
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsageText;
    return kOk;
  }
  if (args.empty()) return usage_error("no mode given");

  std::optional<derive::Kind> kind;
  size_t file_at;
  if (args[0] == "--derive") {
    if (args.size() < 2) return usage_error("--derive needs a derive name");
    kind = derive::kind_from_name(args[1]);
    if (!kind) return usage_error("unknown derive `" + args[1] + "`");
    file_at = 2;
  } else if (args[0] == "--parse") {
    file_at = 1;
  } else {
    return usage_error("unknown mode `" + args[0] + "`");
  }
  if (args.size() > file_at + 1) return usage_error("more than one input file");
  const char* path = args.size() > file_at ? args[file_at].c_str() : nullptr;

  std::optional<std::string> text = read_input(path);
  if (!text) {
    std::cerr << "tavelin-expand: cannot read " << (path ? path : "standard input") << "\n";
    return kUsage;
  }
  syntax::Lexed input = syntax::lex(*text);
  if (!input.ok()) {
    std::cout << location(input, input.error->span().first) << ": " << input.error->message() << "\n";
    return kCompileErrors;
  }
  return kind ? run_derive(*kind, input) : run_parse(input);
}
