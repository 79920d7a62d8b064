// A dialog at the terminal must be usable without seeing it: pictures named, every action
// echoing what it changed, bad rows and values answered with the range, a field reached by the
// text that labels it, and the dialog drawn into a picture file on request.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTagsDcl = R"(tags : dialog {
  label = "Tags";
  : text { label = "Wall width:"; }
  : edit_box { key = "width"; value = "200"; }
  : list_box { key = "finish"; list = "none\nplaster\n콘크리트 200"; }
  : image_button { key = "tag1"; width = 10; aspect_ratio = 1; color = 0; }
  : image_button { key = "tag2"; width = 10; aspect_ratio = 1; color = 0; }
  : slider { key = "scale"; min_value = 1; max_value = 100; value = "50"; }
  : toggle { key = "keep"; label = "Keep"; }
  : popup_list { key = "plotter"; label = "플로터:"; list = "A4 레이저\nA3 잉크젯"; }
  ok_cancel;
}
)";

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DialogInWords : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dialog_words_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    std::ofstream(dir_ / "tags.dcl") << kTagsDcl;
    std::ofstream(dir_ / "TAG01.sld") << "QVSLIDE 1\nsize 10 10\nv 0 0 10 10 2\n";
    setDclFolders({fs::path(QV_SOURCE_DIR) / "data" / "Lisp"});
    id_ = loadDialog((dir_ / "tags.dcl").string());
    ASSERT_GT(id_, 0) << lastDclError().text();
  }
  void TearDown() override {
    unloadDialog(id_);
    setDclFolders({});
    fs::remove_all(dir_);
  }

  // Shows the tag dialog at the terminal with `typed` as the person's lines; what it printed.
  std::string show(const std::string& typed, int expectedStatus) {
    DclHandle d = newDialog("tags", id_);
    EXPECT_NE(d, nullptr);
    if (!d) return {};
    startImage(d, "tag1");
    slideImage(0, 0, dimXTile(d, "tag1"), dimYTile(d, "tag1"), "TAG01");
    endImage();
    actionTile(d, "keep", [](const DclCallbackPacket& p) {
      modeTile(p.dialog, "width", p.value == "1" ? 1 : 0);
    });
    std::istringstream in(typed);
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    int status = -99;
    EXPECT_EQ(startDialog(d, status), RTNORM);
    EXPECT_EQ(status, expectedStatus);
    return out.str();
  }

  fs::path dir_;
  int id_ = 0;
};

