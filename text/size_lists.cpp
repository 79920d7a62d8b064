// Size lists of the table tool: "200,300*2,150,500" read into numbers and repeat marks, and
// their total.
#include "text/gridvane.h"

namespace qv::gridvane {

int ParseSizeList(const std::string& text, double& total, SizeTokens& tokens) {
  // Digits only, as the list's edit types them; a count of none would walk a size the total
  // never holds.
  return ParseSpacingString(text, total, tokens,
                            {.pointInNumber = false, .mostDigits = 15, .wholeCounts = true});
}

}  // namespace qv::gridvane
