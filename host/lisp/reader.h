// The LISP reader: text to values. Atoms (integers, reals, strings with \" \\ \n \t \r \e
// and \nnn escapes, symbols, nil, T), lists with dotted pairs, 'x for (quote x), and ";"
// comments (";| ... |;" for a block).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/lisp/value.h"

namespace host::lisp {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // True when only blanks and comments are left.
  bool atEnd();
  // The next expression; throws LispError ("malformed list on input", "extra right paren on
  // input", "malformed string on input", "misplaced dot on input") for bad input.
  Value next();
  // Where the reader stands (the offset after the last expression read).
  std::size_t position() const { return pos_; }

 private:
  Value readList(int depth);
  Value readExpression(int depth);
  Value readString();
  Value readAtom();
  void skipBlanks();

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads every expression of `text`; false with the error message when the input is bad.
bool readAll(std::string_view text, std::vector<Value>& out, std::string* error = nullptr);

// Parses a number the way the reader does; false when `token` is not one.
bool parseNumber(std::string_view token, Value& out);

}  // namespace host::lisp
