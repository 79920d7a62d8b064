// The scale box types digits only (the keypad and the keys that share its scan codes too) and
// completes from its list with the completed part selected; the folder picker asks the
// presenter and leaves the process's current folder alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/dir_pick.h"
#include "forms/scale_combo.h"
#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/scripted_presenter.h"

namespace {

using qv::forms::CDirPick;
using qv::forms::CScaleComboBox;

namespace ui = host::ui;

ui::KeyEvent key(const char* name) {
  ui::KeyEvent k;
  EXPECT_TRUE(ui::parseKeyName(name, k)) << name;
  return k;
}

// Puts a scale box over a plain combo in a dialog; the tests feed it keys through preTranslateKey
// and read back the text and the selection.
class ScaleBoxTest : public ::testing::Test {
 protected:
  ScaleBoxTest() : dialog(719) {
    ui::ComboBox& box = dialog.addCombo(494, ui::ComboStyle::DropDown);
    for (const char* s : {"30", "50", "100", "150", "200", "사용자 정의"})
      box.addString(s);
    // The combo must already be in the dialog under 494, since SubclassItem attaches to it by that
    // id.
    EXPECT_TRUE(scale.SubclassItem(494, dialog));
  }
  std::string text() { return scale.Window()->text(); }
  std::string selected() {
    return text().substr(scale.SelStart(), scale.SelEnd() - scale.SelStart());
  }
  // Declared before scale, so it is built first and destroyed last; scale works on a combo that
  // this dialog owns.
  ui::Dialog dialog;
  CScaleComboBox scale;
};

TEST_F(ScaleBoxTest, TypingCompletesFromTheListWithTheRestSelected) {
  // Both "100" and "150" begin with "1"; the one earlier in the list wins.
  EXPECT_TRUE(scale.preTranslateKey(key("1")));
  EXPECT_EQ(text(), "100");
  EXPECT_EQ(selected(), "00");
  // The digit replaces the selected "00", so "15" is what gets completed, and only "150" fits.
  scale.preTranslateKey(key("5"));
  EXPECT_EQ(text(), "150");
  EXPECT_EQ(selected(), "0");
  // Backspace takes the selected part off and completes nothing.
  scale.preTranslateKey(key("Backspace"));
  EXPECT_EQ(text(), "15");
  EXPECT_EQ(selected(), "");
}

TEST_F(ScaleBoxTest, ADigitNoItemBeginsWithIsKept) {
  scale.preTranslateKey(key("7"));
  EXPECT_EQ(text(), "7");
  EXPECT_EQ(scale.SelStart(), 1);
  EXPECT_EQ(scale.SelEnd(), 1);
}

TEST_F(ScaleBoxTest, LettersAreSwallowedAndEnterGoesToTheDialog) {
  for (const char* name : {"a", "Z", "Tab", "Space", "Shift+9"})
    EXPECT_TRUE(scale.preTranslateKey(key(name))) << name;
  EXPECT_EQ(text(), "");
  // False passes the key on, which lets the dialog act on Enter and Escape; true above means the
  // box consumed it.
  EXPECT_FALSE(scale.preTranslateKey(key("Enter")));
  EXPECT_FALSE(scale.preTranslateKey(key("Escape")));
}

TEST(ScaleBoxKeys, KeypadKeysTypeTheirDigits) {
  struct Case {
    const char* key;
    // 0, not the character '0', stands for a key that types no digit.
    char digit;
  } cases[] = {{"0", '0'},        {"9", '9'},      {"End", '1'},   {"Down", '2'},
               {"PageDown", '3'}, {"Left", '4'},   {"Right", '6'}, {"Home", '7'},
               {"Up", '8'},       {"PageUp", '9'}, {"a", 0},       {"Tab", 0}};
  for (const Case& c : cases) {
    ui::KeyEvent k;
    ASSERT_TRUE(ui::parseKeyName(c.key, k)) << c.key;
    EXPECT_EQ(CScaleComboBox::digitOf(k), c.digit) << c.key;
  }
}

TEST(DirPick, AnEmptyTitleAsksWithTheDefaultTitleAndTheCurrentFolderStays) {
  ui::ScriptedPresenter presenter;
  ui::setPresenter(&presenter);
  const std::filesystem::path here = std::filesystem::current_path();
  // In and out: PickFolder starts from its contents and overwrites them only when a folder is
  // chosen.
  char folder[CDirPick::kFolderSize] = "/start";
  CDirPick pick;
  presenter.answerFile("/tmp");
  EXPECT_EQ(pick.PickFolder(nullptr, "", folder), ui::IDOK);
  EXPECT_STREQ(folder, "/tmp");
  EXPECT_EQ(pick.Request().title, CDirPick::kDefaultTitle);
  EXPECT_EQ(pick.Request().initialPath, "/start");
  EXPECT_TRUE(pick.Request().folder);
  EXPECT_EQ(std::filesystem::current_path(), here);
  // A cancel leaves the buffer.
  presenter.cancelFile();
  EXPECT_EQ(pick.PickFolder(nullptr, "제목", folder), ui::IDCANCEL);
  EXPECT_STREQ(folder, "/tmp");
  EXPECT_EQ(pick.Request().title, "제목");
  // The presenter is a local, so the global pointer to it must be cleared before it goes.
  ui::setPresenter(nullptr);
}

}  // namespace
