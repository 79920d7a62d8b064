// Decimal text to double, exactly as std::from_chars reads it, in far fewer instructions for the
// plain numbers DXF files hold ("201467.58781511357", "1250.0", "-2.5e-05").
#pragma once

#include <charconv>

namespace host::dxf {

// What std::from_chars(first, last, value) gives (general format): the same double bit for
// bit, the same end and the same error, value left as it was on an error. Plain decimals of up
// to 19 significant digits in the normal range are read here; everything else (more digits,
// subnormal or out-of-range results, decimals halfway between two doubles, inf and nan texts)
// is handed to std::from_chars itself.
std::from_chars_result decimalToDouble(const char* first, const char* last, double& value);

}  // namespace host::dxf
