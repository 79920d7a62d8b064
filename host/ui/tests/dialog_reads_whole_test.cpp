// A dialog listed at the terminal, or drawn as a picture, must read whole: a boxed group's label
// heads the fields it holds (two "가로:" fields in two boxes said nothing of which box), a colour
// button says its colour, a report cell edit echoes the row edited (not the selected one) and a
// refused edit says so, a hidden OK button is no action a person can take, and a list without a
// header names no column.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/list_controls.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoxesDcl = R"(boxes : dialog {
  label = "Boxes";
  : row {
    : boxed_column {
      label = "기초";
      : edit_box { key = "foot_w"; label = "가로:"; value = "2000"; }
    }
    : boxed_column {
      label = "기둥";
      : edit_box { key = "col_w"; label = "가로:"; value = "600"; }
    }
  }
  : boxed_radio_column {
    label = "배치";
    : radio_button { key = "by_point"; label = "점 지정"; value = "1"; }
    : radio_button { key = "by_line"; label = "중심선 선택"; }
  }
  : boxed_column {
    : toggle { key = "repeat"; label = "반복"; }
  }
  ok_cancel;
}
)";

class BoxedGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("boxed_groups_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "boxes.dcl") << kBoxesDcl;
    id_ = loadDialog((dir_ / "boxes.dcl").string());
    ASSERT_GT(id_, 0) << lastDclError().text();
  }
  void TearDown() override {
    unloadDialog(id_);
    fs::remove_all(dir_);
  }

  // What the terminal printed for `typed`, and the picture's SVG before the dialog closed.
  std::string show(const std::string& typed, std::string* svg = nullptr) {
    DclHandle d = newDialog("boxes", id_);
    EXPECT_NE(d, nullptr);
    if (!d) return {};
    if (svg) *svg = dialogPictureSvg(*d);
    std::istringstream in(typed);
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    int status = -99;
    EXPECT_EQ(startDialog(d, status), RTNORM);
    return out.str();
  }

  fs::path dir_;
  int id_ = 0;
};

TEST_F(BoxedGroups, EachBoxsLabelHeadsItsFieldsInTheListingAndTitlesItsFrameInThePicture) {
  std::string svg;
  const std::string out = show("가로 = 2400\n기초 = 1\ncancel\n", &svg);
  EXPECT_NE(out.find("  -- 기초 --\n  [foot_w] edit \"가로:\": 2000\n"
                     "  -- 기둥 --\n  [col_w] edit \"가로:\": 600\n"
                     "  -- 배치 --\n  [by_point] radio \"점 지정\" (o)\n"),
            std::string::npos)
      << out;
  // A box without a label heads nothing: its toggle follows the radios.
  EXPECT_NE(out.find("  [by_line] radio \"중심선 선택\" ( )\n  [repeat] check"), std::string::npos)
      << out;
  for (const char* title : {">기초</text>", ">기둥</text>", ">배치</text>"})
    EXPECT_NE(svg.find(title), std::string::npos) << title << "\n" << svg;
  // A field is still named by its own label, never by its box's.
  EXPECT_NE(out.find("  foot_w = 2400\n"), std::string::npos) << out;
  EXPECT_NE(out.find("? no control \"기초\""), std::string::npos) << out;
}