TEST_F(DialogInWords, PicturesAreNamedAndActionsSayWhatTheyChanged) {
  const std::string shown = show(
      "select finish 2\nselect finish 3\nscale = 500\nscale = 70\nclick keep\n"
      "wall width = 300\nclick nosuch\nclick tag01\ncancel\n",
      0);
  // The listing names the picture by its slide and gives the slider its range.
  EXPECT_NE(shown.find("  [tag1] image_button showing \"TAG01\"\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  [scale] slider: 50 (1..100)\n"), std::string::npos) << shown;
  // Each action echoes the control in words; a bad row or value gets the range.
  EXPECT_NE(shown.find(">   finish = 콘크리트 200\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("> ? 3 is not a row of finish: 0..2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("> ? scale takes 1..100\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(">   scale = 70\n"), std::string::npos) << shown;
  // A click's callback disabling another field is said too.
  EXPECT_NE(shown.find(">   width disabled\n  keep = on\n"), std::string::npos) << shown;
  // The text before a field names it; the field being disabled is the reason given.
  EXPECT_NE(shown.find("> ? width is disabled\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("> ? no control \"nosuch\"\n"), std::string::npos) << shown;
}

TEST_F(DialogInWords, TheTextBeforeAFieldNamesIt) {
  const std::string shown = show("Wall width = 300\nselect width 0\nok\n", 1);
  EXPECT_NE(shown.find(">   width = 300\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("> ? width has no rows\n"), std::string::npos) << shown;
}

// A popup list was listed with its label where a combo shows its text ("[wplt] combo:
// \"플로터:\""), so a pick changed nothing shown and a wait for the chosen row never ended.
TEST_F(DialogInWords, APopupListShowsItsRowAndKeepsItsLabel) {
  const std::string shown = show("select plotter 1\n플로터: = 0\ncancel\n", 0);
  EXPECT_NE(shown.find("  [plotter] combo \"플로터:\": \"A4 레이저\" (0)\n"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find(">   plotter = A3 잉크젯\n"), std::string::npos) << shown;
  // The label still names it.
  EXPECT_NE(shown.find(">   plotter = A4 레이저\n"), std::string::npos) << shown;
}

TEST_F(DialogInWords, PictureWritesTheDialogWithItsSlidesAndSaysWhere) {
  const fs::path svg = dir_ / "tags.svg";
  const std::string shown = show("picture " + svg.string() + "\ncancel\n", 0);
  EXPECT_NE(shown.find("Picture of the dialog: " + svg.string() + "\n"), std::string::npos)
      << shown;
  const std::string picture = fileBytes(svg);
  EXPECT_NE(picture.find(">Tags (tags)</text>"), std::string::npos);
  // The slide's vector is drawn in its image button; the edit box shows its value, the list
  // its rows.
  EXPECT_NE(picture.find("<line"), std::string::npos);
  EXPECT_NE(picture.find(">200</text>"), std::string::npos) << picture;
  EXPECT_NE(picture.find(">콘크리트 200</text>"), std::string::npos) << picture;
  // A popup list shows its row in its box, its label beside it.
  EXPECT_NE(picture.find(">A4 레이저</text>"), std::string::npos) << picture;
  EXPECT_NE(picture.find(">플로터:</text>"), std::string::npos) << picture;
}

TEST_F(DialogInWords, PictureWritesAPngByDefaultNamedAfterTheDialog) {
  const fs::path was = fs::current_path();
  fs::current_path(dir_);
  const std::string shown = show("picture\ncancel\n", 0);
  fs::current_path(was);
  EXPECT_NE(shown.find("Picture of the dialog: " + (dir_ / "tags.png").string()), std::string::npos)
      << shown;
  EXPECT_EQ(fileBytes(dir_ / "tags.png").substr(1, 3), "PNG");
}

TEST(DialogClassInWords, PicturesTakeTheirToolTipElseTheirBitmap) {
  Dialog d(300, "Wall");
  d.addPicture(1001, 141);
  d.addButton(1002, "", ButtonStyle::Bitmap).setBitmap(150);
  d.addButton(1003, "", ButtonStyle::Bitmap).setBitmap(151);
  d.setToolTip(1003, "Door type");
  d.addSlider(1004, 0, 20);
  d.addStatic(-1, "Finish:");
  ComboBox& finish = d.addCombo(1005);
  finish.addString("none");
  finish.addString("plaster 20");
  d.addStatic(-1, "Side:");
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  std::istringstream in("click door type\n1004 = 7\nfinish = plaster\nfinish = plaster 20\nok\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int clicked = 0;
  d.on(1003, Notify::Clicked, [&] { ++clicked; });
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(clicked, 1);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("  [1001] picture showing \"bitmap 141\"\n"
                       "  [1002] button showing \"bitmap 150\"\n"
                       "  [1003] button showing \"Door type\"\n"
                       "  [1004] slider: 0 (0..20)\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(">   1004 = 7\n> "), std::string::npos) << shown;
  // A drop-down list takes a row as written; texts sharing the id -1 are not taken as changed.
  EXPECT_NE(shown.find("> ? 1005 takes one of its rows as it is written, or select 1005 0..1\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(">   1005 = plaster 20\n> "), std::string::npos) << shown;
  // Bitmaps are named in their tiles of the picture, drawn with their pixels when a module
  // holds them.
  std::string svg = dialogPictureSvg(d);
  EXPECT_NE(svg.find(">bitmap 141</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">Door type</text>"), std::string::npos);
  EXPECT_EQ(svg.find("data:image/bmp"), std::string::npos);
  const fs::path bmp = fs::temp_directory_path() / ("words_" + std::to_string(::getpid()) + ".bmp");
  { std::ofstream(bmp, std::ios::binary) << render::encodeBmpFile(render::Image(4, 4, {9, 9, 9})); }
  editor::resources().addBitmap("WordsTest", 141, bmp);
  {
    editor::ResourceModuleScope module("WordsTest");
    svg = dialogPictureSvg(d);
  }
  editor::resources().removeModule("WordsTest");
  fs::remove(bmp);
  EXPECT_NE(svg.find("data:image/bmp"), std::string::npos);
}

}  // namespace
}  // namespace host::ui
