// Strings and printing: strcat substr strlen strcase atoi atof itoa rtos read princ prin1
// print terpri chr ascii.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/base/ascii_case.h"
#include "host/editor/prompts.h"
#include "host/lisp/builtins.h"
#include "host/lisp/printer.h"
#include "host/lisp/reader.h"

namespace host::lisp {

namespace {

using Args = std::vector<Value>;

Value strcat(Evaluator&, Args& a) {
  std::string out;
  for (const Value& v : a)
    out += stringArg(v);
  return Value::string(std::move(out));
}

Value strlen(Evaluator&, Args& a) {
  std::size_t n = 0;
  for (const Value& v : a)
    n += stringArg(v).size();
  return Value::integer(std::int32_t(n));
}

Value substr(Evaluator&, Args& a) {
  needArgs(a, 2, 3);
  const std::string& s = stringArg(a[0]);
  std::int32_t start = intArg(a[1]);
  if (start < 1) badArgument("positive integer", a[1]);
  std::size_t from = std::size_t(start - 1);
  if (from >= s.size()) return Value::string("");
  std::size_t count = std::string::npos;
  if (a.size() == 3) {
    std::int32_t n = intArg(a[2]);
    if (n < 0) badArgument("positive integer", a[2]);
    count = std::size_t(n);
  }
  return Value::string(s.substr(from, count));
}

Value strcase(Evaluator&, Args& a) {
  needArgs(a, 1, 2);
  const std::string& s = stringArg(a[0]);
  return Value::string(a.size() == 2 && a[1].isTrue() ? lowerAscii(s) : upperAscii(s));
}

Value atoi(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  errno = 0;
  long long v = std::strtoll(stringArg(a[0]).c_str(), nullptr, 10);
  if (v < std::numeric_limits<std::int32_t>::min()) v = std::numeric_limits<std::int32_t>::min();
  if (v > std::numeric_limits<std::int32_t>::max()) v = std::numeric_limits<std::int32_t>::max();
  return Value::integer(std::int32_t(v));
}

Value atof(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  const std::string& s = stringArg(a[0]);
  // Only decimal numbers: "inf", "nan" and hexadecimal forms read as 0.
  std::size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos) return Value::real(0);
  if (s[i] == '+' || s[i] == '-') ++i;
  if (i >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
    return Value::real(0);
  if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) return Value::real(0);
  double d = std::strtod(s.c_str(), nullptr);
  return Value::real(std::isfinite(d) ? d : 0);
}

Value itoa(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  return Value::string(std::to_string(intArg(a[0])));
}

Value rtos(Evaluator&, Args& a) {
  needArgs(a, 1, 3);
  double v = numberArg(a[0]);
  int unit = a.size() >= 2 ? intArg(a[1]) : -1;
  int precision = a.size() >= 3 ? intArg(a[2]) : -1;
  return Value::string(editor::rtos(v, unit, precision));
}

Value read(Evaluator&, Args& a) {
  needArgs(a, 0, 1);
  if (a.empty()) return Value();
  Reader reader(stringArg(a[0]));
  if (reader.atEnd()) return Value();
  return reader.next();
}

Value chr(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  return Value::string(std::string(1, char(intArg(a[0]) & 0xFF)));
}

Value ascii(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  const std::string& s = stringArg(a[0]);
  return Value::integer(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
}

// princ, prin1 and print take an optional file argument; output always goes to the command
// line here.
Value printWith(Evaluator& ev, Args& a, bool quote, bool newlineFirst) {
  needArgs(a, 0, 2);
  if (a.empty()) return Value::voidValue();
  std::string text = toLispText(a[0], quote);
  if (newlineFirst) text = "\n" + text + " ";
  ev.print(text);
  return a[0];
}
Value princ(Evaluator& ev, Args& a) {
  return printWith(ev, a, false, false);
}
Value prin1(Evaluator& ev, Args& a) {
  return printWith(ev, a, true, false);
}
Value print(Evaluator& ev, Args& a) {
  return printWith(ev, a, true, true);
}
Value terpri(Evaluator& ev, Args& a) {
  needArgs(a, 0, 0);
  ev.print("\n");
  return Value();
}

const Builtin kStringBuiltins[] = {
    {"STRCAT", strcat}, {"STRLEN", strlen}, {"SUBSTR", substr}, {"STRCASE", strcase},
    {"ATOI", atoi},     {"ATOF", atof},     {"ITOA", itoa},     {"RTOS", rtos},
    {"READ", read},     {"CHR", chr},       {"ASCII", ascii},   {"PRINC", princ},
    {"PRIN1", prin1},   {"PRINT", print},   {"TERPRI", terpri},
};

}  // namespace

std::span<const Builtin> stringBuiltins() {
  return kStringBuiltins;
}

}  // namespace host::lisp
