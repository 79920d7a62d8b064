/*
 * Classifies and filters the characters of an expression and regroups its digits, each function
 * working on its argument alone.
 */
#include "area/calc_text.h"

#include <algorithm>

namespace qv::calc {

int GetCalcCharClass(char c) {
  if (c >= '0' && c <= '9') return 0;
  switch (c) {
    case '+':
      return 1;
    case '-':
      return 2;
    case '*':
    case 'x':
    case 'X':
      return 3;
    case '/':
      return 4;
    case '(':
      return 5;
    case ')':
      return 6;
    case ',':
      return 7;
    case '.':
      return 8;
    case '?':
      return 9;
    case '=':
      return 10;
    default:
      return 11;
  }
}

std::string StripToCalcChars(const std::string& text) {
  std::string out;
  for (char c : text)
    if (GetCalcCharClass(c) != 11) out += c;
  return out;
}

std::string RemoveCommas(const std::string& text) {
  std::string out = text;
  out.erase(std::remove(out.begin(), out.end(), ','), out.end());
  return out;
}

std::string InsertThousandsSeparators(const std::string& text) {
  const auto inNumber = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!inNumber(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && inNumber(text[end]))
      ++end;
    const std::string run = text.substr(i, end - i);
    // Without a point find gives npos, and min turns that into the run's length, so the whole run
    // is integer part.
    const std::size_t point = std::min(run.find('.'), run.size());
    // For "1234567.891" point is 7, so commas go in before k = 1 and k = 4, where 6 and 3 digits
    // remain; the decimals are copied as they are.
    for (std::size_t k = 0; k < point; ++k) {
      if (k > 0 && (point - k) % 3 == 0) out += ',';
      out += run[k];
    }
    out += run.substr(point);
    i = end;
  }
  return out;
}

}  // namespace qv::calc
