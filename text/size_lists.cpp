// Size lists of the table tool: "200,300*2,150,500" read into numbers and repeat marks, and
// their total.
#include "text/gridvane.h"

namespace qv::gridvane {

int ParseSizeList(const std::string& text, double& total, SizeTokens& tokens) {
  // Digits only, as the list's edit types them: every count is whole, and a count of 0 ("300*0")
  // adds nothing to the total and no row or column to the table.
  return ParseSpacingString(text, total, tokens, {.pointInNumber = false, .mostDigits = 15});
}

}  // namespace qv::gridvane
