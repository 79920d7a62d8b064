// CCalcParser: the value of a calculator expression (numbers with thousands separators, '+',
// '-', '*', 'x', 'X', '/', parentheses, unary signs), turned into postfix form with an
// operator stack and evaluated with a value stack. Each problem is shown once in a message box
// and gives no value.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv::calc {

class CCalcParser {
 public:
  static constexpr const char* kParenthesesMessage = "괄호 갯수가 맞지 않습니다!     ";
  static constexpr const char* kInvalidMessage = "수식이 바르지 않습니다!     ";

  // Messages go to `show` (a message box when none).
  explicit CCalcParser(std::function<void(const std::string&)> show = nullptr);

  // The expression's value; 0 when it failed (see Failed). Blanks, tabs, line ends and ','
  // are ignored. Unbalanced parentheses, a missing operand or operator, a placeholder '?' or
  // any other character, a division by zero and a result that is not a finite number fail.
  double Evaluate(const std::string& text);
  bool Failed() const { return !ok_; }

 private:
  struct Token {
    char op;  // 0 for a number
    double value;
  };
  bool toPostfix(const std::string& text);
  bool evaluatePostfix(double& result);
  bool fail(const char* message);

  std::function<void(const std::string&)> show_;
  std::vector<Token> postfix_;
  bool ok_ = true;
};

}  // namespace qv::calc
