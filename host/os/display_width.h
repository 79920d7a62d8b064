// How many terminal columns UTF-8 text takes: wide characters (Hangul, CJK, full-width forms)
// take two, combining marks none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::os {

std::size_t displayWidth(std::string_view utf8);
// `text` followed by blanks up to `width` columns (a wider text is kept whole).
std::string padToWidth(std::string_view text, std::size_t width);

}  // namespace host::os
