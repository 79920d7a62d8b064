// A picture that is a choice must be listed by what it shows, not by "bitmap 164" or a slide's
// name: a bitmap by the name table beside its module's bitmaps, a slide by its own title; the
// shipped dialogs' pictures have their words.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/slide_find.h"
#include "host/ui/slide_format.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(QV_SOURCE_DIR) / "data";

class PictureWords : public ::testing::Test {
 protected:
  // The bitmaps the cases register are the current module's, as a module's command sees its own.
  editor::ResourceModuleScope module_{"WordsTest"};
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("picture_words_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    editor::resources().removeModule("WordsTest");
    setDclFolders({});
    fs::remove_all(dir_);
  }
  // Runs `run` at the terminal with `typed`; what it printed.
  static std::string atTerminal(const std::string& typed, const std::function<void()>& run) {
    std::istringstream in(typed);
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    run();
    return out.str();
  }
  fs::path dir_;
};

TEST_F(PictureWords, ABitmapIsNamedByItsModulesNameTable) {
  for (int id : {164, 165, 166})
    std::ofstream(dir_ / (std::to_string(id) + ".bmp"), std::ios::binary)
        << render::encodeBmpFile(render::Image(4, 4, {0, 0, 0}));
  std::ofstream(dir_ / "bitmap_names.txt")
      << "# marks\n164 원형 레벨 표시\n  165\t지반선 표시  \nxx 무시\n\n"
         "166 지시선 끝 원형 레벨 표시, 옆에 EL 문자\n";
  for (int id : {164, 165, 166})
    editor::resources().addBitmap("WordsTest", id, dir_ / (std::to_string(id) + ".bmp"));
  Dialog d(724, "입면 부호 그리기");
  for (int i = 0; i < 4; ++i)
    d.addRadio(420 + i, "", i == 0).setBitmap(164 + i);
  d.addButton(IDCANCEL, "취소");
  int picked = -1;
  d.on(421, Notify::Clicked, [&] { picked = 421; });
  const std::string shown = atTerminal("click 지반선 표시\ncancel\n", [&] { d.doModal(); });
  // Named from the table; a bitmap the module lacks says so.
  EXPECT_NE(shown.find("  [420] radio showing \"원형 레벨 표시\" ( )\n"
                       "  [421] radio showing \"지반선 표시\" ( )\n"
                       "  [422] radio showing \"지시선 끝 원형 레벨 표시, 옆에 EL 문자\" ( )\n"
                       "  [423] radio showing \"no bitmap 167 in WordsTest\" ( )\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(picked, 421);
  // In the picture each tile's caption keeps to its tile: a long name is cut.
  const std::string svg = dialogPictureSvg(d);
  for (const char* caption : {">원형 레벨 표시</text>", ">지반선 표시</text>",
                              ">지시선 끝 원형 레...</text>", ">no bitmap 167 i...</text>"})
    EXPECT_NE(svg.find(caption), std::string::npos) << caption << "\n" << svg;
}

TEST_F(PictureWords, ASlideIsNamedByItsTitle) {
  std::ofstream(dir_ / "LIB.slb") << "QVSLIB 1\nslide one\ntitle 선분 (점에서 점까지)\nsize 10 10\n"
                                     "v 0 0 10 10 2\nslide two\nsize 10 10\nv 0 0 10 0 2\n";
  std::ofstream(dir_ / "pick.dcl") << "pick : dialog { label = \"Pick\";\n"
                                      ": image_button { key = \"a\"; width = 10; height = 4; }\n"
                                      ": image_button { key = \"b\"; width = 10; height = 4; }\n"
                                      "cancel_button; }\n";
  setDclFolders({dir_});
  const int id = loadDialog((dir_ / "pick.dcl").string());
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("pick", id);
  ASSERT_NE(d, nullptr);
  for (const char* key : {"a", "b"}) {
    ASSERT_EQ(startImage(d, key), RTNORM);
    slideImage(0, 0, 80, 64, std::string("LIB(") + (*key == 'a' ? "one" : "two") + ")");
    endImage();
  }
  int status = -1;
  const std::string shown = atTerminal("cancel\n", [&] { startDialog(d, status); });
  unloadDialog(id);
  EXPECT_NE(shown.find("  [a] image_button showing \"선분 (점에서 점까지)\"\n"
                       "  [b] image_button showing \"LIB(two)\"\n"),
            std::string::npos)
      << shown;
}

TEST(SlideTitle, ATitleReadsToTheLinesEndAndIsWrittenBack) {
  Slide s;
  SlideError error;
  ASSERT_TRUE(readSlide("QVSLIDE 1\ntitle  두 구석점으로  사각형 \r\nsize 2 2\n", s, error))
      << error.message;
  EXPECT_EQ(s.title, "두 구석점으로  사각형");
  Slide back;
  ASSERT_TRUE(readSlide(writeSlide(s), back, error)) << error.message;
  EXPECT_EQ(back.title, s.title);
  EXPECT_FALSE(readSlide("QVSLIDE 1\ntitle\nsize 2 2\n", s, error));
  EXPECT_EQ(error.line, 2);
}

// The slides of the shipped dialogs that choose by picture have their words: the hidden line,
// pipe line, structure mark, leader and hatch dialogs.
TEST(ShippedPictureWords, EveryChoosingPictureHasItsWords) {
  std::vector<std::string> slides = {"QUAR3(stext)", "acad(h-normal)", "acad(h-outer)",
                                     "acad(h-ignore)"};
  for (int i = 1; i <= 6; ++i)
    slides.push_back("QUAR1(hline" + std::to_string(i) + ")");
  for (int i = 0; i <= 8; ++i)
    slides.push_back("QUAR1(dtool" + std::to_string(i) + ")");
  for (int i = 1; i <= 4; ++i)
    slides.push_back("QUAR1(hatd0" + std::to_string(i) + ")");
  for (int i = 1; i <= 9; ++i)
    slides.push_back("QUAR1(hat00" + std::to_string(i) + ")");
  for (const char* mark : {"gird", "slab", "wall", "colu", "foot", "beam"})
    slides.push_back(std::string("QUAR0(61") + mark + ")");
  for (int k = 1; k <= 9; ++k) {
    slides.push_back("QUAR2(lel0" + std::to_string(k) + ")");
    for (const char* type : {"leos", "leom", "leon", "leas", "less", "lems", "lemm"})
      if (k >= 4 || std::string(type).substr(0, 3) != "lem")
        slides.push_back(std::string("QUAR2(") + type + "0" + std::to_string(k) + ")");
  }
  for (const std::string& ref : slides) {
    Slide s;
    ASSERT_EQ(findSlide(ref, {kData / "Lisp"}, s), ErrorStatus::eOk) << ref;
    EXPECT_FALSE(s.title.empty()) << ref;
  }
}

}  // namespace
}  // namespace host::ui
