// Scripted actions must reach a dialog as a person's would (keys to the focused control, clicks
// on the item under the pointer, report cells, tree paths, pop-up menus, waits on background
// work) and fail, naming their line, where a person's could not.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/editor/session.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// Queues directive lines, each placed at "t.scr:N" (N from 1).
void queue(ScriptedPresenter& p, const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& line : lines) {
    ScriptStep s;
    std::string error;
    // A failed ASSERT leaves this function but not the calling test, which then runs with just the
    // lines queued so far.
    ASSERT_TRUE(readDirective(line, s, error)) << line << ": " << error;
    s.where = "t.scr:" + std::to_string(++n);
    p.add(std::move(s));
  }
}

TEST(DialogKeys, KeysGoToTheFocusedControlThenToTheDialog) {
  // Enter in the name edit moves on to the width edit (the dialog's key handler), Enter
  // elsewhere presses the default button, Escape cancels, Space presses a focused check.
  Dialog d(200, "Keys");
  d.addEdit(1001, "Name");
  d.addEdit(1002, "Width");
  d.addCheck(1003, "Bold");
  Button& apply = d.addButton(1004, "Apply", ButtonStyle::Default);
  (void)apply;
  int applied = 0;
  d.on(1004, Notify::Clicked, [&] { ++applied; });
  // Returning true means the key is used up, so Enter in the name edit does not also press Apply.
  // Returning false leaves it to the control and then to the dialog.
  d.onKey([&](int focus, const KeyEvent& k) {
    if (focus != 1001 || k.key != VK_RETURN) return false;
    d.setFocus(1002);
    return true;
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(200);
  // Typing W, a, l, then Backspace and Shift+9 leaves "Wa(". Enter moves to the width edit, which
  // gets the 5; Tab reaches the check and Space sets it. Shift+Tab goes back to the width edit,
  // where Enter is not taken by the handler and presses Apply once. Escape then ends the dialog
  // with IDCANCEL.
  queue(p, {"#focus 1001", "#key W", "#key a", "#key l", "#key Backspace", "#key Shift+9",
            "#key Enter", "#key 5", "#key Tab", "#key Space", "#key Shift+Tab", "#key Enter",
            "#key Escape"});
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(d.itemText(1001), "Wa(");
  EXPECT_EQ(d.itemText(1002), "5");
  EXPECT_TRUE(d.isChecked(1003));
  EXPECT_EQ(applied, 1);
}

TEST(DialogKeys, AKeyNobodyTakesOrAFocusThatCannotBeFail) {
  Dialog d(201);
  d.addStatic(1000, "Label");
  d.addEdit(1001).setReadOnly(true);
  Button& off = d.addButton(1002, "Off");
  off.setEnabled(false);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(201);
  queue(p, {"#focus 1001", "#key x", "#focus 1002", "#focus 1000", "#close cancel"});
  d.doModal();
  EXPECT_EQ(p.errors(),
            (std::vector<std::string>{
                "t.scr:2: dialog 201: cannot key x: 1001: 읽기 전용이어서 입력할 수 없습니다.",
                "t.scr:3: dialog 201: cannot focus 1002",
                "t.scr:4: dialog 201: cannot focus 1000",
            }));
}

TEST(KeyNames, ReadAndWrittenBack) {
  // The written name is what keyName gives back, which may differ from the name that was read.
  struct Case {
    const char* name;
    int key;
    bool shift, ctrl;
    const char* character;
    const char* written;
  };
  // Shift is folded into a letter's case, so "Shift+d" is written "D" and "Ctrl+Shift+d" is
  // written "Ctrl+D", while a digit keeps it, as in "Shift+9". With Ctrl held no character is
  // typed. A name that is just a character, such as "(", has key 0.
  const Case cases[] = {
      {"Enter", VK_RETURN, false, false, "", "Enter"},
      {"return", VK_RETURN, false, false, "", "Enter"},
      {"Esc", VK_ESCAPE, false, false, "", "Escape"},
      {"Shift+Tab", VK_TAB, true, false, "", "Shift+Tab"},
      {"space", VK_SPACE, false, false, " ", "Space"},
      {"a", 'A', false, false, "a", "a"},
      {"A", 'A', true, false, "A", "A"},
      {"Shift+d", 'D', true, false, "D", "D"},
      {"Ctrl+Shift+d", 'D', true, true, "", "Ctrl+D"},
      {"Shift+9", '9', true, false, "(", "Shift+9"},
      {"Ctrl+c", 'C', false, true, "", "Ctrl+c"},
      {"(", 0, false, false, "(", "("},
      {"F2", VK_F1 + 1, false, false, "", "F2"},
      {"ctrl+shift+Delete", VK_DELETE, true, true, "", "Ctrl+Shift+Delete"},
  };
  for (const Case& c : cases) {
    KeyEvent k;
    ASSERT_TRUE(parseKeyName(c.name, k)) << c.name;
    EXPECT_EQ(k.key, c.key) << c.name;
    EXPECT_EQ(k.shift, c.shift) << c.name;
    EXPECT_EQ(k.ctrl, c.ctrl) << c.name;
    EXPECT_EQ(k.character, c.character) << c.name;
    EXPECT_EQ(keyName(k), c.written) << c.name;
  }
  // Refused are an empty name, a modifier that is not known, a function key out of range, two
  // letters together and a modifier with no key after it.
  for (const char* bad : {"", "Alt+x", "F13", "ab", "Shift+"}) {
    KeyEvent k;
    EXPECT_FALSE(parseKeyName(bad, k)) << bad;
  }
}

// A 3 by 2 grid of 20-pixel cells, as a preview grid draws its items, with a gap at the right.
struct GridDialog : Dialog {
  GridDialog() : Dialog(300, "Grid") {
    Picture& grid = addPicture(1020);
    grid.setSize(70, 40);
    // Cells are numbered row by row: at 25,30 the row is 30/20 = 1 and the column 25/20 = 1,
    // giving 1*3 + 1 = 4. From x = 60 on there is no item. The height is not checked here.
    grid.setHitTest([](int x, int y) { return x < 60 ? (y / 20) * 3 + x / 20 : -1; });
    for (Notify code : {Notify::ItemClick, Notify::DoubleClick, Notify::RightClick})
      on(1020, code, [this, code](Notification& n) {
        seen.push_back(std::string(notifyName(code)) + " " + std::to_string(n.item) + " at " +
                       std::to_string(n.x) + "," + std::to_string(n.y));
      });
  }
  std::vector<std::string> seen;
};

TEST(PointerClicks, AClickNamesTheCellUnderItAndOneOutsideEveryCellFails) {
  GridDialog d;
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(300);
  // The point 65,10 is inside the control but in the gap, where the hit test gives -1. The point
  // 10,40 would compute as item 6, but the control is 40 high, so its last row of pixels is 39 and
  // the click must be refused before that.
  queue(p, {"#point 1020 25 30", "#point 1020 5 5 double", "#point 1020 45 10 right",
            "#point 1020 65 10", "#point 1020 10 40", "#close ok"});
  EXPECT_EQ(d.doModal(), IDOK);
  // A double click reports a plain click first, as a person's would; a right click reports just
  // itself.
  EXPECT_EQ(d.seen, (std::vector<std::string>{"itemclick 4 at 25,30", "itemclick 0 at 5,5",
                                              "doubleclick 0 at 5,5", "rightclick 2 at 45,10"}));
  EXPECT_EQ(p.errors(), (std::vector<std::string>{"t.scr:4: dialog 300 \"Grid\": cannot point 1020 "
                                                  "65 10: outside the control or every item "
                                                  "in it",
                                                  "t.scr:5: dialog 300 \"Grid\": cannot point 1020 "
                                                  "10 40: outside the control or every item "
                                                  "in it"}));
}

TEST(ReportCells, AClickSelectsTheRowAndNamesTheCell) {
  Dialog d(400, "Layers");
  ReportList& list = d.addReport(1009);
  list.insertColumn(0, "Name");
  list.insertColumn(1, "On");
  list.insertItem(0, "0");
  list.insertItem(1, "WALL");
  std::vector<std::string> seen;
  for (Notify code :
       {Notify::SelChanged, Notify::ItemClick, Notify::DoubleClick, Notify::RightClick})
    d.on(1009, code, [&, code](Notification& n) {
      seen.push_back(std::string(notifyName(code)) + " " + std::to_string(n.item) + "," +
                     std::to_string(n.subItem));
    });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(400);
  // The cell is given as row, column from 0. With two rows and two columns, 2,0 and 0,2 are both
  // just past the end.
  queue(p, {"#cell 1009 1,1", "#cell 1009 1,0 right", "#dblclick 1009 0,1", "#cell 1009 2,0",
            "#cell 1009 0,2", "#close ok"});
  d.doModal();
  // The change of selection comes before the click and names no column (-1). The right click lands
  // on row 1, which is already selected, so no change is reported for it.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"selchanged 1,-1", "itemclick 1,1", "rightclick 1,0",
                                      "selchanged 0,-1", "itemclick 0,1", "doubleclick 0,1"}));
  EXPECT_EQ(list.selectedRow(), 0);
  EXPECT_EQ(p.errors(),
            (std::vector<std::string>{"t.scr:4: dialog 400 \"Layers\": cannot cell 1009 2,0",
                                      "t.scr:5: dialog 400 \"Layers\": cannot cell 1009 0,2"}));
}

