// UNDO: a number of steps back, Begin and End of a group (Group is the older name of Begin),
// Mark and Back to the last mark, Auto and Control; U takes back the last step, and REDO makes
// again what the U or UNDO just before it took back.
#include <string>

#include "host/commands/settings_helpers.h"
#include "host/commands/undo_commands.h"
#include "host/commands/undo_marks.h"
#include "host/db/database.h"
#include "host/db/undo_journal.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::initGet;

namespace {

enum UndoCtl { kEnabled = 1, kOneStep = 2, kAuto = 4, kGroupActive = 8 };

using settings::session;

int undoCtl(editor::Document& doc) {
  return session().sysvars().getShort(&doc, "UNDOCTL", kEnabled | kAuto);
}

void setUndoCtl(editor::Document& doc, int value) {
  session().sysvars().set(&doc, "UNDOCTL", db::TypedValue(editor::RTSHORT, value), true);
}

void showGroupState(editor::Document& doc) {
  int ctl = undoCtl(doc) & ~kGroupActive;
  setUndoCtl(doc, openUndoGroups(doc) > 0 ? ctl | kGroupActive : ctl);
}

void undoNumber(editor::Document& doc, int count) {
  db::UndoJournal& journal = doc.database().undo();
  std::size_t available = journal.stepCount();
  if (available == 0) {
    session().print("\nNothing to undo");
    return;
  }
  if (undoSteps(doc, std::size_t(count))) undoMarks(doc).redoReady = true;
  if (std::size_t(count) >= available) session().print("\nEverything has been undone");
}

void undoBack(editor::Document& doc) {
  UndoMarks& state = undoMarks(doc);
  db::Database& db = doc.database();
  if (state.marks.empty()) {
    initGet(0, "Yes No");
    std::string answer;
    int rc = editor::getKword("\nThis will undo everything. OK? <Y>: ", answer);
    if (rc == RTNORM && answer == "No") return;
    if (rc != RTNORM && rc != RTNONE) return;
    undoSteps(doc, db.undo().stepCount());
    session().print("\nEverything has been undone");
    return;
  }
  UndoMark mark = std::move(state.marks.back());
  state.marks.pop_back();
  std::size_t now = db.undo().stepCount();
  if (now > mark.steps && !undoSteps(doc, now - mark.steps)) return;
  db.header() = mark.header;
  db.setHandleSeed(mark.handleSeed);
  db.undo().restoreSideValues(mark.documentVars);
  session().print("\nMark encountered");
}

void undoAuto(editor::Document& doc) {
  initGet(0, "ON OFF");
  std::string answer;
  bool on = undoCtl(doc) & kAuto;
  std::string prompt =
      std::string("\nEnter UNDO Auto mode [ON/OFF] <") + (on ? "On" : "Off") + ">: ";
  int rc = editor::getKword(prompt, answer);
  if (rc != RTNORM) return;
  int ctl = undoCtl(doc);
  setUndoCtl(doc, answer == "ON" ? ctl | kAuto : ctl & ~kAuto);
}

void undoControl(editor::Document& doc) {
  initGet(0, "All None One");
  std::string answer;
  int rc = editor::getKword("\nEnter an UNDO control option [All/None/One] <All>: ", answer);
  if (rc == RTNONE)
    answer = "All";
  else if (rc != RTNORM)
    return;
  db::UndoJournal& journal = doc.database().undo();
  if (answer == "None") {
    // Without a journal nothing can be undone: the journal, groups and marks go.
    journal.setRecording(false);
    undoMarks(doc) = {};
    setUndoCtl(doc, 0);
    return;
  }
  if (!journal.isRecording()) journal.setRecording(true);
  int ctl = (undoCtl(doc) & kAuto) | kEnabled;
  setUndoCtl(doc, answer == "One" ? ctl | kOneStep : ctl);
  showGroupState(doc);
}

}  // namespace

void undoCommand() {
  editor::Document* doc = session().currentDocument();
  if (!doc) return;
  db::UndoJournal& journal = doc->database().undo();
  if (!journal.isRecording()) {
    // Control None: only the control option is left.
    session().print("\nUndo is disabled.");
    undoControl(*doc);
    return;
  }
  initGet(editor::kNoZero | editor::kNoNegative, "Auto Control BEgin End Mark Back Group");
  int count = 1;
  int rc = editor::getInt(
      "\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ",
      count);
  if (rc == RTNONE) count = 1;
  if (rc == RTNORM || rc == RTNONE) {
    undoNumber(*doc, count);
    return;
  }
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  UndoMarks& state = undoMarks(*doc);
  if (option == "BEgin" || option == "Group") {
    journal.beginGroup();
    showGroupState(*doc);
  } else if (option == "End") {
    // An End without a Begin is ignored; it must not end a group the host keeps.
    if (openUndoGroups(*doc) > 0) journal.endGroup();
    showGroupState(*doc);
  } else if (option == "Mark") {
    const db::Database& db = doc->database();
    state.marks.push_back(
        {journal.stepCount(), db.header(), db.handleSeed(), journal.sideValues()});
  } else if (option == "Back") {
    undoBack(*doc);
  } else if (option == "Auto") {
    undoAuto(*doc);
  } else if (option == "Control") {
    undoControl(*doc);
  }
}

void uCommand() {
  editor::Document* doc = session().currentDocument();
  if (!doc) return;
  undoNumber(*doc, 1);
}

void redoCommand() {
  editor::Document* doc = session().currentDocument();
  if (doc && !redoSteps(*doc)) session().print("\nREDO must immediately follow UNDO or U.");
}

}  // namespace host::commands
