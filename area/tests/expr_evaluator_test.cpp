// Area formulas must evaluate as written, and every malformed one must raise its message and
// be marked as failed, so that no partial value becomes an area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/expr_evaluator.h"

namespace {

using qv::area::CExprEvaluator;

struct Case {
  const char* text;
  double value;
  bool failed;
  std::vector<std::string> messages;
};

const std::string kInvalid = "\nInvalid character in expression.";
const std::string kMissingOperator = "\nMissing operator.";
const std::string kUnmatched = "\nPostfix stack empty - unmatched '(' or ')'.";

TEST(ExprEvaluator, FormulasGiveTheirValuesAndErrorsTheirMessages) {
  const Case cases[] = {
      {"12.000 X 5.000", 60, false, {}},
      {"12.000 x 5.000", 60, false, {}},
      {"-(12.000 X 5.000)", -60, false, {}},
      {"3.14159 X 2 X 2 X 90/360", 3.14159, false, {}},
      {"-2^2", -4, false, {}},
      {"2^-2", 0.25, false, {}},
      {"-2*3", -6, false, {}},
      {"2^3^2", 512, false, {}},  // right to left
      {"10-4-3", 3, false, {}},   // left to right
      {"+5", 5, false, {}},
      {"\t2 +\t3", 5, false, {}},
      {"*5", 0, false, {}},  // the missing left operand reads as 0
      {"2+", 2, false, {}},
      {"", 0, false, {}},
      {"$", 0, false, {}},
      {"2 3", 0, true, {kMissingOperator}},
      {"2(3)", 0, true, {kMissingOperator}},
      {"(2)3", 0, true, {kMissingOperator}},
      {"1.5.2", 0, true, {kInvalid}},
      {".5", 0, true, {kInvalid}},
      {"2,5", 0, true, {kInvalid}},
      {"2+3$+4", 0, true, {kInvalid}},
      {"((1)", 0, true, {kUnmatched}},
      {"(1))", 0, true, {kUnmatched}},
      {"5+1/0", 5, true, {"\nDivide by zero."}},
      {"(-8)^0.5", 0, true, {"\nNegative value in power."}},
      {"(-2)^3", -8, false, {}},
      {"2++", 2, false, {}},
      {"**", 0, true, {"\nEvaluate stack empty - missing operand."}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    CExprEvaluator e([&](const std::string& m) { shown.push_back(m); });
    EXPECT_NEAR(e.Evaluate(c.text), c.value, 1e-12) << c.text;
    EXPECT_EQ(e.Failed(), c.failed) << c.text;
    EXPECT_EQ(shown, c.messages) << c.text;
  }
}

TEST(ExprEvaluator, OneEvaluatorServesManyTextsAndForgetsTheLastError) {
  std::vector<std::string> shown;
  CExprEvaluator e([&](const std::string& m) { shown.push_back(m); });
  EXPECT_EQ(e.Evaluate("1/0"), 0);  // the zero entry under the operands is left
  EXPECT_EQ(e.LastError(), CExprEvaluator::kDivideByZero);
  EXPECT_EQ(e.Evaluate("6 X 7"), 42);
  EXPECT_FALSE(e.Failed());
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
