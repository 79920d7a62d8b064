#include "host/lisp/printer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/lisp/lisp_limits.h"

namespace host::lisp {

std::string formatReal(double d) {
  if (std::isnan(d)) return "1.#IND";
  if (std::isinf(d)) return d < 0 ? "-1.#INF" : "1.#INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  std::string s = buf;
  if (s.find_first_of(".e") == std::string::npos) return s + ".0";
  std::size_t e = s.find('e');
  if (e != std::string::npos && s.find('.') == std::string::npos) s.insert(e, ".0");
  return s;
}

namespace {

void appendString(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\x1b':
        out += "\\e";
        break;
      default:
        out += c;
    }
  }
  out += '"';
}

// A list built from shared parts can print as billions of items: text past `limit` bytes is
// cut, and "..." ends it.
struct Printed {
  std::string text;
  std::size_t limit;
  bool cut = false;
  bool full() {
    if (text.size() >= limit) cut = true;
    return cut;
  }
};

void append(Printed& printed, const Value& v, bool quote) {
  using T = Value::Type;
  if (printed.full()) return;
  std::string& out = printed.text;
  switch (v.type()) {
    case T::kNil:
      out += "nil";
      break;
    case T::kT:
      out += "T";
      break;
    case T::kVoid:
      break;
    case T::kInt:
      out += std::to_string(v.asInt());
      break;
    case T::kReal:
      out += formatReal(v.asReal());
      break;
    case T::kString:
      if (quote)
        appendString(out, v.text());
      else
        out += v.text();
      break;
    case T::kSymbol:
      out += v.text();
      break;
    case T::kEntity: {
      std::string hex = v.entity().handle().toHex();
      for (char& c : hex)
        if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
      out += "<Entity name: " + hex + ">";
      break;
    }
    case T::kPickSet:
      // The host names its sets "<Selection set: N>" already.
      out += v.text().starts_with("<") ? v.text() : "<Selection set: " + v.text() + ">";
      break;
    case T::kBuiltin:
      out += "#<SUBR " + v.text() + ">";
      break;
    case T::kUserFunction:
      out += "#<USUBR " + (v.text().empty() ? std::string("LAMBDA") : v.text()) + ">";
      break;
    case T::kExternal:
      out += "#<EXSUBR " + v.text() + ">";
      break;
    case T::kList: {
      out += '(';
      bool first = true;
      for (const Value& item : v.items()) {
        if (printed.full()) return;
        if (!first) out += ' ';
        first = false;
        append(printed, item, quote);
      }
      if (v.isDotted()) {
        out += " . ";
        append(printed, v.tail(), quote);
      }
      out += ')';
      break;
    }
  }
}

}  // namespace

std::string toLispText(const Value& v, bool quoteStrings) {
  Printed printed{{}, std::max<std::size_t>(lispLimits().maxString, 64)};
  append(printed, v, quoteStrings);
  if (printed.text.size() > printed.limit) {
    printed.text.resize(printed.limit);
    printed.cut = true;
  }
  if (printed.cut) printed.text += "...";
  return std::move(printed.text);
}

}  // namespace host::lisp
