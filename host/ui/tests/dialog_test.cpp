/*
 * Checks what a dialog does with its controls, bound variables, handlers and closing rules, with
 * no person at the screen. Some tests queue steps on a ScriptedPresenter and then run doModal,
 * whose return value is the end code to compare. Others call setValue, click or updateData
 * directly on a dialog that was never opened. WallDialog ties one large dialog to a WallSettings,
 * and its handlers append to a trace, so the order of events is checked as well as the final
 * values. The steps must be queued before doModal, because they are played during that call.
 */
#include "host/ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// The variables the dialog is bound to. The defaults have to lie inside the bound ranges (width 10
// to 5000, opacity on a slider from 0 to 100), because OK checks them even when a script leaves
// them alone.
struct WallSettings {
  int width = 200;
  std::string name = "W1";
  bool mirror = false;
  // Position of the picked radio within the group that starts at 1004: Left is 0, Center 1, Right
  // 2.
  int side = 0;
  // Position in the combo's sorted list, not in the order the names were added.
  int layer = 0;
  int opacity = 50;
};

// A dialog holding every kind of control, with handlers that leave a trace.
struct WallDialog {
  Dialog d{100, "Wall settings"};
  // Held by reference: the settings must outlive this object, and OK writes into them.
  WallSettings& s;
  std::vector<std::string> trace;

  // The handlers capture this, so the object has to stay where it was built; a copy or a move
  // would leave them pointing at the old one.
  explicit WallDialog(WallSettings& settings) : s(settings) {
    d.addStatic(-1, "Width");
    d.addEdit(1001, "Width").setDigitsOnly(true);
    d.addEdit(1002, "Name").setLimit(8);
    d.addCheck(1003, "Mirror");
    // The true starts a new radio group, and the radios added after it join that group until
    // another one starts.
    d.addRadio(1004, "Left", true);
    d.addRadio(1005, "Center");
    d.addRadio(1006, "Right");
    // The true asks for sorting: C02, A01, B05 are held as A01, B05, C02, which is why picking B05
    // stores index 1.
    ComboBox& layers = d.addCombo(1007, ComboStyle::DropDownList, true);
    for (const char* l : {"C02", "A01", "B05"})
      layers.addString(l);
    ListBox& styles = d.addList(1008);
    for (const char* st : {"Brick", "Block", "Concrete"})
      styles.addString(st);
    ReportList& parts = d.addReport(1009);
    parts.insertColumn(0, "Name");
    parts.insertColumn(1, "Size");
    parts.setEditLabels(true);
    parts.setFullRowSelect(true);
    // Only the first pair is spelled out, to give the list its element type; the bare braces after
    // it cannot supply one themselves.
    for (auto [name, size] : {std::pair{"Door", "900"}, {"Window", "1200"}, {"Arch", "800"}}) {
      int row = parts.insertItem(parts.count(), name);
      parts.setItemText(row, 1, size);
    }
    TreeControl& tree = d.addTree(1010);
    // The true marks the item as expandable while it has no children yet; the ItemExpanding
    // handler below adds them on demand.
    tree.insertItem("Layers", TreeControl::kRoot, true);
    tree.insertItem("Blocks");
    TabControl& tabs = d.addTab(1011);
    tabs.addTab("General");
    tabs.addTab("Display");
    d.addSlider(1012, 0, 100);
    d.addEdit(1014, "Count");
    d.addSpin(1013, 1014, 1, 9);
    d.addRichEdit(1015, "Notes");
    d.addPicture(1016, 201);
    d.addButton(1017, "Preview", ButtonStyle::Bitmap).setBitmap(202);
    d.addButton(1019, "Apply");
    d.addButton(IDOK, "OK", ButtonStyle::Default);
    d.addButton(IDCANCEL, "Cancel");

    d.bindInt(1001, s.width, 10, 5000);
    d.bindString(1002, s.name, 8);
    d.bindCheck(1003, s.mirror);
    d.bindRadio(1004, s.side);
    d.bindIndex(1007, s.layer);
    d.bindInt(1012, s.opacity);

    // The trace reads 200 here, so the bound values are already in the controls when the init
    // handler runs.
    d.onInit([this] { trace.push_back("init width=" + d.itemText(1001)); });
    d.on(1001, Notify::KillFocus, [this] { trace.push_back("left width"); });
    d.on(1003, Notify::Clicked, [this] { trace.push_back("mirror clicked"); });
    d.on(1007, Notify::SelChanged, [this] {
      ComboBox* c = d.get<ComboBox>(1007);
      trace.push_back("layer " + c->itemText(c->curSel()));
    });
    d.on(1008, Notify::DoubleClick, [this](Notification& n) {
      trace.push_back("style dblclick " + d.get<ListBox>(1008)->itemText(n.item));
    });
    d.on(1009, Notify::ColumnClick,
         [this](Notification& n) { d.get<ReportList>(1009)->sortByColumn(n.subItem); });
    // Only column 0 may be edited. A refusal at this stage stops the edit before EndLabelEdit, so
    // it leaves nothing in the trace.
    d.on(1009, Notify::BeginLabelEdit, [](Notification& n) { n.refuse = n.subItem != 0; });
    // Here the new text is known, so an empty label can be turned down; both outcomes are traced,
    // with the row.
    d.on(1009, Notify::EndLabelEdit, [this](Notification& n) {
      n.refuse = n.text.empty();
      trace.push_back(std::string(n.refuse ? "refused" : "renamed") + " row " +
                      std::to_string(n.item));
    });
    d.on(1010, Notify::ItemExpanding, [this](Notification& n) {
      TreeControl* t = d.get<TreeControl>(1010);
      for (const char* l : {"A-WALL", "A-DOOR"})
        t->insertItem(l, n.item);
    });
    d.on(1010, Notify::SelChanged, [this](Notification& n) { trace.push_back("tree " + n.text); });
    d.on(1011, Notify::SelChanged, [this](Notification& n) {
      // The notes show only on the second tab, so a script selects tab 1 before it sets 1015; a
      // hidden control refuses input.
      d.show(1015, n.item == 1);
      trace.push_back("tab " + std::to_string(n.item));
    });
    d.on(1012, Notify::Changed,
         [this](Notification& n) { trace.push_back("opacity " + std::to_string(n.item)); });
    d.on(1019, Notify::Clicked, [this] { trace.push_back("apply"); });
  }
};

