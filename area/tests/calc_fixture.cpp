/*
 * Drives the calculator's commands from linked-in code and checks what they leave in a headless
 * host. SetUp registers the three command rows; after that scripts and helpers work on one window,
 * reached through the global g_pCalcDlg, so open() or a script's TextCalc has to come before
 * type(), press() or key(). SetUp and TearDown both close that window and reset the reference text
 * id, since these globals would otherwise carry over into the next test.
 */
#include "area/tests/calc_fixture.h"

#include <memory>

#include "area/calc_commands.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/ui/key_event.h"
#include "host/ui/scripted_presenter.h"
#include "runtime/module_frame.h"
#include "runtime/text_style_helpers.h"

namespace calctest {

namespace {

using qv::calc::CCalcDlg;
using qv::calc::g_idCalcRefText;
using qv::calc::g_pCalcDlg;

const qv::CommandRow kCommands[] = {
    {"QvTextCalc", "TextCalc", 0, qv::calc::textCalc},
    {"QvTextOut", "TextOut", 0, qv::calc::textOut},
    {"QvTextSel", "TextSel", 0, qv::calc::textSel},
};

}  // namespace

void CalcTest::SetUp() {
  qv::calc::closeCalculator();
  g_idCalcRefText = {};
  qv::registerCommands("QV96_CALC_COMMANDS", kCommands);
}

void CalcTest::TearDown() {
  qv::calc::closeCalculator();
  g_idCalcRefText = {};
}

CCalcDlg& CalcTest::open() {
  // The command toggles: with a window already open this call closes it, so a test that opens
  // twice must close in between.
  qv::calc::textCalc();
  EXPECT_NE(g_pCalcDlg, nullptr);
  return *g_pCalcDlg;
}

void CalcTest::type(int id, const std::string& text) {
  // ASSERT leaves only this helper on failure; the calling test goes on.
  ASSERT_TRUE(g_pCalcDlg->setValue(std::to_string(id), text)) << id;
}

void CalcTest::press(int id) {
  ASSERT_TRUE(g_pCalcDlg->click(std::to_string(id))) << id;
}

void CalcTest::key(const std::string& name) {
  host::ui::KeyEvent k;
  ASSERT_TRUE(host::ui::parseKeyName(name, k)) << name;
  g_pCalcDlg->pressKey(k);
}

host::db::ObjectId CalcTest::text(const std::string& string, double x, double y, double height,
                                  const std::string& layer, const std::string& style) {
  if (layer != "0" && host.db().findRecord(host::db::Database::kLayerTable, layer).isNull())
    run("-layer\nn\n" + layer + "\n\n");
  auto t = std::make_unique<host::db::Text>(pt(x, y), string, height);
  t->setDatabaseDefaults(host.db());
  t->setLayer(host.db().findRecord(host::db::Database::kLayerTable, layer));
  if (!style.empty()) {
    if (FindTextStyleId(style).isNull()) {
      // The current style is saved and put back, so making a style for one text does not change
      // the style a test runs with.
      const std::string current = sysString("TEXTSTYLE");
      CreateTextStyle(style, "txt.shx", "");
      setString("TEXTSTYLE", current);
    }
    t->setTextStyle(FindTextStyleId(style));
  }
  host::db::ObjectId id;
  EXPECT_EQ(host.db().appendEntity(std::move(t), id), host::ErrorStatus::eOk);
  return id;
}

std::string CalcTest::settingsFile() {
  return install.readFile("Info/QVCALC.INI");
}

void CalcTest::expectBox(const std::string& text) {
  host.presenter().answerMessageBox(host::ui::IDOK, text);
}

void CalcTest::expectScriptUsed() {
  // An expected message box that never came is still pending and fails here.
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

}  // namespace calctest
