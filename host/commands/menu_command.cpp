// MENU: loads a menu file by name; the headless host keeps its name (MENUNAME, the path
// without the extension) and shows nothing.
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/file_prompts.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/paths.h"

namespace host::commands {

using namespace settings;

void menuCommand() {
  std::string current = stringVar("MENUNAME");
  std::string name;
  if (getFileName("\nEnter menu file name or . for none <" + current + ">: ", name) != RTNORM ||
      name.empty())
    return;
  if (name == ".") name.clear();
  std::string ext = upperAscii(os::fileExtension(name));
  if (ext == ".MNU" || ext == ".MNC" || ext == ".MNS" || ext == ".MNR")
    name.resize(name.size() - ext.size());
  setVar("MENUNAME", db::TypedValue(editor::RTSTR, name), true);
}

}  // namespace host::commands
