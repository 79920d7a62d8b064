// The calculator's parser must give the value of every well-formed expression and, for every
// malformed one (unbalanced or misplaced parentheses, a missing operand, a placeholder left in,
// a division by zero), one message and no value instead of a made-up number; its helpers must
// group digits only in the integer part of each number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/calc_parser.h"
#include "area/calc_text.h"

namespace {

using qv::calc::CCalcParser;
using qv::calc::GetCalcCharClass;
using qv::calc::InsertThousandsSeparators;
using qv::calc::RemoveCommas;
using qv::calc::StripToCalcChars;

struct Evaluated {
  double value;
  bool failed;
  std::vector<std::string> messages;
};

// Runs one text through a fresh parser, so no failure flag carries over from another case. The
// value is computed before the result is built, because Failed() and the messages are filled by
// Evaluate().
Evaluated evaluate(const std::string& text) {
  std::vector<std::string> messages;
  CCalcParser parser([&](const std::string& m) { messages.push_back(m); });
  const double value = parser.Evaluate(text);
  return {value, parser.Failed(), messages};
}

TEST(CalcParser, GivesTheValueOfWellFormedExpressions) {
  const struct {
    // Some values fix a rule rather than arithmetic: 8/2/2 is 2 because equal operators go left to
    // right, 1.2.3 reads as 1.2 with the second point and what follows dropped, and the comma in
    // 1,200x350 is ignored, giving 420000.
    const char* text;
    double value;
  } cases[] = {
      {"1,234+1", 1235}, {"2-3-4", -5},         {"2*3+4", 10},       {"2+3*4", 14},   {"-2*3", -6},
      {"5*-3", -15},     {"5--3", 8},           {"-(2+3)", -5},      {"1.2.3", 1.2},  {"12x3", 36},
      {"12X3", 36},      {"8/2/2", 2},          {"(1+2)*(3+4)", 21}, {" 1 + 2\t", 3}, {"+5", 5},
      {"5-5", 0},        {"1,200x350", 420000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Evaluated e = evaluate(c.text);
    EXPECT_FALSE(e.failed);
    EXPECT_TRUE(e.messages.empty());
    EXPECT_DOUBLE_EQ(e.value, c.value);
  }
}

TEST(CalcParser, RefusesMalformedExpressionsWithOneMessage) {
  const std::string parentheses = CCalcParser::kParenthesesMessage;
  const std::string invalid = CCalcParser::kInvalidMessage;
  const struct {
    const char* text;
    // A reference to one of the two strings above, which therefore have to outlive the table.
    const std::string& message;
  } cases[] = {
      {"(5", parentheses}, {"5)", parentheses}, {")(", invalid},      {"()", invalid},
      {"5+", invalid},     {"+", invalid},      {"*5", invalid},      {"12?34", invalid},
      {"1?", invalid},     {"1/0", invalid},    {"1/(2-2)", invalid}, {"2(3)", invalid},
      {"(2)3", invalid},   {"1e5", invalid},    {"1/0.0", invalid},   {"", invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Evaluated e = evaluate(c.text);
    EXPECT_TRUE(e.failed);
    EXPECT_EQ(e.value, 0);
    // Comparing the whole list also catches a second message for the same error, as an unbalanced
    // text could cause both kinds. Note that ")(" and "()" have as many opening as closing
    // parentheses and so get the invalid message, not the one about parentheses.
    EXPECT_EQ(e.messages, std::vector<std::string>{c.message});
  }
}

TEST(CalcParser, HasNoFixedBoundsOnTermsOrDigits) {
  // 3000 terms of 1, then a 2 inside 2000 pairs of parentheses times 3, then a number with forty
  // leading zeros: a fixed-size buffer or stack for terms, nesting or digits would show here.
  std::string sum = "1";
  for (int i = 1; i < 3000; ++i)
    sum += "+1";
  EXPECT_DOUBLE_EQ(evaluate(sum).value, 3000);
  std::string nested(2000, '(');
  nested += "2" + std::string(2000, ')') + "*3";
  EXPECT_DOUBLE_EQ(evaluate(nested).value, 6);
  const std::string longNumber = std::string(40, '0') + "12345678901234567890.5";
  EXPECT_DOUBLE_EQ(evaluate(longNumber + "+0").value, 12345678901234567890.5);
  // A result too large for a number is refused.
  const Evaluated huge = evaluate("1" + std::string(300, '0') + "*1" + std::string(300, '0'));
  // Each factor, 1 followed by 300 zeros, fits a double; only the product, 1e600, exceeds its
  // range of about 1.8e308.
  EXPECT_TRUE(huge.failed);
  EXPECT_EQ(huge.messages.size(), 1u);
}

TEST(CalcText, ClassesStripsAndSeparators) {
  EXPECT_EQ(StripToCalcChars("면적 1,200.5 x (3)=?"), "1,200.5x(3)=?");
  // The 0 of "b0" survives along with 125, so stripping alone does not skip an MTEXT format code.
  EXPECT_EQ(StripToCalcChars("{\\fArial|b0;125}"), "0125");
  EXPECT_EQ(RemoveCommas("1,234,567+1,000"), "1234567+1000");
  // Text that already has separators comes back unchanged, and the count restarts at each number,
  // so 12345 and 6789 are grouped apart.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1234567.891", "1,234,567.891"},   {"-1234.5", "-1,234.5"},
      {"1234567+1", "1,234,567+1"},       {"123", "123"},
      {"1000x0.12345", "1,000x0.12345"},  {"1,234", "1,234"},
      {"(12345)/6789", "(12,345)/6,789"}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InsertThousandsSeparators(c.in), c.out) << c.in;
  const std::string classes = "0+-*xX/(),.?=a";
  // Runs parallel to the characters above, one class for each; '*', 'x' and 'X' share class 3
  // because all three multiply.
  const int expected[] = {0, 1, 2, 3, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (std::size_t i = 0; i < classes.size(); ++i)
    EXPECT_EQ(GetCalcCharClass(classes[i]), expected[i]) << classes[i];
}

}  // namespace
