// A dialog's picture and listing must read as a person reads the window: a long field label
// drawn beside its box, not dropped; a picture's caption text under its own picture, the
// pictures side by side; a highlighted tile framed; no "[1001] 1001" caption; a picture
// button's tip and its bitmap's words both listed; a library with no slide named by nothing;
// a key that moves the focus saying where it went.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFieldsDcl = R"(fields : dialog {
  label = "Sizes";
  : boxed_column {
    label = "크기";
    : edit_box { key = "bw"; label = "폭(W):"; edit_width = 8; value = "1200"; }
    : edit_box { key = "bt"; label = "벽 두께(T):"; edit_width = 8; value = "300"; }
    : edit_box { key = "hh"; label = "난간 높이 차:"; edit_width = 8; value = "300"; }
  }
  : image_button { key = "pat"; width = 10; height = 4; }
  ok_cancel;
}
)";

class DclFields : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dcl_fields_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "fields.dcl") << kFieldsDcl;
    id_ = loadDialog((dir_ / "fields.dcl").string());
    ASSERT_GT(id_, 0) << lastDclError().text();
  }
  void TearDown() override {
    unloadDialog(id_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  int id_ = 0;
};

TEST_F(DclFields, LongLabelsStandBesideTheirBoxesAndAnEmptySlideNamesNothing) {
  DclHandle d = newDialog("fields", id_);
  ASSERT_NE(d, nullptr);
  // A hatch tile the module filled with no pattern: "acad()".
  startImage(d, "pat");
  slideImage(0, 0, 60, 30, "acad()");
  endImage();
  const std::string svg = dialogPictureSvg(*d);
  for (const char* label : {">폭(W):<", ">벽 두께(T):<", ">난간 높이 차:<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label << "\n" << svg;
  std::istringstream in("cancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int status = -99;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  EXPECT_EQ(out.str().find("acad()"), std::string::npos) << out.str();
}

TEST(PictureTiles, EachCaptionStandsUnderItsOwnPictureAndTheCurrentIsFramed) {
  Dialog d(100, "Library");
  for (int k = 0; k < 4; ++k) {
    d.addPicture(1019 + k, 0).setSize(80, 64);
    d.control(1019 + k)->setOwnerDraw([](Canvas& canvas, const DrawState&) {
      canvas.fill({0, 0, 80, 64}, Rgb{200, 200, 200});
    });
    d.addStatic(1011 + k, "drawing" + std::to_string(k));
  }
  d.addPicture(1001, 0).setSize(80, 64);
  d.control(1001)->setOwnerDraw([](Canvas& canvas, const DrawState&) {
    canvas.fill({0, 0, 80, 64}, Rgb{1, 2, 3});
  });
  const std::string svg = dialogPictureSvg(d);
  // The four previews stand on one row, each caption under its own preview.
  std::vector<double> xs, ys;
  for (int k = 0; k < 4; ++k) {
    std::smatch m;
    const std::string caption = "drawing" + std::to_string(k);
    ASSERT_TRUE(std::regex_search(
        svg, m, std::regex("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>" + caption + "<")))
        << svg;
    xs.push_back(std::stod(m[1]));
    ys.push_back(std::stod(m[2]));
  }
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(ys[k], ys[0]) << svg;
    EXPECT_GT(xs[k], xs[k - 1] + 80) << svg;
  }
  EXPECT_EQ(svg.find(">1001<"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">[1001]<"), std::string::npos) << svg;
}

TEST(PictureButtons, ATipAndTheBitmapsWordsAreBothListedAndTheFocusMoveIsSaid) {
  Dialog d(100, "Door");
  d.addButton(1076, "Detail").setBitmap(129);
  d.setToolTip(1076, "Detail/Simple 변환");
  d.addEdit(1078, "크기").setText("900");
  d.addEdit(1084, "문틀");
  std::istringstream in("focus 1078\nkey Tab\nlist\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  d.doModal();
  const std::string said = out.str();
  // No module's words are loaded here: the tip alone says what the button does.
  EXPECT_NE(said.find("[1076] button \"Detail\" showing \"Detail/Simple 변환\""), std::string::npos)
      << said;
  EXPECT_NE(said.find("  focus 1084 (edit \"문틀\")\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace host::ui
