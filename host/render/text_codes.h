// Plain text from the control codes of TEXT (%%d, %%c, %%p, ...) and the formatting of MTEXT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::render {

// TEXT and ATTRIB contents: %%d degree, %%c diameter, %%p plus-minus, %%% percent, %%nnn a
// character by number; %%u and %%o (underline, overline) are dropped. \U+XXXX gives a
// character by code point.
std::string plainTextOfText(std::string_view text);

// MTEXT contents without formatting, one string per line (\P and line feeds break lines;
// stacked fractions read "a/b").
std::vector<std::string> plainLinesOfMText(std::string_view text);

}  // namespace host::render
