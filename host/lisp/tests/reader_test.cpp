// The reader on good and bad input, and the printer giving back what the reader reads.
#include <gtest/gtest.h>

#include "host/lisp/printer.h"
#include "host/lisp/reader.h"

namespace host::lisp {
namespace {

std::string readAndPrint(std::string_view text) {
  std::vector<Value> values;
  std::string error;
  if (!readAll(text, values, &error)) return "error: " + error;
  std::string out;
  for (const Value& v : values) {
    if (!out.empty()) out += " | ";
    out += toLispText(v);
  }
  return out;
}

TEST(LispReader, ReadsAtomsListsAndQuotes) {
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"42", "42"},
      {"-7", "-7"},
      {"+3", "3"},
      {"1.5", "1.5"},
      {".5", "0.5"},
      {"-2.", "-2.0"},
      {"1e3", "1000.0"},
      {"2147483647", "2147483647"},
      {"2147483648", "2.14748e+09"},  // beyond 32 bits: a real
      {"1e20", "1.0e+20"},
      {"abc", "ABC"},
      {"1+", "1+"},
      {"1e", "1E"},
      {"a.b", "A.B"},
      {"nil", "nil"},
      {"NIL", "nil"},
      {"t", "T"},
      {"()", "nil"},
      {"\"text\"", "\"text\""},
      {R"("a\"b\\c\nd\te")", R"("a\"b\\c\nd\te")"},
      {R"("\101\102")", "\"AB\""},
      {R"("\q")", "\"q\""},
      {"(1 2 3)", "(1 2 3)"},
      {"( 1 (2 (3)) \"x\" )", "(1 (2 (3)) \"x\")"},
      {"(8 . \"WALL\")", "(8 . \"WALL\")"},
      {"(1 . (2 3))", "(1 2 3)"},
      {"(1 . nil)", "(1)"},
      {"(a b . c)", "(A B . C)"},
      {"'x", "(QUOTE X)"},
      {"'(1 2)", "(QUOTE (1 2))"},
      {"(quote x)", "(QUOTE X)"},
      {"1 2 ; a comment\n3", "1 | 2 | 3"},
      {"(a ;| block\ncomment |; b)", "(A B)"},
      {"", ""},
      {"   ; only a comment", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readAndPrint(c.text), c.printed) << c.text;
}

TEST(LispReader, RejectsBadInput) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"(1 2", "malformed list on input"},     {"((1)", "malformed list on input"},
      {")", "extra right paren on input"},     {"(1))", "extra right paren on input"},
      {"\"open", "malformed string on input"}, {"\"ends in \\", "malformed string on input"},
      {"(. 1)", "misplaced dot on input"},     {"(1 . 2 3)", "misplaced dot on input"},
      {"(1 .)", "malformed list on input"},    {".", "misplaced dot on input"},
      {"'", "malformed list on input"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readAndPrint(c.text), std::string("error: ") + c.error) << c.text;
}

TEST(LispReader, DeepNestingIsAnErrorNotACrash) {
  std::string deep(100000, '(');
  EXPECT_EQ(readAndPrint(deep), "error: lists nested too deep");
  std::string quotes(100000, '\'');
  EXPECT_EQ(readAndPrint(quotes + "x"), "error: lists nested too deep");
  std::string ok = std::string(500, '(') + std::string(500, ')');
  EXPECT_EQ(readAndPrint(ok), std::string(499, '(') + "nil" + std::string(499, ')'));
}

TEST(LispReader, PrintedValuesReadBackTheSame) {
  for (const char* text : {"(1 -2 3.25 \"a\\\"b\" (X . \"y\") ((nested)) T nil)",
                           "\"tab\\tesc\\e\\r\"", "(0.333333 1.0e-07 -1.5e+30)"}) {
    std::vector<Value> first, second;
    ASSERT_TRUE(readAll(text, first));
    std::string printed = toLispText(first[0]);
    ASSERT_TRUE(readAll(printed, second)) << printed;
    EXPECT_TRUE(equalValues(first[0], second[0])) << printed;
    EXPECT_EQ(toLispText(second[0]), printed);
  }
}

TEST(LispPrinter, RealsKeepADecimalPoint) {
  EXPECT_EQ(formatReal(10), "10.0");
  EXPECT_EQ(formatReal(-0.5), "-0.5");
  EXPECT_EQ(formatReal(1.0 / 3), "0.333333");
  EXPECT_EQ(formatReal(123456789), "1.23457e+08");
  EXPECT_EQ(formatReal(1e-7), "1.0e-07");
}

TEST(LispPrinter, StringsPrintRawWithPrinc) {
  Value v = Value::list({Value::string("a\"b"), Value::integer(1)});
  EXPECT_EQ(toLispText(v, true), "(\"a\\\"b\" 1)");
  EXPECT_EQ(toLispText(v, false), "(a\"b 1)");
}

}  // namespace
}  // namespace host::lisp