TEST(ColourButtons, AColourButtonIsListedWithItsColourInWordsAndAPickIsEchoed) {
  struct Case {
    int color;
    const char* words;
  };
  const Case cases[] = {{3, "3 (green)"}, {7, "7 (white)"}, {256, "ByLayer"},
                        {0, "ByBlock"},   {30, "30"},       {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    std::istringstream in("click 1010\ncancel\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    Dialog d(300, "Colours");
    Button& swatch = d.addButton(1010, "");
    swatch.setColorNumber(c.color);
    d.on(1010, Notify::Clicked, [&] { swatch.setColorNumber(1); });
    d.addButton(IDCANCEL, "Cancel");
    d.doModal();
    const std::string shown = out.str();
    const std::string listed =
        c.color < 0 ? "  [1010] button\n" : "  [1010] button: " + std::string(c.words) + "\n";
    EXPECT_NE(shown.find(listed), std::string::npos) << shown;
    EXPECT_NE(shown.find("  1010 = 1 (red)\n"), std::string::npos) << shown;
  }
}

// A colour button whose text names its colour ("ByLayer" beside its swatch) says the colour
// once; one whose text is other words keeps them.
TEST(ColourButtons, AButtonNamedByItsColourSaysItOnce) {
  struct Case {
    const char* text;
    int color;
    const char* listed;
  };
  const Case cases[] = {{"ByLayer", 256, "  [1017] button: ByLayer\n"},
                        {"ByBlock", 0, "  [1017] button: ByBlock\n"},
                        {"초록색", 3, "  [1017] button \"초록색\": 3 (green)\n"},
                        {"색상", 256, "  [1017] button \"색상\": ByLayer\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in("cancel\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    Dialog d(132, "Legend");
    d.addButton(1017, c.text).setColorNumber(c.color);
    d.addButton(IDCANCEL, "Cancel");
    d.doModal();
    EXPECT_NE(out.str().find(c.listed), std::string::npos) << out.str();
  }
}

// A report without a header (a layer pick list) shows no column titles: its one column's name
// is the template's, never a person's.
TEST(HeaderlessReport, ListsAndDrawsNoColumnTitle) {
  std::istringstream in("cancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Dialog d(162, "Layers");
  ReportList& list = d.addReport(1128);
  list.insertColumn(0, "HiddenColumn", 120);
  list.setHeaderShown(false);
  for (const char* layer : {"0", "WAL"})
    list.insertItem(list.count(), layer);
  d.addButton(IDCANCEL, "Cancel");
  const std::string svg = dialogPictureSvg(d);
  d.doModal();
  EXPECT_NE(out.str().find("  [1128] report: selected -1\n      0: 0\n      1: WAL\n"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("HiddenColumn"), std::string::npos) << out.str();
  EXPECT_EQ(svg.find("HiddenColumn"), std::string::npos) << svg;
  EXPECT_NE(svg.find("WAL</text>"), std::string::npos) << svg;
}

// A car size list: the size column takes digits only, as an elevator's list does, silently.
void buildSizes(Dialog& d) {
  ReportList& list = d.addReport(1009);
  list.insertColumn(0, "크기");
  list.insertColumn(1, "폭");
  for (const char* size : {"1200", "1400", "1600"})
    list.setItemText(list.insertItem(list.count(), size), 1, "2000");
  list.setEditLabels(true);
  list.selectRow(0);
  d.on(1009, Notify::EndLabelEdit, [](Notification& n) {
    n.refuse = n.text.find_first_not_of("0123456789") != std::string::npos;
  });
  d.addButton(IDOK, "OK", ButtonStyle::Default);
}

TEST(ReportCellEdits, AnEditEchoesTheRowEditedAndARefusalSaysWhatTheCellKept) {
  struct Case {
    const char* typed;
    const char* said;
  };
  const Case cases[] = {
      {"edit 1009 2,1 2100", "  1009 row 2 = 1600 | 2100\n"},
      {"edit 1009 0,0 1300", "  1009 = 1300 | 2000 (1 row changed)\n"},
      {"edit 1009 1,0 12a",
       "? 1009 refused \"12a\" at row 1, column 0 (크기): the cell keeps "
       "\"1400\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(std::string(c.typed) + "\nok\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    Dialog d(129, "Sizes");
    buildSizes(d);
    d.doModal();
    const std::string shown = out.str();
    EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
  }
}

TEST(HiddenDefaultButton, IsNotListedAndOkDoesWhatEnterDoes) {
  std::istringstream in("ok\nfocus 444\nok\nclick 464\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Dialog d(136, "Setup");
  int added = 0;
  d.addEdit(446, "원의 지름:");
  d.addButton(444, "추  가");
  d.addButton(464, "확 인");
  d.addButton(IDCANCEL, "취 소");
  // Enter in the dialog closes nothing: its hidden default button does nothing.
  d.addButton(IDOK, "OK", ButtonStyle::Default).setVisible(false);
  d.on(IDOK, Notify::Clicked, [] {});
  d.on(444, Notify::Clicked, [&] { ++added; });
  d.on(464, Notify::Clicked, [&] { d.endDialog(IDOK); });
  EXPECT_EQ(d.doModal(), IDOK);
  const std::string shown = out.str();
  EXPECT_EQ(shown.find("[1]"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("OK did not close"), std::string::npos) << shown;
  EXPECT_NE(shown.find("? Enter (ok) does not close this dialog; its buttons: [444] \"추  가\", "
                       "[464] \"확 인\", [2] \"취 소\"\n"),
            std::string::npos)
      << shown;
  // With the focus on a push button, Enter presses it, and so does ok.
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace host::ui
