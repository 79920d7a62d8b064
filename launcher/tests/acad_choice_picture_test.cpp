// The host choice drawn at the terminal (`picture`) must show each row's 32 x 32 icon with its
// pixels, not a reference the PNG cannot follow, and each name at the 12-pixel height it was
// measured at, so that it stays inside its focus rectangle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/terminal_presenter.h"
#include "launcher/common/acad_choice_dialog.h"
#include "launcher/common/acad_start.h"
#include "launcher/common/launcher_strings.h"
#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

class HostChoicePicture : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    host::editor::resources().addBitmap("Quarvent", kIconQuarvent,
                                        fs::path(QV_SOURCE_DIR) / "launcher/start/bitmaps/128.bmp");
    // The program's own pictures are current, as its start makes them.
    pictures_ = host::editor::resources().pushModule("Quarvent");
  }
  void TearDown() override {
    host::editor::resources().popModule(pictures_);
    host::editor::resources().removeModule("Quarvent");
    LauncherFixture::TearDown();
  }
  std::size_t pictures_ = 0;
  // The program run with `typed` at the terminal; what the terminal showed.
  std::string run(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    host::ui::TerminalPresenter terminal(in, out);
    host::ui::setPresenter(&terminal);
    CStartApp app;
    app.replaceProcess = [](const std::string&, const std::vector<std::string>&, std::string*) {
      return host::ErrorStatus::eOk;
    };
    app.InitInstance();
    host::ui::setPresenter(nullptr);
    return out.str();
  }
  std::string file(const std::string& name) const {
    std::ifstream in(dir() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(HostChoicePicture, IconsCarryTheirPixelsAndNamesTheirMeasuredHeight) {
  writeInstallRecord("/opt/qv", "13");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14");
  addHost("R15.0", "ADT-3", "Architectural Desktop 3.3", "/h/adt");
  user().setString(kProductKey, "LastSelection", "1");
  const std::string shown = run("picture " + (dir() / "choice.svg").string() + "\ncancel\n");
  ASSERT_NE(shown.find("Picture of the dialog: "), std::string::npos) << shown;
  const std::string svg = file("choice.svg");
  ASSERT_FALSE(svg.empty()) << shown;

  // The list fills the client area at its own size, below the title bar.
  EXPECT_NE(svg.find("translate(12,36) scale(1)"), std::string::npos) << svg;
  // Both icons, each at (15, 15 + 42 i), 32 x 32, with the program icon's pixels.
  const std::optional<host::render::Image> icon =
      host::render::readBmpFile(fs::path(QV_SOURCE_DIR) / "launcher/start/bitmaps/128.bmp");
  ASSERT_TRUE(icon);
  const std::string pixels =
      "data:image/bmp;base64," + host::render::base64(host::render::encodeBmpFile(*icon)) + "\"";
  for (const char* at : {"<image x=\"15\" y=\"15\" ", "<image x=\"15\" y=\"57\" "}) {
    const std::size_t image = svg.find(at);
    ASSERT_NE(image, std::string::npos) << at << "\n" << svg;
    const std::string element = svg.substr(image, svg.find("/>", image) - image);
    EXPECT_NE(element.find("width=\"32\" height=\"32\""), std::string::npos) << element;
    EXPECT_NE(element.find(pixels), std::string::npos) << element.substr(0, 200);
  }
  EXPECT_EQ(svg.find("res:"), std::string::npos);
  // Each name is drawn 12 pixels high in the face whose letters are as wide as the measure
  // that sized its focus rectangle (6 pixels a letter: 25 letters in 49 to 55 + 150).
  const std::regex name(
      "<g font-family=\"NanumGothicCoding, monospace\" font-size=\"12\">"
      "<text x=\"([0-9.]+)\" [^>]*>Architectural Desktop 3.3</text></g>");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, name)) << svg;
  EXPECT_EQ(m[1], "127");  // centred in 52 to 52 + 150
  EXPECT_NE(svg.find("<rect x=\"49.5\" y=\"67.5\" width=\"155\" height=\"17\" fill=\"none\" "
                     "stroke=\"#000000\"/>"),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace qv::launch
