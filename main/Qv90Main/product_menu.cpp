// CheckProductMenu: makes sure the product's menu is the one loaded.
#include <algorithm>
#include <filesystem>

#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "host/ui/host_dialogs.h"
#include "main/Qv90Main/drawing_start.h"
#include "runtime/quarvent_location.h"

namespace qv::main {

namespace {

// Looks for the product folder in the MENUNAME variable and does nothing more when it is there.
// Otherwise it locates the menu file on disk, prefers a compiled menu beside it, and sends the
// MENU command only after the user agrees.
constexpr const char* kDefaultMenu = "QV90R140-KOR.MNU";

}  // namespace

bool CheckProductMenu(const std::string& menuFile) {
  namespace ui = host::ui;
  host::editor::Session& session = host::editor::Session::current();
  std::string folder = GetQuarventLocation(1);
  std::string path = folder + "/" + (menuFile.empty() ? kDefaultMenu : menuFile);
  std::string loaded =
      host::os::upperCp949(session.sysvars().getString(session.currentDocument(), "MENUNAME"));
  std::string wanted = host::os::upperCp949(folder);
  std::string backslashed = wanted;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  // An empty folder must not reach `find`, which matches an empty string at position 0 and would
  // report the menu as loaded. Both slash directions are tried.
  if (!wanted.empty() &&
      (loaded.find(wanted) != std::string::npos || loaded.find(backslashed) != std::string::npos))
    return true;
  std::filesystem::path found = host::os::findCaseInsensitive(path);
  if (found.empty()) {
    ui::messageBox("쿼벤트 기본 메뉴 화일을 찾을 수가 없습니다.", {}, ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  path = found.string();
  if (host::os::upperCp949(found.extension().string()) == ".MNU") {
    std::string compiled = path;
    // Only the last letter changes, so "x.mnu" becomes "x.mnC"; the lookup that ignores case still
    // finds "x.mnc".
    compiled.back() = 'C';
    if (std::filesystem::path c = host::os::findCaseInsensitive(compiled); !c.empty())
      path = c.string();
  }
  if (ui::messageBox("쿼벤트 폴더내의 메뉴가 아닙니다.\n\n쿼벤트 기본 메뉴로 변경하시겠습니까?", {},
                     ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
    session.print("\n쿼벤트 메뉴 적재중.......");
    session.command(
        {host::editor::InputToken::typed("MENU"), host::editor::InputToken::typed(path)});
  }
  // Answering no also ends here: false means only that the menu file was not found.
  return true;
}

}  // namespace qv::main
