/*
 * Computes a formula in two passes: readToken cuts the text into tokens, toPostfix orders them
 * with the operator stack, and evaluate runs the resulting list on a value stack. Evaluate resets
 * the shared position, stacks and error before it converts a text, so one object can be used
 * again. The helpers report trouble through raise and may then return 0, which is also a valid
 * value, so the code after them has to test Failed().
 */
#include "area/expr_evaluator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "host/ui/host_dialogs.h"

namespace qv::area {

namespace {

// Tokens besides the operator characters: a number, unary plus and unary minus.
constexpr char kNumber = '#';
constexpr char kUnaryPlus = 'p';
constexpr char kUnaryMinus = '_';
constexpr char kEnd = '$';

// Rank of an operator already on the stack, compared with incomingPriority of the new one; a
// higher stack rank is popped first. For '-' 2 beats 1, so "8-3-2" is 3. For '^' 5 does not beat
// 6, so "2^3^2" is 2^9 = 512, and "-2^2" is -4.
int stackPriority(char op) {
  switch (op) {
    case kEnd:
      return -1;
    case '(':
      return 0;
    case '+':
    case '-':
      return 2;
    case '*':
    case '/':
    case 'x':
    case 'X':
      return 4;
    default:
      return 5;  // unary plus, unary minus, '^'
  }
}

// '(' enters with 6 and pops nothing, then lies on the stack with 0, below every incoming rank,
// and so holds back the operators under it.
int incomingPriority(char op) {
  switch (op) {
    case '+':
    case '-':
      return 1;
    case '*':
    case '/':
    case 'x':
    case 'X':
      return 3;
    default:
      return 6;  // '(', unary plus, unary minus, '^'
  }
}

}  // namespace

CExprEvaluator::CExprEvaluator(std::function<void(const std::string&)> show)
    : show_(std::move(show)) {}

const char* CExprEvaluator::Message(Error error) {
  switch (error) {
    case kInvalidCharacter:
      return "\nInvalid character in expression.";
    case kPostfixFull:
      return "\nPostfix stack full - too complex expression.";
    case kUnmatchedParenthesis:
      return "\nPostfix stack empty - unmatched '(' or ')'.";
    case kEvaluateFull:
      return "\nEvaluate stack full - too complex expression.";
    case kMissingOperand:
      return "\nEvaluate stack empty - missing operand.";
    case kNegativePower:
      return "\nNegative value in power.";
    case kDivideByZero:
      return "\nDivide by zero.";
    case kMissingOperator:
      return "\nMissing operator.";
    default:
      return "";
  }
}

// error_ keeps the latest error, while every call shows its message.
void CExprEvaluator::raise(Error e) {
  error_ = e;
  if (show_)
    show_(Message(e));
  else
    host::ui::messageBox(Message(e));
}

double CExprEvaluator::Evaluate(const std::string& text) {
  error_ = kNone;
  if (text.empty()) return 0;
  // For n characters the limit is n + 2, which leaves room for the end marker and one stack entry
  // per character.
  size_ = text.size() + 2;
  expr_ = text;
  if (expr_.back() != kEnd) expr_ += kEnd;
  if (expr_.size() == 1) return 0;
  pos_ = 0;
  previous_ = ' ';
  postfix_.clear();
  ops_.clear();
  values_.assign(size_, 0.0);
  // Slot 0 starts as 0.0 and pushes begin at slot 1, so a text of blanks alone gives 0.
  valueTop_ = 0;
  if (!toPostfix()) return 0;
  return evaluate();
}

char CExprEvaluator::readToken(double& number) {
  while (pos_ < expr_.size() && (expr_[pos_] == ' ' || expr_[pos_] == '\t'))
    ++pos_;
  const char c = pos_ < expr_.size() ? expr_[pos_] : kEnd;
  // Decides whether a sign is binary or unary, and whether a number or '(' lacks an operator
  // before it.
  const bool afterOperand = previous_ == kNumber || previous_ == ')';
  char token = 0;
  switch (c) {
    case kEnd:
      // Only the end marker ends the text: a "$" inside it is no character of a formula.
      if (pos_ + 1 < expr_.size()) {
        raise(kInvalidCharacter);
        return 0;
      }
      token = kEnd;
      ++pos_;
      break;
    case '(':
      // "2(3)": an operand needs an operator before it.
      if (afterOperand) {
        raise(kMissingOperator);
        return 0;
      }
      token = c;
      ++pos_;
      break;
    case ')':
    case '*':
    case '/':
    case 'X':
    case 'x':
    case '^':
      token = c;
      ++pos_;
      break;
    case '+':
      token = afterOperand ? '+' : kUnaryPlus;
      ++pos_;
      break;
    case '-':
      token = afterOperand ? '-' : kUnaryMinus;
      ++pos_;
      break;
    default:
      // A number has to begin with a digit: ".5" is refused, while "12." is read as 12.
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        raise(kInvalidCharacter);
        return 0;
      }
      if (afterOperand) {
        raise(kMissingOperator);
        return 0;
      }
      {
        const std::size_t start = pos_;
        while (pos_ < expr_.size() && std::isdigit(static_cast<unsigned char>(expr_[pos_])))
          ++pos_;
        if (pos_ < expr_.size() && expr_[pos_] == '.') {
          ++pos_;
          while (pos_ < expr_.size() && std::isdigit(static_cast<unsigned char>(expr_[pos_])))
            ++pos_;
        }
        number = std::atof(expr_.substr(start, pos_ - start).c_str());
      }
      token = kNumber;
      break;
  }
  previous_ = token;
  return token;
}

