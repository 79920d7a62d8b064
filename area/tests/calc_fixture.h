// A headless host in a throw-away install with the calculation tools' commands registered from
// the code linked in, so that scripts drive them and the tests see the calculator window.
#pragma once

#include <string>

#include "area/calc_dialog.h"
#include "host/db/object_id.h"
#include "testing/drawing_test.h"

namespace calctest {

class CalcTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the window by its command; asserts it opened.
  qv::calc::CCalcDlg& open();
  qv::calc::CCalcDlg& window() { return *qv::calc::g_pCalcDlg; }
  // Types into a control, clicks a button, presses a key where the focus is.
  void type(int id, const std::string& text);
  void press(int id);
  void key(const std::string& name);
  std::string shown(int id) { return qv::calc::g_pCalcDlg->itemText(id); }
  // A TEXT at local x, y (turned and moved as the fixture's points are) on `layer` in `style`.
  host::db::ObjectId text(const std::string& string, double x, double y, double height,
                          const std::string& layer = "0", const std::string& style = "");
  // The settings file's text ("" when there is none).
  std::string settingsFile();
  // Message boxes answered OK, each expected to say its text.
  void expectBox(const std::string& text);
  // Whether every scripted step was used and nothing unexpected came.
  void expectScriptUsed();
};

}  // namespace calctest
