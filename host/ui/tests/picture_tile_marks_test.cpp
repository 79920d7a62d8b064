// A row of DCL picture tiles at the terminal: the tile a module highlights as the current one is
// marked in the listing, and a value the dialog file gives a tile (what its action reports) is
// neither its name nor written on its picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "host/ui/dcl_functions.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

class PictureTileMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("picture_tile_marks_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    std::ofstream(dir_ / "LIB.slb") << "QVSLIB 1\nslide a\ntitle 둥근 모서리\nsize 10 10\n"
                                       "v 0 0 10 10 2\nslide b\ntitle 각진 모서리\nsize 10 10\n"
                                       "v 0 0 10 0 2\n";
    std::ofstream(dir_ / "marks.dcl")
        << R"(slot : image_button { width = 10; height = 4; value = "1"; }
marks : dialog {
  label = "Marks";
  : row {
    : image_button { key = "a"; width = 10; height = 4; }
    : image_button { key = "b"; width = 10; height = 4; }
  }
  : row {
    : column { : slot { key = "s1"; } : text { key = "n1"; width = 10; } }
    : column { : slot { key = "s2"; } : text { key = "n2"; width = 10; } }
  }
  cancel_button;
}
)";
    setDclFolders({dir_});
  }
  void TearDown() override {
    setDclFolders({});
    fs::remove_all(dir_);
  }
  // The dialog set up as a module does (slides shown, names under the slots, `marked`
  // highlighted), run at the terminal with `typed`; what the terminal printed.
  std::string atTerminal(const std::string& typed, std::initializer_list<const char*> marked,
                         const std::function<void(DclHandle)>& more = {}) {
    const int id = loadDialog((dir_ / "marks.dcl").string());
    EXPECT_GT(id, 0) << lastDclError().text();
    DclHandle d = newDialog("marks", id);
    EXPECT_NE(d, nullptr);
    if (!d) return {};
    for (const char* key : {"a", "b"}) {
      startImage(d, key);
      slideImage(0, 0, 80, 64, std::string("LIB(") + key + ")");
      endImage();
    }
    setTile(d, "n1", "벽체 A");
    for (const char* key : marked)
      modeTile(d, key, 4);
    for (const char* key : {"a", "b"})
      actionTile(d, key, [d](const DclCallbackPacket& p) {
        modeTile(d, p.key == "a" ? "b" : "a", 4);
        modeTile(d, p.key, 4);
      });
    if (more) more(d);
    std::istringstream in(typed);
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    int status = -1;
    startDialog(d, status);
    unloadDialog(id);
    return out.str();
  }
  std::string file(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST_F(PictureTileMarks, TheHighlightedTileIsMarkedAndTheMarkFollowsAPick) {
  const std::string shown = atTerminal("click 각진 모서리\nlist\ncancel\n", {"a", "s2"});
  const std::size_t again = shown.rfind("== marks");
  ASSERT_NE(again, std::string::npos) << shown;
  const std::string first = shown.substr(0, again), second = shown.substr(again);
  EXPECT_NE(first.find("  [a] image_button showing \"둥근 모서리\" (highlighted)\n"
                       "  [b] image_button showing \"각진 모서리\"\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(second.find("  [a] image_button showing \"둥근 모서리\"\n"
                        "  [b] image_button showing \"각진 모서리\" (highlighted)\n"),
            std::string::npos)
      << shown;
  // A slot is named by the text under it, or by nothing when that text is empty; never by
  // the "1" its file gives it.
  EXPECT_NE(first.find("  [s1] image_button \"벽체 A\"\n"), std::string::npos) << shown;
  EXPECT_NE(first.find("  [s2] image_button (highlighted)\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("image_button \"1\""), std::string::npos) << shown;
}

TEST_F(PictureTileMarks, AValueTheModuleGivesIsTheNameAndIsDrawnTheFilesIsNot) {
  const std::string svg = (dir_ / "marks.svg").string();
  const std::string shown = atTerminal("picture " + svg + "\ncancel\n", {},
                                       [](DclHandle d) { setTile(d, "s2", "빈 칸"); });
  EXPECT_NE(shown.find("  [s2] image_button \"빈 칸\"\n"), std::string::npos) << shown;
  const std::string picture = file("marks.svg");
  EXPECT_NE(picture.find(">빈 칸</text>"), std::string::npos) << picture;
  EXPECT_EQ(picture.find(">1</text>"), std::string::npos) << picture;
}

}  // namespace
}  // namespace host::ui
