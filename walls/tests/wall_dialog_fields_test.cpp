// The wall dialog's finish and offset fields must take numbers only and complete them from their
// lists, and its wall type list must show each row's name, A, B, C and D in columns, where the
// plain combos took letters and drew a row as one text.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/ui/terminal_presenter.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

class WallDialogFields : public WallDrawTest {
 protected:
  // The person's lines at dialog 129 of one run of the command, and what the terminal showed.
  std::string atTheTerminal(const std::string& lines) {
    std::istringstream typed(lines);
    std::ostringstream shown;
    host::ui::TerminalPresenter person(typed, shown);
    host::ui::setPresenter(&person);
    std::string error;
    const bool ran = host.runScript("wallDraw\n", &error);
    host::ui::setPresenter(&host.presenter());
    EXPECT_TRUE(ran) << error;
    return shown.str();
  }
};

TEST_F(WallDialogFields, AFinishOrOffsetFieldRefusesLettersAndCompletesATypedNumber) {
  struct Case {
    int field;
    const char* keys;   // typed one by one after the field takes the focus
    const char* reads;  // the field's text afterwards
  } cases[] = {{648, "+ 2 a", "+25"}, {621, "2 x", "2"}, {648, "+ 0", "+0"}, {623, "- 5 q", "-5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string lines = "focus " + std::to_string(c.field) + "\n";
    std::istringstream keys(c.keys);
    for (std::string key; keys >> key;)
      lines += "key " + key + "\n";
    lines += "list\ncancel\n";
    const std::string shown = atTheTerminal(lines);
    // The listing `list` printed last, after the keys.
    const std::size_t last = shown.rfind("== 129");
    ASSERT_NE(last, std::string::npos) << shown;
    const std::string listed = shown.substr(last);
    EXPECT_NE(listed.find("[" + std::to_string(c.field) + "] combo: \"" + c.reads + "\""),
              std::string::npos)
        << shown;
  }
}

TEST_F(WallDialogFields, TheWallTypeListDrawsItsRowsInColumns) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("wall_types_" + std::to_string(::getpid()) + ".svg");
  const std::string shown = atTheTerminal("picture " + file.string() + "\ncancel\n");
  ASSERT_TRUE(std::filesystem::exists(file)) << shown;
  std::ifstream in(file);
  std::stringstream svg;
  svg << in.rdbuf();
  std::filesystem::remove(file);
  // The rows' thicknesses stand in cells of their own, not run together after the name.
  for (const char* cell : {">125<", ">50<", ">300<"})
    EXPECT_NE(svg.str().find(cell), std::string::npos) << cell << "\n" << svg.str();
}

}  // namespace
}  // namespace walltest