// The order of the steps matters. The column click sorts the rows to Arch 800, Door 900, Window
// 1200, so the label edits after it name sorted rows: row 0 is Arch and becomes Gate. Expanding
// Layers puts A-WALL and A-DOOR at rows 1 and 2, so selecting row 2 gives A-DOOR; without the
// expansion there would be no such row.
TEST(Dialog, ScriptDrivesEveryControlKindAndTheBoundVariables) {
  WallSettings s;
  WallDialog w(s);
  ScriptedPresenter p;
  // Declared after the presenter, so it is destroyed first; keep the two in this order.
  PresenterGuard guard(p);
  p.expectDialog("Wall settings")
      .set(1001, "350")
      .set(1002, "Inner")
      .click(1003)
      .click(1006)
      .set(1007, "B05")
      .doubleClick(1008, 2)
      .clickColumn(1009, 1)
      .editLabel(1009, 0, 0, "Gate")
      .editLabel(1009, 1, 1, "950")
      .editLabel(1009, 2, 0, "")
      .expand(1010, 0)
      .select(1010, 2)
      .select(1011, 1)
      .set(1015, "two\nlines")
      .set(1012, "70")
      .set(1013, "7")
      .click(1019)
      .close(IDOK);

  ASSERT_EQ(w.d.doModal(), IDOK);
  // The streamed message is evaluated only when the check fails, so an empty error list is never
  // asked for its front.
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);

  EXPECT_EQ(s.width, 350);
  EXPECT_EQ(s.name, "Inner");
  EXPECT_TRUE(s.mirror);
  EXPECT_EQ(s.side, 2);
  EXPECT_EQ(s.layer, 1);  // sorted: A01, B05, C02
  EXPECT_EQ(s.opacity, 70);

  // "left width" comes before the mirror click because a later step takes the focus from 1001. The
  // size edit on row 1 has no entry, since it was refused before it began.
  EXPECT_EQ(w.trace,
            (std::vector<std::string>{"init width=200", "left width", "mirror clicked", "layer B05",
                                      "style dblclick Concrete", "renamed row 0", "refused row 2",
                                      "tree A-DOOR", "tab 1", "opacity 70", "apply"}));
  // Sorted by size (800, 900, 1200), then the first label renamed; the size edit was refused.
  ReportList* parts = w.d.get<ReportList>(1009);
  // Column 1 sorts by number: compared as text, 1200 would come before 800.
  EXPECT_EQ(parts->view().items,
            (std::vector<std::string>{"Gate\t800", "Door\t900", "Window\t1200"}));
  EXPECT_EQ(w.d.get<TreeControl>(1010)->view().items,
            (std::vector<std::string>{"- Layers", "    A-WALL", "    A-DOOR", "  Blocks"}));
  EXPECT_EQ(w.d.itemText(1014), "7");  // the spin's buddy
  EXPECT_EQ(w.d.itemText(1015), "two\nlines");
  // OK was pressed as a person presses it: the button took the focus.
  EXPECT_EQ(w.d.focusId(), IDOK);
}

