// COLOR: the colour new entities get (CECOLOR): a number 1-255, a colour name, BYLAYER or
// BYBLOCK; a number given as a number above 256 counts as BYLAYER.
#include <charconv>
#include <string>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvar_header_value.h"
#include "host/editor/sysvars.h"

namespace host::commands {

using namespace settings;

void colorCommand() {
  if (!activeDocument()) return;
  std::string current = stringVar("CECOLOR");
  for (;;) {
    std::string answer;
    if (editor::getName("\nEnter default object color <" + current + ">: ", answer) != RTNORM)
      return;
    if (answer.empty()) return;
    std::optional<int> index = editor::parseColorText(answer);
    // Scripted calls hand over colour numbers as integers; the host caps them at BYLAYER.
    long n = 0;
    auto [end, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), n);
    if (!index && ec == std::errc() && end == answer.data() + answer.size() && n > 256) index = 256;
    if (index) {
      setVar("CECOLOR", db::TypedValue(editor::RTSTR, editor::colorText(*index)));
      return;
    }
    if (refuseAnswer("\nInvalid color name or number.")) return;
  }
}

}  // namespace host::commands
