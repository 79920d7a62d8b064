/*
 * Turns a side's spacing string into table entries in two steps: parsing accepts or refuses the
 * text, then expansion writes the spacings. Expansion expects tokens from a parse that returned 1.
 */
#include "dimensions/grid_spacing.h"

#include <vector>

#include "host/ui/host_dialogs.h"

namespace qv::dim {

bool isPlainSpacing(const std::string& text, const SpacingTokens& tokens) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '*' || c == ',' || c == ' ' || c == '\t'))
      return false;
  for (const SpacingToken& t : tokens)
    if (t.kind == 0 && t.value == 0) return false;
  return true;
}

int ParseGridSpacing(const std::string& text, double& total, SpacingTokenList& tokens) {
  if (!ParseSpacingString(text, total, tokens, {.pointInNumber = false, .wholeCounts = true}) ||
      !isPlainSpacing(text, tokens))
    return 0;
  // A trial expansion into a throwaway list, made to learn whether the repeats stay within 120
  // spacings.
  std::vector<double> spacings;
  return ExpandSpacingTokens(tokens, kMaxGridSpacings, spacings) ? 1 : 0;
}

void ExpandGridSpacing(const SpacingTokenList& tokens, GridSideTable& side) {
  std::vector<double> spacings;
  ExpandSpacingTokens(tokens, kMaxGridSpacings, spacings);
  side.count = int(spacings.size());
  // "1300*2,3600" fills entries 0 to 2 with 1300, 1300 and 3600; entries past `count` keep their
  // old values.
  for (std::size_t j = 0; j < spacings.size(); ++j)
    side.entries[j].spacing = spacings[j];
}

void ShowSpacingError() {
  host::ui::messageBox("입력값이 잘못되었습니다.\nex1) 500*2,300,400\nex2) 300*2 3000 1200*3\n",
                       "수식오류", host::ui::MB_OK | host::ui::MB_ICONERROR);
}

}  // namespace qv::dim
