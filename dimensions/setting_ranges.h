// The numbers the dimension settings' tables take from the settings file.
#pragma once

#include <string_view>

#include "runtime/profile_settings.h"

namespace qv::dim {

// Heights, sizes and scales are above 0; every other number is finite.
constexpr IniNumberRange sizeRange(std::string_view key) {
  constexpr std::string_view kAboveZero[] = {
      "DIMTXT",      "DIMSCALE",   "ROMANSSIZE",   "TICKHEIGHT", "TICKLENGTH",
      "ARROWHEIGHT", "ARROWWIDTH", "SYMTXTHEIGHT", "SYMDIA",     "DOTRADIUS"};
  for (std::string_view k : kAboveZero)
    if (k == key) return kIniAboveZero;
  return kIniFinite;
}

}  // namespace qv::dim
