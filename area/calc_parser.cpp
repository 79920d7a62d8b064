/*
 * Evaluates an expression in two passes over one postfix list. Evaluate checks the parenthesis
 * counts, drops blanks and commas and calls toPostfix, which orders operands and operators with a
 * stack; evaluatePostfix then reduces the list to one value. Problems are reported through fail,
 * and a caller has to ask Failed() because 0 is also a valid result.
 */
#include "area/calc_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/ui/host_dialogs.h"

namespace qv::calc {
namespace {

constexpr char kUnaryMinus = '~';

bool isBinary(char c) {
  return c == '+' || c == '-' || c == '*' || c == 'x' || c == 'X' || c == '/';
}

bool inNumber(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// '(' ranks below every binary operator, so it stops the popping in toPostfix. The unary minus
// ranks highest: "-2*3" is (-2)*3.
int priority(char op) {
  switch (op) {
    case '(':
      return 1;
    case '+':
    case '-':
      return 4;
    case '*':
    case 'x':
    case 'X':
    case '/':
      return 5;
    default:
      return 8;  // the unary minus
  }
}

}  // namespace

CCalcParser::CCalcParser(std::function<void(const std::string&)> show) : show_(std::move(show)) {}

// Shows the first problem only; returning false lets callers fail and leave in one statement.
bool CCalcParser::fail(const char* message) {
  if (ok_) {
    if (show_)
      show_(message);
    else
      host::ui::messageBox(message);
  }
  ok_ = false;
  return false;
}

double CCalcParser::Evaluate(const std::string& text) {
  ok_ = true;
  postfix_.clear();
  // Equal counts do not prove correct nesting: ")(" passes here and fails in toPostfix, where ')'
  // finds no '('.
  if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')')) {
    fail(kParenthesesMessage);
    return 0;
  }
  std::string copy;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',') copy += c;
  double result = 0;
  if (!toPostfix(copy) || !evaluatePostfix(result)) return 0;
  return result;
}

bool CCalcParser::toPostfix(const std::string& text) {
  std::vector<char> ops;
  // What came before: nothing, '(' or an operator makes the next sign unary; a number or ')'
  // must be followed by an operator.
  bool afterOperand = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (qv::calc::inNumber(c)) {
      if (afterOperand) return fail(kInvalidMessage);
      std::size_t end = i;
      while (end < text.size() && qv::calc::inNumber(text[end]))
        ++end;
      postfix_.push_back({0, std::atof(text.substr(i, end - i).c_str())});
      i = end;
      afterOperand = true;
      continue;
    }
    ++i;
    if (c == '(') {
      if (afterOperand) return fail(kInvalidMessage);
      ops.push_back(c);
    } else if (c == ')') {
      while (!ops.empty() && ops.back() != '(') {
        postfix_.push_back({ops.back(), 0});
        ops.pop_back();
      }
      if (ops.empty() || !afterOperand) return fail(kInvalidMessage);
      ops.pop_back();
    } else if (qv::calc::isBinary(c) && !afterOperand) {
      // A sign before an operand is pushed without popping, so in "2*-3" the minus is applied to 3
      // before '*' runs. A leading '+' is dropped. The continue keeps afterOperand false, so an
      // operand must still follow.
      if (c == '-')
        ops.push_back(qv::calc::kUnaryMinus);
      else if (c != '+')
        return fail(kInvalidMessage);
      continue;
    } else if (qv::calc::isBinary(c)) {
      // Popping on equal priority groups from the left: "8-3-2" becomes 8 3 - 2 - and gives 3, not
      // 7.
      while (!ops.empty() && qv::calc::priority(ops.back()) >= qv::calc::priority(c)) {
        postfix_.push_back({ops.back(), 0});
        ops.pop_back();
      }
      ops.push_back(c);
    } else {
      return fail(kInvalidMessage);  // the placeholder '?' or anything else
    }
    afterOperand = c == ')';
  }
  if (!afterOperand) return fail(kInvalidMessage);
  while (!ops.empty()) {
    if (ops.back() == '(') return fail(kInvalidMessage);
    postfix_.push_back({ops.back(), 0});
    ops.pop_back();
  }
  return true;
}

bool CCalcParser::evaluatePostfix(double& result) {
  std::vector<double> values;
  for (const Token& t : postfix_) {
    if (t.op == 0) {
      values.push_back(t.value);
      continue;
    }
    if (t.op == qv::calc::kUnaryMinus) {
      if (values.empty()) return fail(kInvalidMessage);
      values.back() = -values.back();
      continue;
    }
    if (values.size() < 2) return fail(kInvalidMessage);
    // The right operand was pushed last, so it comes off first; a refers to the new top, which
    // takes the result in place.
    const double b = values.back();
    values.pop_back();
    double& a = values.back();
    switch (t.op) {
      case '+':
        a += b;
        break;
      case '-':
        a -= b;
        break;
      case '/':
        if (b == 0) return fail(kInvalidMessage);
        a /= b;
        break;
      default:
        a *= b;
        break;
    }
  }
  if (values.size() != 1 || !std::isfinite(values.back())) return fail(kInvalidMessage);
  result = values.back();
  return true;
}

}  // namespace qv::calc
