// Runs the tavelin-expand binary as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// `status` is the exit code, or -1 when the command could not be started or did not exit normally.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Unique per process and test: suites run in parallel.
std::string temp_path(const std::string& name) {
  // Needs a running test, since `current_test_info()` is null outside one. Within a test, the same
  // `name` gives the same path again.
  return ::testing::TempDir() + "tavelin_expand_" + std::to_string(getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Runs `tavelin-expand ARGS` through the shell, `stdin_text` on its input.
Outcome run(const std::string& args, const std::string& stdin_text = "") {
  std::string in = temp_path("stdin");
  std::string err = temp_path("stderr");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // shell opens the file.
  std::ofstream(in, std::ios::binary) << stdin_text;
  // `args` goes in unquoted so that the shell splits it into words; file names must arrive already
  // quoted. Standard error goes to a file because `popen` captures only standard output.
  std::string command = std::string("'") + TAVELIN_EXPAND + "' " + args + " <'" + in + "' 2>'" + err + "'";
  FILE* pipe = popen(command.c_str(), "r");
  // `ASSERT_NE` would not compile in a function that returns a value, hence the explicit return
  // below.
  EXPECT_NE(pipe, nullptr);
  Outcome o{-1, "", ""};
  if (!pipe) return o;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) o.out.append(buf, n);
  // Waits for the command to end, so the error file is complete when it is read.
  int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.err = slurp(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
  return o;
}

// Input files, removed when the test ends.
class InputFile {
 public:
  // The object must outlive the `run()` that reads the file, and two alive in one test need
  // different names.
  InputFile(const std::string& name, const std::string& text) : path_(temp_path(name)) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~InputFile() { std::remove(path_.c_str()); }
  std::string arg() const { return "'" + path_ + "'"; }

 private:
  std::string path_;
};

// `0:0` stands where an error has no line and column of its own.
const char kReplaced[] = "0:0: tavelin::FromMetaItem has been replaced by tavelin::FromMeta\n";

TEST(Expand, FromMetaItemAnswersItsFixedErrorForAnyInput) {
  for (const char* src : {"struct S { a: u8 }", "1 + 2", ""}) {
    InputFile file("any.rs", src);
    Outcome o = run("--derive FromMetaItem " + file.arg());
    EXPECT_EQ(o.status, 1) << src;
    EXPECT_EQ(o.out, kReplaced) << src;
  }
}

TEST(Expand, ReadsStandardInputWithoutAFile) {
  Outcome o = run("--derive FromMetaItem", "struct S;");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kReplaced);
}

TEST(Expand, LexErrorsAreCompileErrorsAtTheirPosition) {
  InputFile file("lex.rs", "struct S {\n    a: \"open\n}");
  Outcome o = run("--derive FromMeta " + file.arg());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "2:8: unterminated double quote string\n");
  Outcome d = run("--derive FromField", "struct S { a: u8 ]");
  EXPECT_EQ(d.status, 1);
  EXPECT_EQ(d.out, "1:18: mismatched closing delimiter: `]`\n");
}

// Tokens are printed with a space between them, except that adjacent punctuation such as `>>,`
// stays joined. The doc comment comes back as a `doc` attribute that keeps its leading space.
TEST(Expand, ParsePrintsTheDeclarationBackOnOneLine) {
  InputFile file("decl.rs",
                 "/// Doc.\n#[derive(Debug)]\npub struct S<T: Clone> where T: Copy {\n    a: Vec<Vec<T>>,\n}\n");
  Outcome o = run("--parse " + file.arg());
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "# [doc = \" Doc.\"] # [derive (Debug)] pub struct S < T : Clone > where T : Copy "
            "{ a : Vec < Vec < T >>, }\n");
  Outcome in = run("--parse", "enum E { A = 1 }");
  EXPECT_EQ(in.status, 0);
  EXPECT_EQ(in.out, "enum E { A = 1 }\n");
}

TEST(Expand, ParseErrorsAreLinesWithTheirPosition) {
  Outcome o = run("--parse", "struct S {\n    a: u8\n    b: u8,\n}");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "3:5: expected `,`\n");
  Outcome end = run("--parse", "struct S");
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.out, "0:0: unexpected end of input, expected one of: `where`, `{`, `(`, `;`\n");
}

TEST(Expand, GeneratingDerivesAnswerParseFailuresWithTheParsersErrors) {
  for (const char* derive :
       {"FromMeta", "FromAttributes", "FromDeriveInput", "FromField", "FromTypeParam", "FromVariant"}) {
    Outcome o = run(std::string("--derive ") + derive, "struct S { a: u8 b: u8 }");
    EXPECT_EQ(o.status, 1) << derive;
    EXPECT_EQ(o.out, "1:18: expected `,`\n") << derive;
  }
  // FromMetaItem does not parse its input.
  Outcome o = run("--derive FromMetaItem", "struct S { a: u8 b: u8 }");
  EXPECT_EQ(o.out, kReplaced);
}

// Covers no arguments, a missing, unknown or wrongly cased derive name, an unknown option and a
// second file.
TEST(Expand, UnusableArgumentsExitTwoWithUsage) {
  for (const char* args : {"", "--derive", "--derive Nope", "--derive frommeta", "--bogus", "--derive FromMeta a b"}) {
    Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
    EXPECT_NE(o.err.find("usage: tavelin-expand --derive NAME [FILE]"), std::string::npos) << args;
    EXPECT_NE(o.err.find("tavelin-expand --parse [FILE]"), std::string::npos) << args;
  }
}

TEST(Expand, MissingFileExitsTwo) {
  // `temp_path()` only builds a name; nothing creates the file.
  Outcome o = run("--derive FromMeta '" + temp_path("does_not_exist.rs") + "'");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("cannot read"), std::string::npos);
}

// Requested help goes to standard output with status 0, unlike the usage text after bad arguments.
TEST(Expand, HelpPrintsUsage) {
  Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("--derive NAME"), std::string::npos);
}

}  // namespace
