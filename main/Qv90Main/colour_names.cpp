// Colour names and numbers as the product's LISP routines exchange them.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "main/Qv90Main/main_module.h"

namespace {

constexpr std::array<const char*, 8> kNames = {"BYBLOCK", "RED",  "YELLOW",  "GREEN",
                                               "CYAN",    "BLUE", "MAGENTA", "WHITE"};
constexpr int kByLayer = 256;

}  // namespace

int col_strtonum(std::string text) {
  for (char& c : text)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  if (text == "BYLAYER") return kByLayer;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (text == kNames[i]) return int(i);
  return std::int16_t(std::atoi(text.c_str()));
}

std::string col_numtostr(int colour) {
  if (colour == kByLayer) return "BYLAYER";
  if (colour >= 0 && colour < int(kNames.size())) return kNames[colour];
  return std::to_string(colour);
}
