// Text pieces of SVG output: fixed number formatting, XML escaping and colours.
#pragma once

#include <string>
#include <string_view>

#include "host/render/render.h"

namespace host::render {

// Up to three decimals, trailing zeros dropped, no "-0": stable text for golden files.
std::string formatNumber(double v);
// Escapes & < > " ' for attribute values and character data; UTF-8 passes through.
std::string xmlEscape(std::string_view text);
// "#rrggbb".
std::string hexColor(Rgb c);

}  // namespace host::render
