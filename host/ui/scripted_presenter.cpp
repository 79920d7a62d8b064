// Playing the expected steps against the dialogs and boxes the program shows.
#include "host/ui/scripted_presenter.h"
#include "host/base/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/script_directives.h"

namespace host::ui {
namespace {

// Keeps one queue of steps and plays it against whatever the program shows. A modal dialog, box,
// menu, file or colour dialog takes the step at the front if the kind fits, is handed to a person
// if one is set and it does not, and is otherwise refused as unexpected. Steps leave the queue
// before they act, because an action can raise another dialog that reads the same queue. Every
// mishap goes through error(), which records it and drops the queued script steps. Modeless
// windows are tracked in windows_, which must be asked before a window is used again.
ScriptStep step(ScriptStep::Kind kind, std::string key = {}, std::string text = {}, int index = 0,
                int column = 0, int code = 0, bool cancel = false) {
  ScriptStep s;
  s.kind = kind;
  s.key = std::move(key);
  s.text = std::move(text);
  s.index = index;
  s.column = column;
  s.code = code;
  s.cancel = cancel;
  return s;
}

// A tree path written as a LISP expression is its string's value when the step runs, so that a
// script can name folders of the install it runs in ("(strcat (PathSeek) \"/Libr\")").
bool evaluatedPath(const std::string& written, std::string& path, std::string& why) {
  // Text that does not begin with "(" is the path as it stands and succeeds without any session.
  path = written;
  if (written.empty() || written.front() != '(') return true;
  // exists() is asked first, so current() is called only when there is a session to return.
  if (!editor::Session::exists() || !editor::Session::current().lispAnswerEvaluator())
    return why = "no LISP to work out " + written, false;
  const editor::Session::LispAnswer answer =
      editor::Session::current().lispAnswerEvaluator()(written, false);
  // Only a non-empty text counts as a path; a number, nil or a failed evaluation ends the step
  // with a reason.
  if (answer.kind != editor::Session::LispAnswer::Kind::kValue ||
      answer.value.kind != editor::InputToken::Kind::kText || answer.value.text.empty())
    return why = written + " gives no path", false;
  path = answer.value.text;
  return true;
}

std::string dialogText(const DialogView& d) {
  return "dialog " + d.name() + (d.title().empty() ? "" : " \"" + d.title() + "\"");
}

// Either the name or the title will do, ignoring ASCII case. The "*" that stands for any dialog is
// not known here; callers deal with it themselves.
bool names(const DialogView& d, const std::string& want) {
  return sameIgnoringAsciiCase(want, d.name()) || sameIgnoringAsciiCase(want, d.title());
}

std::string clickText(const PointerEvent& c) {
  // One word at most is given, in this order of preference, so a click that is both right and
  // double is described as " right".
  if (c.drag) return " drag " + std::to_string(c.toX) + " " + std::to_string(c.toY);
  return c.move ? " move" : c.right ? " right" : c.doubleClick ? " double" : c.alt ? " alt" : "";
}

std::string numberText(double v) {
  std::string s = std::to_string(v);
  // std::to_string writes six decimals. Trimming zeros stops at the point, so 10 goes from
  // "10.000000" to "10." and then "10", keeping its own zero, and 2.5 becomes "2.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// The text serves both the log and the error messages, so it uses the same fields perform() acts
// on. For a menu or a size an empty `text` means the numbers are the ones in use.
std::string ScriptStep::describe() const {
  switch (kind) {
    case Dialog:
      return "dialog " + text;
    case Set:
      return "set " + key + " \"" + text + "\"";
    case Click:
      return "click " + key;
    case Select:
      return "select " + key + " " + std::to_string(index);
    case DoubleClick:
      return "double click " + key + " " + std::to_string(index);
    case EditLabel:
      return "edit " + key + " " + std::to_string(index) + "," + std::to_string(column) + " \"" +
             text + "\"";
    case ColumnClick:
      return "column " + key + " " + std::to_string(column);
    case Expand:
      return "expand " + key + " " + std::to_string(index);
    case Collapse:
      return "collapse " + key + " " + std::to_string(index);
    case Point:
      return "point " + key + " " + std::to_string(click.x) + " " + std::to_string(click.y) +
             clickText(click);
    case Cell:
      return std::string(click.doubleClick ? "double click " : "cell ") + key + " " +
             std::to_string(index) + "," + std::to_string(column) +
             (click.right ? " right"
              : click.alt ? " alt"
                          : "");
    case SelectPath:
      return "select " + key + " " + text;
    case Focus:
      return "focus " + key;
    case Key:
      return "key " + text;
    case Wait:
      return "wait " + key + " \"" + text + "\" " + numberText(seconds) + "s";
    case Menu:
      return cancel ? "menu dismissed" : "menu " + (text.empty() ? std::to_string(code) : text);
    case Size:
      return "size " + (text.empty() ? std::to_string(index) + " " + std::to_string(column) : text);
    case Close:
      return "close " + std::to_string(code);
    case MessageBox:
      return "message box answer " + std::to_string(code);
    case File:
      return cancel ? "file dialog cancelled" : "file " + text;
    case Color:
      return cancel ? "colour dialog cancelled" : "colour " + std::to_string(code);
  }
  return "?";
}

// Like the builders below, this queues one step and returns the presenter so that calls can be
// chained. The order of calls is the order in which the steps are played.
ScriptedPresenter& ScriptedPresenter::expectDialog(const std::string& name) {
  add(step(ScriptStep::Dialog, {}, name));
  return *this;
}
// Control ids become decimal text, since steps address controls by key: id 12 is the key "12", the
// same as "#set 12" gives.
ScriptedPresenter& ScriptedPresenter::set(int id, const std::string& value) {
  add(step(ScriptStep::Set, std::to_string(id), value));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::click(int id) {
  add(step(ScriptStep::Click, std::to_string(id)));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::select(int id, int index) {
  add(step(ScriptStep::Select, std::to_string(id), {}, index));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::doubleClick(int id, int index) {
  add(step(ScriptStep::DoubleClick, std::to_string(id), {}, index));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::editLabel(int id, int index, int column,
                                                const std::string& text) {
  add(step(ScriptStep::EditLabel, std::to_string(id), text, index, column));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::clickColumn(int id, int column) {
  add(step(ScriptStep::ColumnClick, std::to_string(id), {}, 0, column));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::collapse(int id, int index) {
  add(step(ScriptStep::Collapse, std::to_string(id), {}, index));
  return *this;
}

ScriptedPresenter& ScriptedPresenter::expand(int id, int index) {
  add(step(ScriptStep::Expand, std::to_string(id), {}, index));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::point(int id, int x, int y, bool right, bool doubleClick) {
  ScriptStep s = step(ScriptStep::Point, std::to_string(id));
  s.click = {x, y, right, doubleClick};
  add(std::move(s));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::clickCell(int id, int row, int column, bool right,
                                                bool doubleClick) {
  ScriptStep s = step(ScriptStep::Cell, std::to_string(id), {}, row, column);
  s.click.right = right;
  s.click.doubleClick = doubleClick;
  add(std::move(s));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::selectPath(int id, const std::string& path) {
  add(step(ScriptStep::SelectPath, std::to_string(id), path));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::focus(int id) {
  add(step(ScriptStep::Focus, std::to_string(id)));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::resize(int width, int height) {
  ScriptStep s = step(ScriptStep::Size);
  // A Size step has no fields of its own: `index` holds the width and `column` the height, as in
  // the "#size" directive.
  s.index = width;
  s.column = height;
  add(std::move(s));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::minimize(bool on) {
  add(step(ScriptStep::Size, {}, on ? "min" : "restore"));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::key(const std::string& name) {
  add(step(ScriptStep::Key, {}, name));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::waitFor(int id, const std::string& text, double seconds) {
  ScriptStep s = step(ScriptStep::Wait, std::to_string(id), text);
  s.seconds = seconds;
  add(std::move(s));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::answerMenu(int command) {
  // Command 0 means no choice, so it is stored as a dismissal and not looked up in the menu.
  add(step(ScriptStep::Menu, {}, {}, 0, 0, command, command == 0));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::answerMenu(const std::string& label) {
  add(step(ScriptStep::Menu, {}, label));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::close(int code) {
  add(step(ScriptStep::Close, {}, {}, 0, 0, code));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::answerMessageBox(int code, const std::string& contains) {
  add(step(ScriptStep::MessageBox, {}, contains, 0, 0, code));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::answerFile(const std::string& path) {
  add(step(ScriptStep::File, {}, path));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::cancelFile() {
  add(step(ScriptStep::File, {}, {}, 0, 0, 0, true));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::answerColor(int color) {
  add(step(ScriptStep::Color, {}, {}, 0, 0, color));
  return *this;
}
ScriptedPresenter& ScriptedPresenter::cancelColor() {
  add(step(ScriptStep::Color, {}, {}, 0, 0, 0, true));
  return *this;
}

ScriptedPresenter::~ScriptedPresenter() {
  // The installed directive handler may hold a reference to this presenter; it has to be gone
  // before the members are.
  uninstallScriptDirectivesOf(*this);
}

bool ScriptedPresenter::takeScriptFailure(std::string& where, std::string& message) {
  // A non-empty place marks a waiting failure. Taking it clears both strings, so one failure stops
  // one run and a later one can be recorded, while errors_ keeps the whole list.
  if (scriptWhere_.empty()) return false;
  where = std::exchange(scriptWhere_, {});
  message = std::exchange(scriptMessage_, {});
  return true;
}

void ScriptedPresenter::error(const std::string& message, const std::string& where) {
  if (errors_.empty()) {
    firstWhere_ = where;
    firstMessage_ = message;
  }
  // The first failure with a place is the one a script stops at; failures that follow do not
  // replace it until it has been taken. One without a place is only added to the list.
  if (scriptWhere_.empty() && !where.empty()) {
    scriptWhere_ = where;
    scriptMessage_ = message;
  }
  errors_.push_back(where.empty() ? message : where + ": " + message);
  log_.push_back("error: " + errors_.back());
  // The run has failed: none of its later steps may answer a dialog that would go on to write
  // a file. `where` may name a queued step, so this comes last.
  steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                              [](const ScriptStep& s) { return s.script != 0; }),
               steps_.end());
}

// Reports something that came without its step. The place is filled in only when the outermost
// input is a script; otherwise it stays empty, and error() then records nothing for a script to
// stop at.
void ScriptedPresenter::unexpected(const std::string& message) {
  std::string where;
  if (editor::Session::exists()) {
    editor::Session& session = editor::Session::current();
    const editor::InputSource* in = session.outerInput();
    if (in && !in->interactive()) {
      // Said on the command line where it came, with the script line that brought it.
      where = in->where();
      session.print("\n" + (where.empty() ? message : where + ": " + message));
    }
  }
  error(message, where);
}

void ScriptedPresenter::performFront(DialogView& d) {
  // Copied and popped before it is played: the action may raise a box or dialog that looks at the
  // front of the queue, and error() may erase steps, so a reference into the queue would not
  // survive.
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  std::string why;
  if (!perform(d, s, why))
    error(dialogText(d) + ": cannot " + s.describe() + (why.empty() ? "" : ": " + why), s.where);
}

namespace {

// The waits on the dialog itself: its title ("@title"), its end ("@end"), or a control's
// visibility ("@shown", "@hidden"); run what other threads and timers send it meanwhile.
bool waitOnDialog(DialogView& d, const ScriptStep& s, std::string& why) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once on the steady clock, so a change of the system time does not move
  // it, and the time spent pumping counts towards it.
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(static_cast<long long>(s.seconds * 1000));
  for (;;) {
    bool met = false, known = true;
    if (s.key == "@title") {
      met = d.title() == s.text;
    } else if (s.key == "@end") {
      met = d.isEnded();
    } else {
      // A control counts as known only if it is found in this round, since the list is fetched
      // anew each time. A missing control fails the wait at once instead of using up the time-out.
      known = false;
      for (const ControlView& c : d.controls())
        if (c.key == s.key) known = true, met = c.visible == (s.text == "@shown");
    }
    // The condition is tested before the end of the dialog and before the deadline, so "@end"
    // succeeds on an ended dialog, and a condition that is already true succeeds whatever the
    // time-out.
    if (met) return true;
    if (!known) return why = "no control " + s.key, false;
    if (d.isEnded()) return why = "the dialog ended", false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) {
      why = "gave up after " + numberText(s.seconds) + " s" +
            (s.key == "@title" ? ": the title is \"" + d.title() + "\"" : "");
      return false;
    }
    // Pumping is asked for in slices of at most 50 ms, so the condition is looked at again in
    // between. With 120 ms left it asks for 50; near the end it asks for just what remains.
    d.pumpPosted(static_cast<int>(std::min<long long>(left.count(), 50)));
  }
}

}  // namespace

bool ScriptedPresenter::wait(DialogView& d, const ScriptStep& s, std::string& why) {
  // The special waits are recognised by key or by text, so a control cannot be waited on to show
  // the literal text "@shown" or "@hidden".
  if (s.key == "@title" || s.key == "@end" || s.text == "@shown" || s.text == "@hidden")
    return waitOnDialog(d, s, why);
  std::string shown;
  if (waitForText(d, s.key, s.text, s.seconds, shown)) return true;
  bool known = false;
  // Looked up only after the wait has failed, to tell a wrong key from a control that showed
  // something else.
  for (const ControlView& c : d.controls())
    known = known || c.key == s.key;
  why = known
            ? "gave up after " + numberText(s.seconds) + " s: " + s.key + " shows \"" + shown + "\""
            : "no control " + s.key;
  return false;
}

// Does one action on the dialog and returns whether it was taken. `why` is filled where a reason
// is known; if it stays empty, the message just says that the step could not be done.
bool ScriptedPresenter::perform(DialogView& d, const ScriptStep& s, std::string& why) {
  switch (s.kind) {
    case ScriptStep::Point:
      if (d.point(s.key, s.click)) return true;
      why = s.click.move ? "outside the control" : "outside the control or every item in it";
      return false;
    case ScriptStep::Cell:
      return d.clickCell(s.key, s.index, s.column, s.click);
    case ScriptStep::SelectPath: {
      std::string path;
      // The path is evaluated now and not when the line was read, so it can depend on what earlier
      // steps have done. If the evaluation fails, the tree is not touched.
      return evaluatedPath(s.text, path, why) && d.selectPath(s.key, path, why);
    }
    case ScriptStep::Focus:
      return d.focus(s.key);
    case ScriptStep::Key: {
      KeyEvent k;
      if (!parseKeyName(s.text, k)) return why = "no such key", false;
      if (d.pressKey(k)) return true;
      why = d.keyRefusal(k);
      // The dialog may have no particular reason for refusing the key; the message then says that
      // nothing took it.
      if (why.empty()) why = "nothing took it";
      return false;
    }
    case ScriptStep::Wait:
      return wait(d, s, why);
    case ScriptStep::Set:
      if (d.setValue(s.key, s.text)) return true;
      // The reason is asked for only after the refusal, with the same key and text.
      why = d.refusal(s.key, s.text);
      return false;
    case ScriptStep::Click:
      return d.click(s.key);
    case ScriptStep::Select:
      return d.select(s.key, s.index);
    case ScriptStep::DoubleClick:
      return d.doubleClick(s.key, s.index);
    case ScriptStep::EditLabel:
      return d.editLabel(s.key, s.index, s.column, s.text);
    case ScriptStep::ColumnClick:
      return d.clickColumn(s.key, s.column);
    case ScriptStep::Expand:
      return d.expand(s.key, s.index);
    case ScriptStep::Collapse:
      return d.collapse(s.key, s.index);
    case ScriptStep::Size:
      // An empty text means a width and height; otherwise "min" minimises, and the other word,
      // "restore", undoes it.
      if (s.text.empty() ? d.resizeWindow(s.index, s.column) : d.minimizeWindow(s.text == "min"))
        return true;
      why = "the window cannot be sized so";
      return false;
    case ScriptStep::Close:
      // OK and Cancel are pressed as a person presses them: the focus goes to the button first.
      if (s.code == IDOK || s.code == IDCANCEL) d.focus(std::to_string(s.code));
      d.close(s.code);
      return true;
    // The remaining kinds answer a box, menu or dialog and are taken by the methods for those, so
    // reaching one here fails the step.
    default:
      return false;
  }
}

// Plays the steps that follow the matching #dialog until the dialog ends or a step that is no
// action comes up. An action may open a second dialog, which calls this again on the same queue:
// with "#dialog A, #click 5, #dialog B, #click 1, #click 2", if click 5 opens B and click 1 ends
// it, click 2 goes to A.
int ScriptedPresenter::runModal(DialogView& d) {
  log_.push_back(dialogText(d) + " shown");
  if (handsOn(ScriptStep::Dialog)) return person_->runModal(d);
  if (steps_.empty() || steps_.front().kind != ScriptStep::Dialog) {
    unexpected("unexpected " + dialogText(d) +
               (steps_.empty() ? "" : " (next step: " + steps_.front().describe() + ")"));
    d.close(IDCANCEL);
    return IDCANCEL;
  }
  // Copied, since the queue may change while the name is still needed for the message.
  const std::string want = steps_.front().text;
  if (want != "*" && !names(d, want)) {
    error(dialogText(d) + " shown where dialog " + want + " was expected", steps_.front().where);
    d.close(IDCANCEL);
    return IDCANCEL;
  }
  // Taken before the pop, because the report about a dialog left open should point at its #dialog
  // line.
  const std::string where = steps_.front().where;
  steps_.pop_front();
  // Comparing this count later shows whether a step failed on the way, also inside a nested dialog
  // or box.
  const std::size_t failures = errors_.size();
  while (!d.isEnded() && !steps_.empty() && steps_.front().isAction())
    performFront(d);
  if (!d.isEnded()) {
    // A dialog whose step failed is cancelled without a second report.
    if (errors_.size() == failures)
      error(dialogText(d) + " still open after its steps; cancelled", where);
    d.close(IDCANCEL);
    // The dialog may still be open after being told to close. Its end code then means nothing, so
    // Cancel is returned directly.
    if (!d.isEnded()) return IDCANCEL;
  }
  log_.push_back(dialogText(d) + " ended " + std::to_string(d.endCode()));
  return d.endCode();
}

// A person gets the dialog or box only when the front step is not of the matching kind, so
// scripted answers come first. Without a person this is false and the caller goes on to the queue.
bool ScriptedPresenter::handsOn(ScriptStep::Kind kind) {
  if (!person_ || (!steps_.empty() && steps_.front().kind == kind)) return false;
  log_.push_back("  handed to the person");
  return true;
}

bool ScriptedPresenter::isOpenWindow(const DialogView* d) const {
  // Only addresses are compared, so the question can be asked about a window that has since been
  // closed.
  return std::find(windows_.begin(), windows_.end(), d) != windows_.end();
}

void ScriptedPresenter::modelessShown(DialogView& d) {
  log_.push_back("modeless " + dialogText(d) + " shown");
  // A window may be shown again without having been closed; it must stand in the list once.
  if (!isOpenWindow(&d)) windows_.push_back(&d);
  // It takes the first #dialog step that names it, with what follows up to the next one.
  auto named = std::find_if(steps_.begin(), steps_.end(), [&](const ScriptStep& s) {
    // "*" is left alone here, so that a step for any dialog stays in place for a modal one.
    return s.kind == ScriptStep::Dialog && s.text != "*" && names(d, s.text);
  });
  if (named == steps_.end()) return;
  auto next = std::find_if(named + 1, steps_.end(),
                           [](const ScriptStep& s) { return s.kind == ScriptStep::Dialog; });
  // Copied out because erasing invalidates the iterators. Its steps move to the front without the
  // #dialog itself: [msgbox, dialog W, click 1, click 2, dialog X] becomes [click 1, click 2,
  // msgbox, dialog X].
  std::deque<ScriptStep> taken(named + 1, next);
  steps_.erase(named, next);
  steps_.insert(steps_.begin(), taken.begin(), taken.end());
  // A step may close or hide the window, so it is looked for again before each one, and `d` is not
  // used once it has left the list.
  while (isOpenWindow(&d) && !steps_.empty() && steps_.front().isAction())
    performFront(d);
}

void ScriptedPresenter::modelessClosed(DialogView& d) {
  log_.push_back("modeless " + dialogText(d) + " closed");
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &d), windows_.end());
}

void ScriptedPresenter::modelessHidden(DialogView& d) {
  log_.push_back("modeless " + dialogText(d) + " hidden");
  // A hidden window is dropped like a closed one: blocks cannot act on it until it is shown again,
  // which puts it back in the list.
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &d), windows_.end());
}

void ScriptedPresenter::windowPlaced(DialogView& d, const std::string& normal) {
  log_.push_back("window " + dialogText(d) + " placed at " + normal);
}

void ScriptedPresenter::actOnWindow(const std::string& name, std::deque<ScriptStep> block,
                                    const std::string& where) {
  log_.push_back("window " + name);
  DialogView* w = nullptr;
  // There is no break, so of several windows with that name the one added last is taken.
  for (DialogView* open : windows_)
    if (names(*open, name)) w = open;
  if (!w) {
    error("no window " + name + " is open", where);
    return;
  }
  // Messages already waiting run before the block's steps are queued, so they cannot use up
  // answers meant for the block's own actions.
  w->pumpPosted(0);
  // The block's steps go first: boxes, menus and dialogs its actions raise take theirs there.
  const int mark = ++blocks_;
  for (ScriptStep& s : block)
    s.block = mark;
  steps_.insert(steps_.begin(), block.begin(), block.end());
  // An answer its actions did not take at once waits for what they posted, which runs where
  // the block ends: a box, file or colour dialog or menu, or a dialog with the steps after it.
  std::deque<ScriptStep> later;
  const std::size_t failures = errors_.size();
  while (!steps_.empty() && steps_.front().block == mark) {
    const ScriptStep s = steps_.front();
    if (s.kind == ScriptStep::Dialog) {
      // A dialog's own actions follow its step, so the rest of the block is set aside with it;
      // played here, they would act on the window instead.
      for (; !steps_.empty() && steps_.front().block == mark; steps_.pop_front())
        later.push_back(steps_.front());
    } else if (!s.isAction()) {
      // Had the action before it raised the box at once, the box would have taken this answer
      // already. For "#click 5, #msgbox ok, #click 6" where click 5 only posts a command, click 6
      // runs first and the answer then waits at the front of the queue.
      later.push_back(s);
      steps_.pop_front();
    } else if (!isOpenWindow(w)) {
      // Popped before error() runs; a step that no script queued would otherwise stay at the front
      // and keep the loop going.
      steps_.pop_front();
      error("window " + name + " closed before " + s.describe(), s.where);
    } else {
      performFront(*w);
    }
  }
  // After a failure no later step may answer anything.
  if (errors_.size() == failures) steps_.insert(steps_.begin(), later.begin(), later.end());
}

void ScriptedPresenter::scriptEnded(int script) {
  // Serial 0 marks steps that no script queued; those may outlive any script.
  if (script == 0) return;
  auto left = std::find_if(steps_.begin(), steps_.end(),
                           [&](const ScriptStep& s) { return s.script == script; });
  if (left == steps_.end()) return;
  // Only the first unused step is reported. error() drops the queued script steps, this one
  // included, so `left` must not be used after the call.
  error(left->describe() + " was never used", left->where);
  steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                              [&](const ScriptStep& s) { return s.script == script; }),
               steps_.end());
}

// Returns the id of the chosen command, or 0 when the menu is dismissed, unexpected or lacks the
// wanted command. In the last case the step is used up and the run has failed.
int ScriptedPresenter::popupMenu(const std::vector<MenuEntry>& menu) {
  std::string shown;
  for (const MenuEntry& e : menu)
    shown += (shown.empty() ? "" : " | ") + (e.separator() ? std::string("-") : menuLabel(e.text));
  log_.push_back("menu " + shown);
  if (handsOn(ScriptStep::Menu)) return person_->popupMenu(menu);
  if (steps_.empty() || steps_.front().kind != ScriptStep::Menu) {
    unexpected("unexpected menu " + shown);
    return 0;
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  if (s.cancel) return 0;
  // An empty text means the choice is by command id; otherwise it is by label.
  const MenuEntry* e =
      s.text.empty() ? findMenuCommand(menu, s.code) : findMenuCommand(menu, s.text);
  if (!e) {
    error("the menu has no command " + (s.text.empty() ? std::to_string(s.code) : s.text) +
              " to choose",
          s.where);
    return 0;
  }
  return e->id;
}

int ScriptedPresenter::messageBox(const std::string& text, const std::string& caption, int flags) {
  log_.push_back("message box \"" + text + "\"" + (caption.empty() ? "" : " [" + caption + "]"));
  if (handsOn(ScriptStep::MessageBox)) return person_->messageBox(text, caption, flags);
  if (steps_.empty() || steps_.front().kind != ScriptStep::MessageBox) {
    unexpected("unexpected message box \"" + text + "\"");
    // The box must be given some answer for the program to go on, so it gets the default one for
    // its buttons, and the failure stands recorded.
    return defaultAnswer(flags);
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  // The step's text only has to occur somewhere in the message, with case counting. An empty one
  // accepts any box.
  if (!s.text.empty() && text.find(s.text) == std::string::npos) {
    // Another box than the one the step was written for gets the refusing answer.
    error("message box \"" + text + "\" does not say \"" + s.text + "\"", s.where);
    return defaultAnswer(flags);
  }
  log_.push_back("  answer " + std::to_string(s.code));
  return s.code;
}

bool ScriptedPresenter::fileDialog(const FileDialogRequest& request, std::string& path) {
  log_.push_back(std::string(request.folder ? "folder"
                             : request.save ? "save file"
                                            : "open file") +
                 " dialog \"" + request.title + "\"");
  if (handsOn(ScriptStep::File)) return person_->fileDialog(request, path);
  if (steps_.empty() || steps_.front().kind != ScriptStep::File) {
    unexpected("unexpected file dialog \"" + request.title + "\"");
    return false;
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  if (s.cancel) return false;
  // `path` is written only when a file is chosen; after a cancel or a mismatch the caller's value
  // is unchanged.
  path = s.text;
  return true;
}

bool ScriptedPresenter::colorDialog(int initial, bool allowByLayerByBlock, int& color) {
  log_.push_back("colour dialog (" + std::to_string(initial) + ")");
  if (handsOn(ScriptStep::Color)) return person_->colorDialog(initial, allowByLayerByBlock, color);
  if (steps_.empty() || steps_.front().kind != ScriptStep::Color) {
    unexpected("unexpected colour dialog");
    return false;
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  if (s.cancel) return false;
  // Checked here because a step cannot know which dialog will take it: 256 or 0 may be fine for
  // one that offers BYLAYER and BYBLOCK and wrong for another. On refusal `color` keeps its value.
  if (!validColorAnswer(s.code, allowByLayerByBlock)) {
    error("colour " + std::to_string(s.code) + " is not offered by this colour dialog", s.where);
    return false;
  }
  color = s.code;
  return true;
}

}  // namespace host::ui
