// The layer controller's tabs must show their icons to a person at the terminal: named in the
// listing, drawn in the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/os/atomic_file.h"
#include "host/ui/terminal_presenter.h"
#include "layers/tests/layer_control_fixture.h"

namespace layerstest {
namespace {

class LayerSheetTabs : public LayerControlTest {};

TEST_F(LayerSheetTabs, EachTabShowsItsIconInTheListingAndThePicture) {
  const std::filesystem::path picture = install.root() / "sheet.svg";
  std::istringstream in("picture " + picture.string() + "\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter person(in, shown);
  host::ui::setPresenter(&person);
  std::string error;
  const bool ran = host.runScript("LayerConv\n", &error);
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(ran) << error;
  const std::string said = shown.str();
  for (const char* tab : {"0: [파란 사각형] 도면층 변환", "1: [빨간 X 표] 도면층 편집",
                          "2: [노란 사각형] 도면층 설정 변경"})
    EXPECT_NE(said.find(tab), std::string::npos) << tab << "\n" << said;
  std::string svg;
  ASSERT_EQ(host::os::readWholeFile(picture, svg), host::ErrorStatus::eOk) << said;
  std::size_t icons = 0;
  for (std::size_t at = svg.find("<image"); at != std::string::npos;
       at = svg.find("<image", at + 1))
    icons += svg.compare(svg.find("href=\"", at), 27, "href=\"data:image/bmp;base64") == 0;
  EXPECT_GE(icons, 3u) << svg;
  EXPECT_NE(svg.find(">도면층 편집<"), std::string::npos) << svg;
}

// Going to the edit tab echoed "1013 = (0 rows)": the first page's list combo 1013 taken for the
// second page's button of the same number.
TEST_F(LayerSheetTabs, ATabChangeEchoesNoControlOfTheOtherPage) {
  std::istringstream in("select 12320 1\nselect 12320 0\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter person(in, shown);
  host::ui::setPresenter(&person);
  std::string error;
  const bool ran = host.runScript("LayerConv\n", &error);
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(ran) << error;
  const std::string said = shown.str();
  EXPECT_NE(said.find("12320 = "), std::string::npos) << said;
  EXPECT_EQ(said.find("  1013 = "), std::string::npos) << said;
}

}  // namespace
}  // namespace layerstest
