/*
 * Loads the window module before each test and turns a choice of method, type and style into the
 * directives that answer dialog 204.
 */
#include "openings/tests/window_fixture.h"

#include "openings/window/window_dialogs.h"

namespace openingtest {

using namespace qv::openings;

void WindowTest::SetUp() {
  ASSERT_EQ(host.load("QvWindow"), "");
}

void WindowTest::wallAlongX() {
  wall("WAL", 0, 0, 8000, 0);
  wall("WAL", 0, 200, 8000, 200);
}

std::string WindowTest::WindowDialog(int method, int type, bool simple, const std::string& extra) {
  // The remembered style changes as the script is built, so each script has to be run, once and in
  // order.
  const bool toggle = simple != windowSimple;
  windowSimple = simple;
  std::string script = "#dialog 204\n";
  if (toggle) script += "#click 244\n";
  if (type > 0)
    script += "#click 240\n#dialog 205\n#click " +
              std::to_string(CWindowTypeDlg::kButtons[type - 1]) + "\n";
  script += "#select 249 " + std::to_string(method - 1) + "\n" + extra + "#close 1\n";
  return script;
}

}  // namespace openingtest