TEST(Dialog, ActionsThatAControlDoesNotTakeAreRefused) {
  WallSettings s;
  WallDialog w(s);
  w.d.enable(1002, false);
  w.d.show(1019, false);
  struct Case {
    const char* what;
    bool done;
  };
  // The calls run while the array is being built, in the order written, and each entry keeps the
  // result. Index 3 is one past the last of the three styles.
  const Case cases[] = {
      {"digits only", w.d.setValue("1001", "12a")},
      {"disabled", w.d.setValue("1002", "x")},
      {"hidden", w.d.click("1019")},
      {"unknown id", w.d.click("4242")},
      {"not a list", w.d.select("1003", 0)},
      {"past the end", w.d.select("1008", 3)},
      {"no such item in a drop-down list", w.d.setValue("1007", "Z99")},
      {"static text", w.d.setValue("-1", "x")},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(c.done) << c.what;
  // A permitted change succeeds on the same unopened dialog, so the refusals above do not come
  // from its being closed.
  EXPECT_TRUE(w.d.setValue("1015", "rich"));
}

// The limit counts code page bytes, not characters: a Hangul syllable takes two, so a limit of 3
// keeps one and drops the half that is left.
TEST(Dialog, EditLimitCutsTypingAndRadiosStayExclusiveWithinTheirGroup) {
  Dialog d(1, "x");
  d.addEdit(10).setLimit(3);
  d.addRadio(20, "a", true);
  d.addRadio(21, "b");
  d.addRadio(30, "c", true);
  d.addRadio(31, "d");
  EXPECT_TRUE(d.setValue("10", "가나다라"));
  EXPECT_EQ(d.itemText(10), "가");  // three code page bytes hold one syllable and a half
  d.click("21");
  d.click("30");
  // Picking 20 clears 21, its group mate, but leaves 30 checked, because the true on 30 started a
  // second group.
  d.click("20");
  EXPECT_EQ(d.radioGroup(31), (std::vector<int>{30, 31}));
  EXPECT_TRUE(d.isChecked(20));
  EXPECT_FALSE(d.isChecked(21));
  EXPECT_TRUE(d.isChecked(30));
  EXPECT_FALSE(d.setValue("20", "0"));  // a radio is cleared by picking another
}

// An edit's Changed comes both from typing and from the dialog's own setText; the modified
// flag tells them apart, as handlers that react to "changed and modified" need.
TEST(Dialog, AnEditIsModifiedByTypingAndNotByTheProgram) {
  // The handler records the flag at the moment Changed fires, so it must already be up to date by
  // then: false for "12", true for the typed "34", false for the clearing.
  Dialog d(1, "x");
  Edit& e = d.addEdit(10);
  std::vector<bool> seen;
  d.on(10, Notify::Changed, [&] { seen.push_back(e.modified()); });
  d.setItemText(10, "12");
  EXPECT_TRUE(d.setValue("10", "34"));
  EXPECT_TRUE(e.modified());
  d.setItemText(10, "");
  EXPECT_FALSE(e.modified());
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

// Each failed OK shows one message and leaves the dialog running, so the script goes on with a
// corrected value. 12x is no integer, 9 is below 10 and 3 is above 2, while the spaces around 20
// are accepted.
TEST(Dialog, ValidationKeepsTheDialogOpenWithTheFrameworkMessages) {
  int width = 200;
  double scale = 1;
  Dialog d(100, "Wall");
  d.addEdit(1001, "Width");
  d.addEdit(1002, "Scale");
  d.bindInt(1001, width, 10, 5000);
  d.bindDouble(1002, scale, 0.5, 2);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(100)
      .set(1001, "12x")
      .close(IDOK)
      .answerMessageBox(IDOK, "Please enter an integer.")
      .set(1001, "9")
      .close(IDOK)
      .answerMessageBox(IDOK, "Please enter an integer between 10 and 5000.")
      .set(1001, " 20 ")
      .set(1002, "3")
      .close(IDOK)
      .answerMessageBox(IDOK, "Please enter a number between 0.5 and 2.")
      .set(1002, "1.5")
      .close(IDOK);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(scale, 1.5);
}

// The stored number is not preserved: 2 shows as checked and is saved as 1 even without a click,
// and -1 clicked once is saved as 0.
TEST(Dialog, AnIntegerFlagShowsAnyNonZeroAsCheckedAndSavesOneOrZero) {
  struct Case {
    int stored;
    bool shown;
    bool click;
    int saved;
  };
  for (const Case& c : {Case{0, false, false, 0}, Case{1, true, false, 1}, Case{2, true, false, 1},
                        Case{-1, true, true, 0}, Case{0, false, true, 1}}) {
    int flag = c.stored;
    Dialog d(100);
    d.addCheck(1001, "On");
    d.bindCheck(1001, flag);
    // false copies the variables into the controls; true, further down, copies the controls back.
    ASSERT_TRUE(d.updateData(false));
    EXPECT_EQ(d.isChecked(1001), c.shown) << c.stored;
    if (c.click) {
      EXPECT_TRUE(d.click("1001"));
    }
    ASSERT_TRUE(d.updateData(true));
    EXPECT_EQ(flag, c.saved) << c.stored;
  }
}

TEST(Dialog, FailedValidationMovesTheFocusToTheBadControl) {
  int n = 0;
  Dialog d(100);
  d.addEdit(1001);
  d.addEdit(1002);
  d.bindInt(1001, n);
  d.setValue("1001", "x");
  // Puts the focus on the other edit first, so that finding it on 1001 afterwards can only come
  // from the failed check.
  d.setFocus(1002);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.answerMessageBox(IDOK);
  EXPECT_FALSE(d.updateData(true));
  EXPECT_EQ(d.focusId(), 1001);
}

// Each handler returns false on its first call and true after that. Cancel is refused once, OK is
// refused once, and the second OK closes, which leaves the counts at 2 and 1.
TEST(Dialog, OkAndCancelHandlersMayRefuseClosing) {
  int okTries = 0, cancelTries = 0;
  Dialog d(100);
  d.onOK([&] { return ++okTries > 1; });
  d.onCancel([&] { return ++cancelTries > 1; });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(100).close(IDCANCEL).close(IDOK).close(IDOK);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(okTries, 2);
  EXPECT_EQ(cancelTries, 1);

  p.expectDialog(100).close(7);  // any end code ends at once
  EXPECT_EQ(d.doModal(), 7);
  EXPECT_FALSE(p.failed());
}

// The handler takes over the press, so doModal returns its 42 and not IDOK.
TEST(Dialog, AHandlerOnTheOkButtonReplacesTheDefault) {
  Dialog d(100);
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  d.on(IDOK, Notify::Clicked, [&] { d.endDialog(42); });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(100).click(IDOK);
  EXPECT_EQ(d.doModal(), 42);
}

// No dialog is expected in the script, and the empty log shows that the presenter was never asked
// to show one.
TEST(Dialog, EndingDuringInitSkipsThePresenter) {
  Dialog d(100);
  d.onInit([&] { d.endDialog(IDABORT); });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  EXPECT_EQ(d.doModal(), IDABORT);
  EXPECT_TRUE(p.log().empty());
}

// A second create on an open dialog returns false and logs nothing. The last "closed" entry comes
// from the destructor, so the log is read after the inner block, and the presenter is declared
// outside it to outlive the dialog.
TEST(Dialog, ModelessWindowsAreShownAndClosedThroughThePresenter) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  {
    Dialog d(300, "Layers");
    d.addEdit(1001);
    EXPECT_TRUE(d.create());
    EXPECT_FALSE(d.create());
    EXPECT_TRUE(d.setValue("1001", "x"));
    d.close(IDCANCEL);
    EXPECT_FALSE(d.isOpen());
    EXPECT_TRUE(d.create());
  }  // destroyed while open
  EXPECT_EQ(p.log(),
            (std::vector<std::string>{
                "modeless dialog 300 \"Layers\" shown", "modeless dialog 300 \"Layers\" closed",
                "modeless dialog 300 \"Layers\" shown", "modeless dialog 300 \"Layers\" closed"}));
}

// The dialog is never opened here: the placement is still stored and logged, while the focus
// queries leave no entry.
TEST(Dialog, AWindowsPlacementIsKeptAndRecordedAndTheKeepFocusQueryAnswered) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  Dialog d(129, "List");
  EXPECT_FALSE(d.keepsFocus());  // no handler: the host may take the focus
  d.onMessage(WM_ACAD_KEEPFOCUS, [](std::uintptr_t, std::intptr_t) { return 1; });
  EXPECT_TRUE(d.keepsFocus());
  WindowPlacement w;
  w.showCmd = 3;
  w.normal = {10, 20, 310, 220};
  d.setPlacement(w);
  EXPECT_EQ(d.placement(), w);
  EXPECT_TRUE(d.isZoomed());
  EXPECT_EQ(p.log(),
            (std::vector<std::string>{"window dialog 129 \"List\" placed at 10,20,310,220"}));
}

