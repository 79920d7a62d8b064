// The colour dialog at a terminal: its strips and palette must list their cells by colour index
// and name (or colour), so that a person who does not see them can pick one by its row, and its
// swatch must say the colour it shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "runtime/aci_color_dialog.h"

namespace {

struct ColourCase {
  const char* typed;
  const char* echo;  // what the line echoed
  int picked;        // after OK
};

TEST(AciColorDialogWords, TheStripsListTheirCellsAndAPickedCellIsEchoedByItsColour) {
  const ColourCase cases[] = {
      {"select 1000 0", "  1000 = 1 빨간색\n  1006 = 1 (red)\n  1003 = 빨간색\n", 1},
      {"select 1000 7", "  1000 = 8 #7f7f7f\n  1006 = 8\n  1003 = 8\n", 8},
      {"select 1001 5", "  1001 = 255 #ffffff\n  1006 = 255\n  1003 = 255\n", 255},
      {"select 1002 0", "  1002 = 10 #ff0000\n  1006 = 10\n  1003 = 10\n", 10},
      {"select 1002 239", "  1002 = 249 #261317\n  1006 = 249\n  1003 = 249\n", 249},
      {"click 1004", "  1006 = ByLayer\n  1003 = ByLayer\n", 256},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(std::string(c.typed) + "\nok\n");
    std::ostringstream out;
    host::ui::TerminalPresenter t(in, out);
    host::ui::PresenterGuard guard(t);
    CAciColorDialog dialog(7, true, 3, 5);
    EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
    EXPECT_EQ(dialog.GetColorIndex(), c.picked);
    const std::string shown = out.str();
    // The listing: each strip's cells by index, named ones by their name.
    for (const char* row :
         {"  [1000] colorstrip: selected -1\n      0: 1 빨간색\n      1: 2 노란색\n",
          "      6: 7 흰색\n      7: 8 #7f7f7f\n      8: 9 #bfbfbf\n",
          "  [1001] colorstrip: selected -1\n      0: 250 #545454\n",
          "  [1002] colorstrip: selected -1\n      0: 10 #ff0000\n", "      239: 249 #261317\n",
          "  [1006] colorstrip: 7 (white)\n"})
      EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
    const std::size_t echo = shown.find("\n> ") + 3;
    EXPECT_EQ(shown.substr(echo, shown.find("> ", echo) - echo), c.echo) << shown;
  }
}

}  // namespace
