// LISP values as text: prin1 form (strings quoted and escaped, so that `read` gives them back)
// and princ form (strings as they are).
#pragma once

#include <string>

#include "host/lisp/value.h"

namespace host::lisp {

// At most the longest LISP string (lispLimits().maxString) bytes, then "..." when cut.
std::string toLispText(const Value& v, bool quoteStrings = true);
// A real as LISP prints it: six significant digits, always with a decimal point ("10.0",
// "0.333333", "1.0e+20").
std::string formatReal(double d);

}  // namespace host::lisp
