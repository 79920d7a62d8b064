// A list whose rows carry check boxes (the list view's state images 1 and 2) must show each
// row's check in the terminal's listing and in the dialog's picture, and each action must echo
// the rows it checked or unchecked, "select all" and "clear all" included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "host/ui/dialog.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kUnchecked = 0x1000, kChecked = 0x2000;

// The layer pick dialog's shape: the layers with check boxes (a click on a row toggles it, or
// checks it alone in single mode), "모두 선택" and "모두 해제".
struct LayerPick : Dialog {
  LayerPick(bool single, bool ownerDrawn) : Dialog(162, "레이어 선택") {
    ReportList& list = addReport(1128);
    list.insertColumn(0, "HiddenColumn", 120);
    for (const char* layer : {"A-WALL", "B-DOOR", "C-WIND"})
      list.setItemState(list.insertItem(list.count(), layer), kUnchecked, kMask);
    if (ownerDrawn)
      list.setOwnerDraw([&list](Canvas& canvas, const DrawState&) {
        for (int row = 0; row < list.count(); ++row) {
          const unsigned image = list.itemState(row, kMask) >> 12;
          canvas.bitmap({0, 16 * row, 16, 16 * row + 16}, "state:" + std::to_string(image - 1));
          canvas.text({18, 16 * row, 120, 16 * row + 16}, list.itemText(row, 0), {});
        }
      });
    on(1128, Notify::SelChanged, [this, &list, single](Notification& n) {
      if (single)
        for (int row = 0; row < list.count(); ++row)
          list.setItemState(row, kUnchecked, kMask);
      list.setItemState(n.item, list.itemState(n.item, kMask) == kChecked ? kUnchecked : kChecked,
                        kMask);
    });
    addButton(1132, "").setToolTip("모두 선택");
    on(1132, Notify::Clicked, [&list] { all(list, kChecked); });
    addButton(1133, "").setToolTip("모두 해제");
    on(1133, Notify::Clicked, [&list] { all(list, kUnchecked); });
    addButton(IDCANCEL, "Cancel");
  }
  static void all(ReportList& list, unsigned state) {
    for (int row = 0; row < list.count(); ++row)
      list.setItemState(row, state, kMask);
  }
  static constexpr unsigned kMask = ReportList::kStateImageMask;
};

struct CheckCase {
  bool single;
  const char* typed;  // before the last line, whose echo is checked
  const char* last;
  const char* echo;
};

TEST(CheckListWords, EachActionEchoesTheRowsItCheckedOrUnchecked) {
  const CheckCase cases[] = {
      {false, "", "click 1132", "  1128 checked all 3 rows\n"},
      {false, "click 1132", "click 1133", "  1128 unchecked all 3 rows\n"},
      {false, "select 1128 0", "click 1132", "  1128 checked all 3 rows\n"},
      {false, "click 1132\nselect 1128 0", "click 1133", "  1128 unchecked all 3 rows\n"},
      {false, "click 1132\nselect 1128 0\nselect 1128 1", "click 1133",
       "  1128 unchecked C-WIND\n"},
      {false, "", "select 1128 1", "  1128 = B-DOOR\n  1128 checked B-DOOR\n"},
      {false, "select 1128 1", "select 1128 1", "  1128 unchecked B-DOOR\n"},
      {true, "select 1128 1", "select 1128 2",
       "  1128 = C-WIND\n  1128 checked C-WIND\n"
       "  1128 unchecked B-DOOR\n"},
      // Nothing to check: nothing said.
      {false, "click 1132", "click 1132", ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.last);
    std::istringstream in(std::string(c.typed) + (*c.typed ? "\n" : "") + c.last + "\ncancel\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    LayerPick d(c.single, false);
    d.doModal();
    const std::string shown = out.str();
    const std::size_t last = shown.rfind("> ", shown.rfind("> ") - 1) + 2;
    EXPECT_EQ(shown.substr(last, shown.rfind("> ") - last), c.echo) << shown;
  }
}

TEST(CheckListWords, TheListingAndThePictureShowEachRowsCheck) {
  const fs::path dir =
      fs::temp_directory_path() / ("check_list_words_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (bool ownerDrawn : {false, true}) {
    SCOPED_TRACE(ownerDrawn ? "owner-drawn" : "rows");
    const fs::path file = dir / "pick.svg";
    std::istringstream in("select 1128 1\nlist\npicture " + file.string() + "\ncancel\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    LayerPick d(false, ownerDrawn);
    d.doModal();
    EXPECT_NE(out.str().find("\n      0: [ ] A-WALL\n      1: [x] B-DOOR\n      2: [ ] C-WIND\n"),
              std::string::npos)
        << out.str();
    std::ifstream read(file);
    const std::string svg{std::istreambuf_iterator<char>(read), {}};
    // Three boxes, one of them ticked.
    const std::regex boxes("<rect[^>]* fill=\"#fff\" stroke=\"#222\"/>");
    const std::regex ticks("<path d=\"M[^\"]*\" fill=\"none\" stroke=\"#222\" stroke-width=\"2\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), boxes), {}), 3) << svg;
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), ticks), {}), 1) << svg;
  }
  fs::remove_all(dir);
}

// A list without check boxes lists its rows as before.
TEST(CheckListWords, RowsWithoutABoxShowNone) {
  std::istringstream in("cancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Dialog d(300, "Rooms");
  ReportList& list = d.addReport(1040);
  list.insertColumn(0, "Room");
  list.insertItem(0, "Hall");
  list.setItemState(0, 0x3000, ReportList::kStateImageMask);  // another state image
  d.doModal();
  EXPECT_NE(out.str().find("\n      0: Hall\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace host::ui
