// The calculator's text helpers: character classes of an expression, the text reduced to
// calculator characters, and thousands separators taken out or put in.
#pragma once

#include <string>

namespace qv::calc {

// 0 digits, 1 '+', 2 '-', 3 '*' 'x' 'X', 4 '/', 5 '(', 6 ')', 7 ',', 8 '.', 9 '?' (the
// operator placeholder), 10 '=', 11 anything else.
int GetCalcCharClass(char c);
// The text without every character of class 11.
std::string StripToCalcChars(const std::string& text);
std::string RemoveCommas(const std::string& text);
// ',' between the groups of three digits of each number's integer part ("1234567.891" gives
// "1,234,567.891", "-1234.5" gives "-1,234.5"); commas already there stay.
std::string InsertThousandsSeparators(const std::string& text);

}  // namespace qv::calc