TEST(Dialog, ToolTipsAndItemCalls) {
  Dialog d(100);
  d.addEdit(1001);
  d.addCheck(1002, "x");
  d.addRadio(1003, "a", true);
  d.addRadio(1004, "b");
  d.setToolTip(1002, "Mirror the wall");
  EXPECT_EQ(d.toolTip(1002), "Mirror the wall");
  // An id without a control gives an empty tip.
  EXPECT_EQ(d.toolTip(9), "");
  d.setItemInt(1001, -12);
  bool ok = false;
  EXPECT_EQ(d.itemInt(1001, &ok), -12);
  EXPECT_TRUE(ok);
  d.setItemText(1001, "1.5");
  // "1.5" is not read as 1: the flag reports failure, so callers should test it before using the
  // number.
  d.itemInt(1001, &ok);
  EXPECT_FALSE(ok);
  d.checkRadio(1003, 1004, 1004);
  EXPECT_EQ(d.checkedRadio(1003, 1004), 1004);
}

// The handler's result goes back to the sender, 9 * 2 = 18, and a message with no handler gives 0,
// before and after one is registered for another number.
TEST(Dialog, PrivateMessagesReachTheirHandler) {
  Dialog d(100);
  EXPECT_EQ(d.sendMessage(1401, 7, 9), 0);  // nobody listens
  std::uintptr_t seenW = 0;
  d.onMessage(1401, [&](std::uintptr_t w, std::intptr_t l) {
    seenW = w;
    return l * 2;
  });
  EXPECT_EQ(d.sendMessage(1401, 7, 9), 18);
  EXPECT_EQ(seenW, 7u);
  EXPECT_EQ(d.sendMessage(1402, 7, 9), 0);
}

}  // namespace
}  // namespace host::ui
