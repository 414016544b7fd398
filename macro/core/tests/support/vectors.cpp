/*
 * Turns tab-separated test data into cases, and spans and strings into plain text. A caller loads
 * a file whole with read_testdata and passes the contents to parse_vectors, which does not stop at
 * a malformed line but records it and goes on, so `problems` needs checking as well as `cases`.
 */
#include "support/vectors.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavelin::testing {

namespace {

// Empty fields are kept: "a\t\tb" gives "a", "" and "b", and a trailing tab gives an empty last
// field, so an `ok` line can carry an empty value.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

VectorFile parse_vectors(const std::string& contents) {
  VectorFile file;
  std::istringstream in(contents);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and `#` lines are skipped, so the number matches the line in the file.
    ++number;
    // getline removes only the '\n', so a CRLF ending would otherwise stay in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto fields = split_tabs(line);
    auto problem = [&](const std::string& what) {
      file.problems.push_back("line " + std::to_string(number) + ": " + what);
    };
    ConversionVector v;
    v.line = number;
    if (fields.size() < 4) {
      problem("expected at least four tab-separated fields");
      continue;
    }
    v.type = fields[0];
    v.meta = fields[1];
    if (fields[2] == "ok" && fields.size() == 4) {
      v.ok = true;
      v.value = fields[3];
    } else if (fields[2] == "err" && fields.size() == 5) {
      v.message = fields[3];
      v.span = fields[4];
    } else {
      problem("expected `ok` with a value or `err` with a message and a span");
      continue;
    }
    file.cases.push_back(std::move(v));
  }
  return file;
}

std::string read_testdata(const std::string& name) {
  std::string path = std::string(TAVELIN_SOURCE_DIR) + "/testdata/" + name;
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string span_range_text(const syntax::Lexed& lexed, std::string_view src, syntax::SpanRange span) {
  if (span.is_call_site()) return "-";
  const syntax::SourceSpan* first = lexed.find(span.first);
  const syntax::SourceSpan* last = lexed.find(span.last);
  // The last test keeps the length below from wrapping around when the range runs backwards. With
  // offsets 4 and 10 and a last length of 3, the text is substr(4, 9).
  if (!first || !last || last->offset + last->length > src.size() || first->offset > last->offset + last->length) {
    return "<bad span>";
  }
  return std::string(src.substr(first->offset, last->offset + last->length - first->offset));
}

std::string rust_debug_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          static const char* hex = "0123456789abcdef";
          out += "\\u{";
          if (c >= 0x10) out += hex[c >> 4];
          out += hex[c & 15];
          out += '}';
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace tavelin::testing
