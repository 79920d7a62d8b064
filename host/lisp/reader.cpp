#include "host/lisp/reader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace host::lisp {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool endsAtom(char c) {
  return isBlank(c) || c == '(' || c == ')' || c == '\'' || c == '"' || c == ';';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void fail(const char* message) {
  throw LispError{message};
}

}  // namespace

bool parseNumber(std::string_view token, Value& out) {
  std::size_t i = 0, n = token.size();
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && isDigit(token[i]))
    ++i, ++digits;
  bool real = false;
  if (i < n && token[i] == '.') {
    real = true;
    ++i;
    while (i < n && isDigit(token[i]))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    real = true;
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && isDigit(token[i]))
      ++i, ++exponent;
    if (exponent == 0) return false;
  }
  if (i != n) return false;
  std::string text(token);
  if (!real) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == 0 && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
      out = Value::integer(std::int32_t(v));
      return true;
    }
  }
  // Integers beyond 32 bits read as reals.
  out = Value::real(std::strtod(text.c_str(), nullptr));
  return true;
}

void Reader::skipBlanks() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (isBlank(c)) {
      ++pos_;
    } else if (c == ';') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '|') {
        std::size_t end = text_.find("|;", pos_ + 2);
        pos_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else {
        while (pos_ < text_.size() && text_[pos_] != '\n')
          ++pos_;
      }
    } else {
      break;
    }
  }
}

bool Reader::atEnd() {
  skipBlanks();
  return pos_ >= text_.size();
}

Value Reader::next() {
  skipBlanks();
  if (pos_ >= text_.size()) fail("malformed list on input");
  if (text_[pos_] == ')') fail("extra right paren on input");
  return readExpression(0);
}

Value Reader::readExpression(int depth) {
  if (depth >= Value::kMaxNesting) fail("lists nested too deep");
  skipBlanks();
  if (pos_ >= text_.size()) fail("malformed list on input");
  char c = text_[pos_];
  if (c == '(') {
    ++pos_;
    return readList(depth + 1);
  }
  if (c == '\'') {
    ++pos_;
    Value quoted = readExpression(depth + 1);
    return Value::list({Value::symbol("QUOTE"), std::move(quoted)});
  }
  if (c == '"') {
    ++pos_;
    return readString();
  }
  if (c == ')') fail("malformed list on input");
  return readAtom();
}

Value Reader::readList(int depth) {
  std::vector<Value> items;
  for (;;) {
    skipBlanks();
    if (pos_ >= text_.size()) fail("malformed list on input");
    char c = text_[pos_];
    if (c == ')') {
      ++pos_;
      return Value::list(std::move(items));
    }
    bool dot = c == '.' && (pos_ + 1 >= text_.size() || endsAtom(text_[pos_ + 1]));
    if (!dot) {
      items.push_back(readExpression(depth));
      continue;
    }
    ++pos_;
    if (items.empty()) fail("misplaced dot on input");
    Value tail = readExpression(depth);
    skipBlanks();
    if (pos_ >= text_.size()) fail("malformed list on input");
    if (text_[pos_] != ')') fail("misplaced dot on input");
    ++pos_;
    return Value::list(std::move(items), std::move(tail));
  }
}

Value Reader::readString() {
  std::string s;
  for (;;) {
    if (pos_ >= text_.size()) fail("malformed string on input");
    char c = text_[pos_++];
    if (c == '"') return Value::string(std::move(s));
    if (c != '\\') {
      s += c;
      continue;
    }
    if (pos_ >= text_.size()) fail("malformed string on input");
    char e = text_[pos_++];
    switch (e) {
      case 'n':
        s += '\n';
        break;
      case 't':
        s += '\t';
        break;
      case 'r':
        s += '\r';
        break;
      case 'e':
        s += '\x1b';
        break;
      default:
        if (e >= '0' && e <= '7') {
          int code = e - '0';
          for (int k = 0; k < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7';
               ++k)
            code = code * 8 + (text_[pos_++] - '0');
          s += char(code & 0xFF);
        } else {
          s += e;  // \" \\ and any other character stand for themselves
        }
    }
  }
}

Value Reader::readAtom() {
  std::size_t start = pos_;
  while (pos_ < text_.size() && !endsAtom(text_[pos_]))
    ++pos_;
  std::string_view token = text_.substr(start, pos_ - start);
  if (token == ".") fail("misplaced dot on input");
  Value number;
  if (parseNumber(token, number)) return number;
  Value sym = Value::symbol(token);
  if (sym.text() == "NIL") return Value();
  if (sym.text() == "T") return Value::t();
  return sym;
}

bool readAll(std::string_view text, std::vector<Value>& out, std::string* error) {
  Reader reader(text);
  try {
    while (!reader.atEnd())
      out.push_back(reader.next());
    return true;
  } catch (const LispError& e) {
    if (error) *error = e.message;
    return false;
  }
}

}  // namespace host::lisp
