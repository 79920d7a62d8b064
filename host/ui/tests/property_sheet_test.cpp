/*
 * Drives property sheets through a scripted presenter, or directly through the sheet's own calls,
 * and checks which page receives each action. Controls are looked up on the active page, so the
 * same id can mean an edit on one page and a check box on another. Leaving a page can be refused,
 * by a bound value out of range or by the page's own callback, and the sheet then stays where it
 * is. The script must be queued before doModal, which plays it.
 */
#include "host/ui/property_sheet.h"

#include <gtest/gtest.h>

#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

TEST(PropertySheet, PagesValidateWhenLeftAndInitialiseOnceWhenFirstShown) {
  int spacing = 3;
  bool grid = false;
  int gridInits = 0, gridOks = 0;
  Dialog general(301, "General");
  general.addEdit(1001, "Spacing");
  general.bindInt(1001, spacing, 1, 10);
  Dialog display(302, "Display");
  display.addCheck(1001, "Grid");  // ids repeat across pages
  display.bindCheck(1001, grid);
  display.onInit([&] { ++gridInits; });
  // The counter is raised before the comparison, so this always allows OK and only records the
  // call.
  display.onOK([&] { return ++gridOks > 0; });

  PropertySheet sheet(300, "Options");
  sheet.addPage(general, "General");
  sheet.addPage(display, "Display");

  ScriptedPresenter p;
  PresenterGuard guard(p);
  // The value 50 breaks the range 1 to 10, so the first tab change raises the message box and
  // General stays active; the next set therefore still reaches its edit. After 5 passes, the click
  // on 1001 reaches the Display check box. Going back and forth once more is what would expose a
  // second initialisation.
  p.expectDialog("Options")
      .set(1001, "50")
      .select(PropertySheet::kTabId, 1)
      .answerMessageBox(IDOK, "between 1 and 10")
      .set(1001, "5")
      .select(PropertySheet::kTabId, 1)
      .click(1001)
      .select(PropertySheet::kTabId, 0)
      .select(PropertySheet::kTabId, 1)
      .close(IDOK);
  EXPECT_EQ(sheet.doModal(), IDOK);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);
  // Spacing is kept although General is not the active page when OK is pressed.
  EXPECT_EQ(spacing, 5);
  EXPECT_TRUE(grid);
  EXPECT_EQ(gridInits, 1);
  EXPECT_EQ(gridOks, 1);
  EXPECT_EQ(sheet.activePage(), 1);
}

// The focus may rest on a page's control: the keys then go to it (and Tab moves within the
// page) before the sheet's own, so Enter still presses the sheet's OK.
TEST(PropertySheet, KeysGoToThePageControlThatHasTheFocus) {
  Dialog general(301, "General");
  Edit& first = general.addEdit(1001, "First");
  Edit& second = general.addEdit(1002, "Second");
  PropertySheet sheet(300, "Options");
  sheet.addPage(general, "General");
  ScriptedPresenter p;
  PresenterGuard guard(p);
  std::string error;
  // "x" goes into 1001, Tab moves to 1002, and "y" replaces the whole of "old", so arriving by Tab
  // must select the text.
  for (const char* line : {"#dialog Options", "#set 1002 old", "#focus 1001", "#key x", "#key Tab",
                           "#key y", "#key Enter"})
    ASSERT_TRUE(applyDirective(p, line, error)) << line << error;
  EXPECT_EQ(sheet.doModal(), IDOK);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(first.text(), "x");
  EXPECT_EQ(second.text(), "y");
}

// Pages that refill themselves each time they are shown and save when they are left.
TEST(PropertySheet, PagesHearEachActivationAndEachLeaving) {
  Dialog a(301), b(302);
  a.addEdit(1001, "Spacing");
  b.addCheck(1002, "Grid");
  std::vector<std::string> heard;
  bool mayLeaveB = false;
  PropertySheet sheet(300, "Options");
  // The first callback runs when the page is shown, the second when it is about to be left;
  // returning false from the second keeps the page.
  sheet.addPage(a, "General",
                {[&] { heard.push_back("a on"); }, [&] { return heard.push_back("a off"), true; }});
  sheet.addPage(b, "Display",
                {[&] { heard.push_back("b on"); },
                 [&] {
                   heard.push_back("b off");
                   return mayLeaveB;
                 }});
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog("Options")
      .select(PropertySheet::kTabId, 1)
      .select(PropertySheet::kTabId, 0)  // refused: b stays
      .close(IDOK);                      // OK is no leaving
  EXPECT_EQ(sheet.doModal(), IDOK);
  EXPECT_FALSE(p.failed());
  // The refused change adds "b off" but no "a on", and closing with OK adds nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"a on", "a off", "b on", "b off"}));
  EXPECT_EQ(sheet.activePage(), 1);
  mayLeaveB = true;
  heard.clear();
  // The page can also be changed by code after the modal run, with the same callbacks in the same
  // order: leave first, then show.
  EXPECT_TRUE(sheet.setActivePage(0));
  EXPECT_EQ(heard, (std::vector<std::string>{"b off", "a on"}));
}

TEST(PropertySheet, ShowsTheTabsThenTheActivePageThenItsButtons) {
  Dialog a(301), b(302);
  a.addEdit(1001, "Spacing");
  b.addCheck(1002, "Grid");
  PropertySheet sheet(300, "Options");
  sheet.addPage(a, "General");
  sheet.addPage(b, "Display");
  ScriptedPresenter p;
  PresenterGuard guard(p);
  sheet.create();
  // The tab is itself a control, so it is selected by its id written as text, like any other key.
  EXPECT_TRUE(sheet.select(std::to_string(PropertySheet::kTabId), 1));
  std::vector<std::string> keys;
  for (const ControlView& c : sheet.controls())
    keys.push_back(c.key + " " + c.kind);
  EXPECT_EQ(keys, (std::vector<std::string>{"12320 tab", "1002 check", "1 defbutton", "2 button"}));
  // Only controls of the active page can be set.
  EXPECT_FALSE(sheet.setValue("1001", "x"));  // on the hidden page
  sheet.destroy();
}

}  // namespace
}  // namespace host::ui
