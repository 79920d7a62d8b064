// CExprEvaluator: the value of an area formula ("12.000 X 5.000", "-(3 X 4)", "3.14 X 2^2 / 4"),
// read as infix arithmetic, turned into postfix form and evaluated. Errors are shown in
// message boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv::area {

class CExprEvaluator {
 public:
  enum Error : int {
    kNone = 0,
    kInvalidCharacter = 1,
    kPostfixFull = 2,
    kUnmatchedParenthesis = 3,
    kEvaluateFull = 4,
    kMissingOperand = 5,
    kNegativePower = 6,
    kDivideByZero = 7,
    kMissingOperator = 8,
  };
  // Each error's message goes to `show` (a message box when none).
  explicit CExprEvaluator(std::function<void(const std::string&)> show = nullptr);

  // The text's value: 0 for an empty text and after a conversion error; after an evaluation
  // error the value then on top of the stack. Failed() tells whether any error was raised.
  double Evaluate(const std::string& text);
  bool Failed() const { return error_ != kNone; }
  Error LastError() const { return error_; }

  static const char* Message(Error error);

 private:
  struct Entry {
    char kind;  // '#' a number, else the operator
    double value;
  };
  char readToken(double& number);
  bool toPostfix();
  double evaluate();
  void raise(Error e);
  void pushOperator(char op);
  char popOperator();
  void pushValue(double v);
  double popValue();

  std::function<void(const std::string&)> show_;
  std::string expr_;
  std::size_t pos_ = 0;
  std::vector<Entry> postfix_;
  std::vector<char> ops_;
  std::vector<double> values_;
  int valueTop_ = 0;
  std::size_t size_ = 0;
  char previous_ = ' ';
  Error error_ = kNone;
};

}  // namespace qv::area