TEST(ReportCells, AListWhoseHelperTakesThePointerGetsTheCellsMiddle) {
  Dialog d(401);
  ReportList& list = d.addReport(1009);
  list.insertColumn(0, "Name", 50);
  list.insertColumn(1, "Colour", 30);
  list.insertItem(0, "0");
  list.insertItem(1, "WALL");
  list.setSize(80, 60);
  // Rows begin 20 pixels down and are 16 high. Cell 1,1 is the rectangle 50,36 to 80,52 with its
  // middle at 65,44; cell 0,0 runs from 0,20 to 50,36 with its middle at 25,28.
  list.setCellLocator([](int row, int column) {
    int left = column == 0 ? 0 : 50;
    return Rect{left, 20 + row * 16, left + (column == 0 ? 50 : 30), 36 + row * 16};
  });
  std::vector<std::string> seen;
  // The handler returns true to say it has dealt with the pointer itself.
  list.setPointerHandler([&](const PointerEvent& e) {
    seen.push_back(std::to_string(e.x) + "," + std::to_string(e.y) + (e.right ? " right" : ""));
    return true;
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(401);
  queue(p, {"#cell 1009 1,1", "#cell 1009 0,0 right", "#close ok"});
  d.doModal();
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(seen, (std::vector<std::string>{"65,44", "25,28 right"}));
}

TEST(TreePaths, APathOpensItsFoldersOnDemandAndAMissingLabelIsNamed) {
  Dialog d(500, "Folders");
  TreeControl& tree = d.addTree(1010);
  int drive = tree.insertItem("C:", TreeControl::kRoot, true);
  std::vector<std::string> opened;
  // Folders are filled when they open, so a path can be followed only if each step is expanded
  // before the next label is looked up. Nothing here guards against filling one twice; the list of
  // opened folders shows that each opened once.
  d.on(1010, Notify::ItemExpanding, [&](Notification& n) {
    opened.push_back(n.text);
    if (n.text == "C:") {
      int qv = tree.insertItem("Quarvent", n.item, true);
      (void)qv;
      tree.insertItem("Windows", n.item);
    } else if (n.text == "Quarvent") {
      tree.insertItem("Libr", n.item, true);
    } else if (n.text == "Libr") {
      tree.insertItem("Window", n.item);
      tree.insertItem("Door", n.item);
    }
  });
  std::string picked;
  d.on(1010, Notify::SelChanged, [&](Notification& n) { picked = n.text; });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(500);
  // The second path differs in case and finds its folders already open. In the third, "Lib" must
  // not match "Libr": labels are compared whole. The fourth fails at the top level, so its message
  // names no parent.
  queue(p, {"#select 1010 C:/Quarvent/Libr/Door", "#select 1010 c:/quarvent/LIBR/window",
            "#select 1010 C:/Quarvent/Lib/Door", "#select 1010 D:/Data", "#close ok"});
  d.doModal();
  EXPECT_EQ(opened, (std::vector<std::string>{"C:", "Quarvent", "Libr"}));
  EXPECT_EQ(picked, "Window");
  EXPECT_TRUE(tree.expanded(drive));
  EXPECT_EQ(p.errors(),
            (std::vector<std::string>{
                "t.scr:3: dialog 500 \"Folders\": cannot select 1010 C:/Quarvent/Lib/Door: no item "
                "\"Lib\" "
                "under \"C:/Quarvent\"",
                "t.scr:4: dialog 500 \"Folders\": cannot select 1010 D:/Data: no item \"D:\""}));
}

// The file system's root shown as a drive labelled "/" starts an absolute path.
TEST(TreePaths, AnAbsolutePathStartsAtTheRootDrive) {
  Dialog d(500, "Folders");
  TreeControl& tree = d.addTree(1010);
  const int root = tree.insertItem("/", TreeControl::kRoot, true);
  d.on(1010, Notify::ItemExpanding, [&](Notification& n) {
    // Checking for children first keeps a second expansion from adding the same folder again.
    if (n.item == root && tree.children(root).empty()) tree.insertItem("tmp", root, true);
    if (n.text == "tmp" && tree.children(n.item).empty()) tree.insertItem("lib", n.item);
  });
  std::vector<std::string> picked;
  d.on(1010, Notify::SelChanged, [&](Notification& n) { picked.push_back(n.text); });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(500);
  // Splitting the path at slashes alone would leave an empty first label; the leading slash has to
  // select the item labelled "/". A lone "/" picks that item itself.
  queue(p, {"#select 1010 /tmp/lib", "#select 1010 /", "#close ok"});
  d.doModal();
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(picked, (std::vector<std::string>{"lib", "/"}));
}

// A script names a folder of the install it runs in by a LISP expression, worked out when the
// step runs; an expression without a text value fails the step instead of picking anything.
TEST(TreePaths, APathWrittenAsLispIsItsValueWhenTheStepRuns) {
  Dialog d(500, "Folders");
  TreeControl& tree = d.addTree(1010);
  const int root = tree.insertItem("/", TreeControl::kRoot);
  // The inner call runs first and returns the new "opt" item, which becomes the parent of "lib".
  tree.insertItem("lib", tree.insertItem("opt", root));
  std::vector<std::string> picked;
  d.on(1010, Notify::SelChanged, [&](Notification& n) { picked.push_back(n.text); });
  editor::Session session;
  std::string where = "/tmp";
  std::vector<std::string> asked;
  // Expressions not listed, such as the unclosed one, get the answer as it was default-made. The
  // place is captured by reference, so a later change to it counts.
  session.setLispAnswerEvaluator([&](const std::string& expression, bool) {
    asked.push_back(expression);
    editor::Session::LispAnswer answer;
    if (expression == "(install)") {
      answer.kind = editor::Session::LispAnswer::Kind::kValue;
      answer.value = editor::InputToken::typed(where + "/lib");
    } else if (expression == "(count)") {
      answer.kind = editor::Session::LispAnswer::Kind::kValue;
      // A number is a value but not text, so it must be refused as a path just as nil is.
      answer.value = editor::InputToken::of(3);
    } else if (expression == "(none)") {
      answer.kind = editor::Session::LispAnswer::Kind::kNil;
    }
    return answer;
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(500);
  queue(p, {"#select 1010 (install)", "#select 1010 (count)", "#select 1010 (none)",
            "#select 1010 (broken", "#close ok"});
  where = "/opt";  // read when the step runs, not when it was queued
  d.doModal();
  // The text reaches the evaluator unchanged, even with its bracket left open.
  EXPECT_EQ(asked, (std::vector<std::string>{"(install)", "(count)", "(none)", "(broken"}));
  // Had the place been read when queued, the path would have been /tmp/lib, which this tree does
  // not hold.
  EXPECT_EQ(picked, (std::vector<std::string>{"lib"}));
  EXPECT_EQ(
      p.errors(),
      (std::vector<std::string>{
          "t.scr:2: dialog 500 \"Folders\": cannot select 1010 (count): (count) gives no path",
          "t.scr:3: dialog 500 \"Folders\": cannot select 1010 (none): (none) gives no path",
          "t.scr:4: dialog 500 \"Folders\": cannot select 1010 (broken: (broken gives no "
          "path"}));
}

TEST(PopupMenus, AMenuIsAnsweredByIdOrLabelOrDismissed) {
  // The entry with id 0 and no label shows as "-", and the one with id 0 and children is a
  // submenu. Lock has its first flag off, which keeps it from being chosen.
  std::vector<MenuEntry> menu = {
      {101, "&Current", true, false, {}},
      {0, "", true, false, {}},
      {0,
       "&Others",
       true,
       false,
       {{102, "Turn o&ff\tF4", true, false, {}}, {103, "&Lock", false, false, {}}}},
  };
  Dialog d(600);
  d.addButton(1040, "...");
  std::vector<int> chosen;
  // The menu is opened inside the click handler, so its answer has to come from the step queued
  // right after the click.
  d.on(1040, Notify::Clicked, [&] { chosen.push_back(currentPresenter().popupMenu(menu)); });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(600);
  // "turn off" finds "Turn o&ff" with its F4 part: case, the ampersand and the text after the tab
  // do not count. 0 dismisses the menu, and Lock cannot be chosen. After the fifth click the next
  // step is no #menu, so that menu is reported as unexpected and also gives 0.
  queue(p, {"#click 1040", "#menu 101", "#click 1040", "#menu turn off", "#click 1040", "#menu 0",
            "#click 1040", "#menu Lock", "#click 1040", "#close ok"});
  d.doModal();
  EXPECT_EQ(chosen, (std::vector<int>{101, 102, 0, 0, 0}));
  EXPECT_EQ(p.errors(), (std::vector<std::string>{"t.scr:8: the menu has no command Lock to choose",
                                                  "unexpected menu Current | - | Others"}));
}

TEST(Waits, AWaitLetsBackgroundWorkReportAndATimeOutSaysWhatWasShown) {
  Dialog d(700, "Patch");
  d.addStatic(1030, "Starting");
  constexpr int kProgress = 0x0400 + 1;
  d.onMessage(kProgress, [&](std::uintptr_t done, std::intptr_t) {
    d.setItemText(1030, done == 3 ? "Done" : std::to_string(done) + " of 3");
    return std::intptr_t(0);
  });
  // The worker touches the dialog just through postMessage; the label itself is changed in the
  // message handler.
  std::thread work([&] {
    for (std::uintptr_t i = 1; i <= 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      d.postMessage(kProgress, i, 0);
    }
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(700);
  // Three reports 20 ms apart arrive well within the first wait's 10 seconds. The second wait
  // gives up because the label stays at "Done". The third gives no time, and its message shows 10
  // s as the default, though what fails it is the missing control.
  queue(p, {"#wait 1030 Done 10", "#wait 1030 Finished 0.2", "#wait 1099 Done", "#close ok"});
  d.doModal();
  // The thread uses the dialog, so it must end before the dialog is destroyed; destroying a thread
  // that was never joined would also end the program.
  work.join();
  EXPECT_EQ(
      p.errors(),
      (std::vector<std::string>{
          "t.scr:2: dialog 700 \"Patch\": cannot wait 1030 \"Finished\" 0.2s: gave up after 0.2 s: "
          "1030 shows \"Done\"",
          "t.scr:3: dialog 700 \"Patch\": cannot wait 1099 \"Done\" 10s: no control 1099"}));
}

TEST(MultiLineEdits, SetTakesLineBreaks) {
  Dialog d(800);
  d.addEdit(1050);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(800);
  queue(p, {"#set 1050 First line\\nC:\\\\Qv\\\\Libr\\nD:\\Data", "#close ok"});
  d.doModal();
  EXPECT_EQ(d.itemText(1050), "First line\nC:\\Qv\\Libr\nD:\\Data");
}

}  // namespace
}  // namespace host::ui
