// QVPatch run for real: the medium named on its command line, the answers file, and its exit
// status for a whole installation, a cancel, and a stop in the middle of the copy.
#include <gtest/gtest.h>

#include <regex>

#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class PatchProgram : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    fs::create_directories(dir() / "install");
    writeInstallRecord((dir() / "install").string());
    writeFile(dir() / "medium" / "Data" / "Lisp" / "a.lsp", "(new)");
  }
  int run(const Args& answers) {
    return runProgram(QV_PATCH_PROGRAM, {"--medium", (dir() / "medium").string()}, answers);
  }
  std::string patchLevel() {
    auto value = machine().query(kProductKey, "Patch");
    return value ? std::string(value->bytes.c_str()) : "<missing>";
  }
};

TEST_F(PatchProgram, AWholeInstallationEndsWithStatusZero) {
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 1", "#dialog 137",
                 "#wait @title \"QUARVENT 2002 Patch 설치에 성공하였습니다.\" 60", "#click 1009"}),
            0)
      << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(text(dir() / "install" / "Lisp" / "a.lsp"), "(new)");
  EXPECT_EQ(patchLevel(), "1.0");
}

TEST_F(PatchProgram, ACancelOrAStopEndsWithStatusOne) {
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 2"}), 1) << errors();
  EXPECT_FALSE(fs::exists(dir() / "install" / "Lisp"));
  EXPECT_EQ(run({"#dialog 143", "#wait @end 60", "#dialog 1537", "#click 1", "#dialog 137",
                 "#wait @title \"QUARVENT 2002 Patch 설치를 시작합니다.\" 60", "#click 1008",
                 "#msgbox yes 설치를 중단할까요?"}),
            1)
      << errors();
  EXPECT_EQ(errors(), "");
  EXPECT_NE(patchLevel(), "1.0");
  EXPECT_EQ(runProgram(QV_PATCH_PROGRAM, {"--bogus"}, {}), 1);
}

// The backdrop as a person at the terminal draws it: the version caption white, 10 pixels high,
// bold and italic, ending at the right edge 10 pixels above the bottom; nothing installed.
TEST_F(PatchProgram, TheBackdropsCaptionIsBoldItalicInItsPicture) {
  const fs::path picture = dir() / "backdrop.svg";
  // The input ends before anything is installed: a stop.
  EXPECT_EQ(runTyped(QV_PATCH_PROGRAM, {"--medium", (dir() / "medium").string()},
                     {"picture " + picture.string()}),
            1)
      << errors();
  const std::string svg = text(picture);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      svg, m,
      std::regex("<g font-family=\"[^\"]*\" font-size=\"10\"><text x=\"800\" y=\"([0-9.]+)\" "
                 "fill=\"#ffffff\" text-anchor=\"end\" dominant-baseline=\"central\" "
                 "font-weight=\"bold\" font-style=\"italic\">2002/03/30 Patch v1.0</text></g>")))
      << output() << errors() << svg;
  EXPECT_EQ(m[1], "585");
  // The backdrop is drawn at its own size, its caption readable, not shrunk into a tile.
  EXPECT_NE(svg.find("scale(1)\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "),
            std::string::npos)
      << svg.substr(0, 2000);
  EXPECT_FALSE(fs::exists(dir() / "install" / "Lisp"));
}

}  // namespace
}  // namespace qv::launch