void CExprEvaluator::pushOperator(char op) {
  if (ops_.size() + 1 > size_ - 1) {
    raise(kPostfixFull);
    return;
  }
  ops_.push_back(op);
}

char CExprEvaluator::popOperator() {
  // The end marker at the bottom is never taken.
  if (ops_.size() <= 1) {
    raise(kUnmatchedParenthesis);
    return 0;
  }
  const char op = ops_.back();
  ops_.pop_back();
  return op;
}

bool CExprEvaluator::toPostfix() {
  ops_.push_back(kEnd);
  for (;;) {
    double number = 0;
    const char token = readToken(number);
    if (Failed()) return false;
    if (token == kEnd) break;
    if (token == kNumber) {
      postfix_.push_back({kNumber, number});
    } else if (token == ')') {
      // The stack cannot run empty here: an unmatched ')' reaches the end marker, which
      // popOperator refuses to take, raising the error instead.
      while (ops_.back() != '(') {
        const char op = popOperator();
        if (Failed()) return false;
        postfix_.push_back({op, 0});
      }
      popOperator();
    } else {
      // Ends at the marker at the latest, whose rank -1 is below every incoming one, so
      // popOperator does not fail here.
      while (stackPriority(ops_.back()) > incomingPriority(token))
        postfix_.push_back({popOperator(), 0});
      pushOperator(token);
      if (Failed()) return false;
    }
  }
  // The operators still waiting are applied last, from the top down; a '(' among them was never
  // closed.
  while (ops_.size() > 1) {
    const char op = popOperator();
    if (op == '(')
      raise(kUnmatchedParenthesis);
    else
      postfix_.push_back({op, 0});
  }
  return !Failed();
}

void CExprEvaluator::pushValue(double v) {
  if (valueTop_ + 1 > static_cast<int>(size_) - 1) {
    raise(kEvaluateFull);
    return;
  }
  values_[static_cast<std::size_t>(++valueTop_)] = v;
}

double CExprEvaluator::popValue() {
  if (valueTop_ < 0) {
    raise(kMissingOperand);
    return 0;
  }
  return values_[static_cast<std::size_t>(valueTop_--)];
}

double CExprEvaluator::evaluate() {
  for (const Entry& e : postfix_) {
    if (e.kind == kNumber) {
      pushValue(e.value);
    } else if (e.kind == kUnaryMinus) {
      const double a = popValue();
      if (Failed()) break;
      pushValue(-a);
    } else if (e.kind == kUnaryPlus) {
      continue;
    } else {
      // The right operand lies on top, so b is taken before a.
      const double b = popValue();
      const double a = popValue();
      if (Failed()) break;
      double r = 0;
      switch (e.kind) {
        case '+':
          r = a + b;
          break;
        case '-':
          r = a - b;
          break;
        case '/':
          if (b == 0) {
            raise(kDivideByZero);
            return valueTop_ >= 0 ? values_[static_cast<std::size_t>(valueTop_)] : 0;
          }
          r = a / b;
          break;
        case '^':
          // A negative base has no real root.
          if (a < 0 && b != std::floor(b)) {
            raise(kNegativePower);
            return valueTop_ >= 0 ? values_[static_cast<std::size_t>(valueTop_)] : 0;
          }
          r = std::pow(a, b);
          break;
        default:
          r = a * b;
          break;  // '*', 'x', 'X'
      }
      pushValue(r);
    }
    if (Failed()) break;
  }
  return valueTop_ >= 0 ? values_[static_cast<std::size_t>(valueTop_)] : 0;
}

}  // namespace qv::area
