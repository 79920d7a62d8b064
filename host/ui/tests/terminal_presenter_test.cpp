#include "host/ui/terminal_presenter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <optional>
#include <sstream>

#include "host/base/interrupt.h"
#include "host/editor/terminal_input.h"
#include "host/editor/transcript.h"

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/tests/presenter_guard.h"
#include "host/ui/threaded_dialog.h"

namespace host::ui {
namespace {

struct Layer {
  int width = 5;
  bool frozen = false;
  int color = 0;
};

void build(Dialog& d, Layer& l) {
  d.addEdit(1001, "Width");
  d.addCheck(1002, "&Frozen");
  ComboBox& c = d.addCombo(1003);
  for (const char* s : {"Red", "Yellow", "Green"})
    c.addString(s);
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  d.addButton(IDCANCEL, "Cancel");
  d.bindInt(1001, l.width, 1, 9);
  d.bindCheck(1002, l.frozen);
  d.bindIndex(1003, l.color);
}

TEST(TerminalPresenter, APersonEditsByIdOrLabelAndConfirms) {
  std::istringstream in(
      "width = 12\nfrozen = 1\nselect 1003 2\nbogus\nok\nY\nok\nWidth = 7\nlist\nok\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Layer l;
  Dialog d(400, "Layer");
  build(d, l);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(l.width, 7);
  EXPECT_TRUE(l.frozen);
  EXPECT_EQ(l.color, 2);
  const std::string shown = out.str();
  EXPECT_NE(
      shown.find("== 400: Layer ==\n  [1001] edit \"Width\": 5\n  [1002] check \"&Frozen\" [ ]\n"
                 "  [1003] combo: \"Red\" (0)\n      0: Red\n      1: Yellow\n      2: Green\n"
                 "  [1] defbutton \"OK\" (Enter)\n  [2] button \"Cancel\"\n"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find("? bogus"), std::string::npos);
  // The box takes only Enter or its button: "Y" is refused.
  EXPECT_NE(
      shown.find("Please enter an integer between 1 and 9.\n[ok] Press Enter or type ok.\n[ok] "),
      std::string::npos);
  EXPECT_NE(shown.find("  [1001] edit \"Width\": 7\n  [1002] check \"&Frozen\" [x]"),
            std::string::npos);
  EXPECT_EQ(t.log().front(), "dialog 400 shown");
  EXPECT_EQ(t.log().back(), "dialog 400 ended 1");
}

// A number alone picks a row of the dialog's one list, a move of the pointer reaches the
// control's move handler and never its clicks, and an empty line is Enter: the default button.
TEST(TerminalPresenter, ANumberPicksTheOneListsRowAMoveIsNoClickAndEnterIsTheKey) {
  std::istringstream in("1\n5\npoint 1020 3 4 move\npoint 1020 50 50 move\n\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Dialog d(300, "Pick");
  ListBox& list = d.addList(1001);
  list.addString("A");
  list.addString("B");
  Control& grid = d.addPicture(1020);
  grid.setSize(10, 10);
  std::vector<std::string> seen;
  grid.setPointerHandler([&](const PointerEvent&) { return seen.emplace_back("click"), true; });
  grid.setMoveHandler([&](const PointerEvent& e) {
    seen.push_back("move " + std::to_string(e.x) + "," + std::to_string(e.y));
    return true;
  });
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(list.curSel(), 1);
  EXPECT_EQ(seen, std::vector<std::string>{"move 3,4"});
  const std::string shown = out.str();
  EXPECT_NE(shown.find("  1001 = B\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("? 5 is not a row of 1001: 0..1\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("? point 1020 50 50 move\n"), std::string::npos) << shown;
}

TEST(TerminalPresenter, APersonTypesTheScriptsActionsAndWorksAModelessWindow) {
  // A modal dialog with a grid, a report and a tree; from it the person works the open
  // modeless window, then answers a menu its button shows.
  Dialog forms(900, "Drawing forms");
  forms.addEdit(1001, "Text");
  forms.addButton(1002, "Menu");
  int chosen = -1;
  forms.on(1002, Notify::Clicked, [&] {
    chosen = currentPresenter().popupMenu(
        {{7, "&Place", true, false, {}}, {8, "Clear", true, false, {}}});
  });
  Dialog d(300, "Grid");
  d.addPicture(1020).setHitTest([](int x, int) { return x < 20 ? 0 : -1; });
  ReportList& report = d.addReport(1009);
  report.insertColumn(0, "Name");
  report.insertItem(0, "A");
  report.insertItem(1, "B");
  TreeControl& tree = d.addTree(1010);
  tree.insertItem("Door", tree.insertItem("Libr"));
  d.addEdit(1011, "Note");
  std::vector<std::string> seen;
  d.on(1020, Notify::ItemClick,
       [&](Notification& n) { seen.push_back("grid " + std::to_string(n.x)); });
  d.on(1009, Notify::RightClick,
       [&](Notification& n) { seen.push_back("row " + std::to_string(n.item)); });
  std::istringstream in(
      "point 1020 5 5\npoint 1020 50 5\ncell 1009 1,0 right\nselect 1010 Libr/Door\n"
      "focus note\nkey x\nwindow nosuch\nwindow drawing forms\ntext = Room\nclick menu\nclear\n"
      "end\nkey Enter\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  forms.create();
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"grid 5", "row 1"}));
  EXPECT_EQ(tree.itemText(tree.selected()), "Door");
  EXPECT_EQ(d.itemText(1011), "x");
  EXPECT_EQ(forms.itemText(1001), "Room");
  EXPECT_EQ(chosen, 8);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("? point 1020 50 5"), std::string::npos) << shown;
  EXPECT_NE(shown.find("? window nosuch"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  [7] Place\n  [8] Clear\n"), std::string::npos) << shown;
}

// A grid dialog as drafters meet them: the total of a spacing field is worked out when the
// field is left, and OK closes only when pressed (Enter in a field does not), refusing a bad
// spacing with a box and a locked dialog without one.
struct SpacingDialog : Dialog {
  SpacingDialog() : Dialog(153, "Grid") {
    addEdit(1088, "Spacing");
    addEdit(1092, "Total").setReadOnly(true);
    addCheck(1093, "Locked");
    addButton(IDOK, "OK", ButtonStyle::Default);
    addButton(IDCANCEL, "Cancel");
    on(1088, Notify::KillFocus, [this] { setItemText(1092, total()); });
    onOK([this] {
      if (total() == "-1") {
        currentPresenter().messageBox("Bad spacing", "", MB_OK);
        return false;
      }
      return focusId() == IDOK && !isChecked(1093);
    });
  }
  std::string total() const {
    int sum = 0;
    std::istringstream in(itemText(1088));
    for (std::string part; std::getline(in, part, ',');)
      if (int v = 0; parseInt(part, v))
        sum += v;
      else
        return "-1";
    return std::to_string(sum);
  }
};

TEST(TerminalPresenter, OkPressesTheButtonAndEachLineEchoesTheStateAfterIt) {
  std::istringstream in(
      "1088 = 4200,5400\n1088 = 1,x\nok\n\n1088 = 9600\nlocked = 1\nok\nlocked = 0\nok\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  SpacingDialog d;
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(d.itemText(1092), "9600");
  const std::string shown = out.str();
  // The total follows the line that changed it, not the next one.
  for (const char* echo : {"> "
                           "  1088 = 4200,5400\n  1092 = 9600\n> ",
                           "> "
                           "  1088 = 1,x\n  1092 = -1\n> ",
                           "> "
                           "  1088 = 9600\n  1092 = 9600\n> "})
    EXPECT_NE(shown.find(echo), std::string::npos) << echo << "\n" << shown;
  // A refusal with a box says why by the box; a silent one is named, once.
  EXPECT_NE(shown.find("Bad spacing\n[ok] > "), std::string::npos) << shown;
  const std::size_t silent = shown.find("  1093 = on\n> ? OK did not close the dialog\n> ");
  EXPECT_NE(silent, std::string::npos) << shown;
  EXPECT_EQ(shown.find("did not close", silent + 20), std::string::npos) << shown;
}

// A modeless window shown again (its command typed again) is listed again; hidden, it leaves
// the open windows until it shows.
TEST(TerminalPresenter, AWindowShownAgainIsListedAgainAndOpenWindowsAreListed) {
  std::istringstream in;
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  t.listWindows();
  Dialog forms(900, "Drawing forms");
  forms.addEdit(1001, "Text");
  forms.create();
  forms.showWindow(true);
  t.listWindows();
  forms.showWindow(false);
  t.listWindows();
  const std::string listed = "== 900: Drawing forms ==\n  [1001] edit \"Text\": \n";
  EXPECT_EQ(out.str(), "No window is open.\n" + listed + listed +
                           "Open windows:\n  900  Drawing forms\nNo window is open.\n");
}

// Asked which window to work, a person may type the command again: "window 900" works window
// 900 as "900" does; a name that is no open window is refused either way.
TEST(TerminalPresenter, AWindowIsNamedWithOrWithoutTheWordWindow) {
  for (const char* name : {"900", "window 900", "WINDOW  drawing forms", "  900 "}) {
    SCOPED_TRACE(name);
    std::istringstream in("1001 = Room\nend\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    Dialog forms(900, "Drawing forms");
    forms.addEdit(1001, "Text");
    forms.create();
    EXPECT_TRUE(t.actOnWindow(name)) << out.str();
    EXPECT_EQ(forms.itemText(1001), "Room");
    EXPECT_FALSE(t.actOnWindow("window 901"));
    EXPECT_FALSE(t.actOnWindow("window"));
    forms.destroy();
  }
}

TEST(TerminalPresenter, TheEndOfInputCancels) {
  std::istringstream in("width = 3\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Layer l;
  Dialog d(400, "Layer");
  build(d, l);
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_EQ(l.width, 5);
}

TEST(TerminalPresenter, CtrlCCancelsOneDialogAndTheNextReadsAgain) {
  std::istringstream in("width = 4\nok\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Layer l;
  // The read broken by Ctrl-C leaves the stream failed.
  in.setstate(std::ios::failbit);
  requestInterrupt(SIGINT);
  Dialog first(400, "Layer");
  build(first, l);
  EXPECT_EQ(first.doModal(), IDCANCEL);
  clearInterrupt();
  Dialog second(400, "Layer");
  build(second, l);
  EXPECT_EQ(second.doModal(), IDOK);
  EXPECT_EQ(l.width, 4);
}

TEST(TerminalPresenter, BoxesFilesAndColours) {
  std::istringstream in("maybe\nn\n\n/tmp/a.dxf\nbylayer\n300\nbyblock\n\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  EXPECT_EQ(messageBox("Save?", "Plan", MB_YESNOCANCEL), IDNO);
  std::string path;
  EXPECT_FALSE(openFileDialog("Open", "DXF|*.dxf", path));
  EXPECT_TRUE(saveFileDialog("Save", "DXF|*.dxf", path));
  EXPECT_EQ(path, "/tmp/a.dxf");
  int color = 0;
  EXPECT_TRUE(colorDialog(3, false, color));  // "bylayer" and 300 are asked again
  EXPECT_EQ(color, 3);                        // Enter keeps the initial colour
  EXPECT_EQ(
      out.str().find("-- Plan --\nSave?\n[yes/no/cancel] Press Enter or type yes, no or cancel.\n"
                     "[yes/no/cancel] "),
      0u);
  EXPECT_EQ(messageBox("Done", "", MB_OK), IDOK);  // empty line: OK
  EXPECT_FALSE(colorDialog(3, true, color));       // end of input
}

TEST(TerminalPresenter, EnterTakesTheFileNameShownAndOnlyNoNameCancels) {
  std::istringstream in("\n\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  std::string path = "Drawing1-Model.pdf";
  EXPECT_TRUE(saveFileDialog("Plot to File", "PDF (*.pdf)|*.pdf", path));
  EXPECT_EQ(path, "Drawing1-Model.pdf");
  EXPECT_NE(out.str().find("File <Drawing1-Model.pdf>: "), std::string::npos) << out.str();
  path.clear();
  EXPECT_FALSE(openFileDialog("Open", "Drawing (*.dxf)|*.dxf", path));
  EXPECT_NE(out.str().find("File (empty cancels): "), std::string::npos) << out.str();
}

TEST(TerminalPresenter, EnterTakesTheDefaultButton) {
  struct Case {
    int flags;
    int answer;
  };
  const Case cases[] = {{MB_YESNO, IDYES},
                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}};  // no third button: the first
  for (const Case& c : cases) {
    std::istringstream in("\n");
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    EXPECT_EQ(messageBox("Replace?", "", c.flags), c.answer) << c.flags;
  }
}

// At the terminal a message box takes only Enter or its button names from the command line's
// input; lines typed ahead for the command line meanwhile are not lost but come after the box.
TEST(TerminalPresenter, AMessageBoxLeavesTypedAheadLinesToTheCommandLine) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string typed = "line\n0,0\nok\n10,0\n";
  ASSERT_EQ(write(fds[1], typed.data(), typed.size()), ssize_t(typed.size()));
  close(fds[1]);
  editor::TerminalInput input(fds[0], nullptr);
  std::ostringstream out;
  TerminalPresenter t(input, out);
  PresenterGuard guard(t);
  EXPECT_EQ(messageBox("Saved.", "", MB_OK), IDOK);
  EXPECT_NE(out.str().find("Press Enter or type ok."), std::string::npos) << out.str();
  for (const char* expected : {"line", "0,0", "10,0"}) {
    std::optional<editor::InputToken> token = input.next("Command: ");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->text, expected);
  }
  close(fds[0]);
}

// Writes a stream onto a C stream, as std::cout writes onto stdout.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(std::FILE* file) : file_(file) {}

 protected:
  int overflow(int c) override { return c == EOF ? 0 : std::fputc(c, file_); }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return std::streamsize(std::fwrite(s, 1, std::size_t(n), file_));
  }
  int sync() override { return std::fflush(file_); }

 private:
  std::FILE* file_;
};

// A module's banner, printed on the command line just before its dialog, comes before the
// dialog's listing and on a line of its own.
TEST(TerminalPresenter, TheCommandLineIsEndedBeforeADialogIsListed) {
  int answers[2], shown[2];
  ASSERT_EQ(pipe(answers), 0);
  ASSERT_EQ(pipe(shown), 0);
  ASSERT_EQ(write(answers[1], "cancel\n", 7), 7);
  close(answers[1]);
  std::FILE* out = fdopen(shown[1], "w");
  ASSERT_NE(out, nullptr);
  {
    editor::Transcript transcript;
    editor::TerminalInput input(answers[0], out);
    input.showTranscript(transcript);
    FileBuffer buffer(out);
    std::ostream listing(&buffer);
    TerminalPresenter t(input, listing);
    PresenterGuard guard(t);
    transcript.print("\nCommand: DOORPLANDRAW\n[ banner ]");
    Layer l;
    Dialog d(400, "Layer");
    build(d, l);
    EXPECT_EQ(d.doModal(), IDCANCEL);
    listing.flush();
  }
  std::fclose(out);
  close(answers[0]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(shown[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, std::size_t(n));
  close(shown[0]);
  EXPECT_NE(text.find("[ banner ]\n== 400: Layer =="), std::string::npos) << text;
}

}  // namespace
}  // namespace host::ui

namespace host::ui {
namespace {

// Read from a file descriptor, the presenter keeps a dialog's timers running while nothing is
// typed, shows what they change, and takes the lines typed meanwhile.
TEST(TerminalPresenterOwnInput, ADialogWorksOnBetweenTheLinesTyped) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::ostringstream out;
  TerminalPresenter presenter(pipeEnds[0], out);
  PresenterGuard guard(presenter);

  ThreadedDialog d(300, "copying");
  d.addStatic(1010, "0");
  d.addButton(IDCANCEL, "Cancel");
  int ticks = 0;
  d.onInit([&] { d.setTimer(1, 20); });
  d.onTimer([&](int) {
    d.setItemText(1010, std::to_string(++ticks));
    if (ticks == 3 && ::write(pipeEnds[1], "cancel\n", 7) != 7) ADD_FAILURE();  // typed at 3
  });
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_NE(out.str().find("\n  1010 = \"1\"\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\n  1010 = \"3\"\n"), std::string::npos) << out.str();

  // A dialog its own work ends needs no line at all.
  ThreadedDialog e(301, "done by itself");
  e.onInit([&] { e.setTimer(1, 20); });
  e.onTimer([&](int) { e.endDialog(IDOK); });
  EXPECT_EQ(e.doModal(), IDOK);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace host::ui
