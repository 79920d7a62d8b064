// A presenter that plays a queue of expected dialogs, actions and answers (tests and scripts).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/ui/presenter.h"

namespace host::ui {

// One step of the queue. A dialog step opens the actions that follow it: they run on that
// dialog until it ends; message boxes raised meanwhile take the next message-box step.
struct ScriptStep {
  enum Kind {
    Dialog,       // text: the expected name, id or title ("*" any)
    Set,          // key, text
    Click,        // key
    Select,       // key, index
    DoubleClick,  // key, index
    EditLabel,    // key, index, column, text
    ColumnClick,  // key, column
    Expand,       // key, index
    Collapse,     // key, index
    Point,        // key, click
    Cell,         // key, index (row), column, click
    SelectPath,   // key, text: the "/"-joined labels
    Focus,        // key
    Key,          // text: the key's name
    Wait,         // key, text, seconds
    Size,         // index, column: the new width and height; text "min" or "restore"
    Close,        // code
    MessageBox,   // code; text: expected to appear in the box's text when given
    File,         // text: the path; cancel
    Color,        // code: the colour; cancel
    Menu,         // code: the command, or text: its label; cancel: dismiss the menu
  };
  Kind kind = Dialog;
  std::string key;
  std::string text;
  int index = 0;
  int column = 0;
  int code = 0;
  bool cancel = false;
  PointerEvent click;
  double seconds = 10;
  std::string where;  // "name.scr:LINE" of a step a script line made
  int script = 0;     // the script that made it (0: a test's builder)
  int block = 0;      // the #window block it belongs to (0: none)

  bool isAction() const { return kind >= Set && kind <= Close; }
  std::string describe() const;
};

class ScriptedPresenter : public Presenter {
 public:
  ScriptedPresenter() = default;
  ScriptedPresenter(const ScriptedPresenter&) = delete;
  ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;
  // Script directives that still go to it go nowhere after it.
  ~ScriptedPresenter() override;

  // Builders, appended to the queue in order.
  ScriptedPresenter& expectDialog(const std::string& nameIdOrTitle);
  ScriptedPresenter& expectDialog(int id) { return expectDialog(std::to_string(id)); }
  ScriptedPresenter& set(int id, const std::string& value);
  ScriptedPresenter& click(int id);
  ScriptedPresenter& select(int id, int index);
  ScriptedPresenter& doubleClick(int id, int index);
  ScriptedPresenter& editLabel(int id, int index, int column, const std::string& text);
  ScriptedPresenter& clickColumn(int id, int column);
  ScriptedPresenter& expand(int id, int index);
  ScriptedPresenter& collapse(int id, int index);
  ScriptedPresenter& close(int code);
  ScriptedPresenter& answerMessageBox(int code, const std::string& textContains = {});
  ScriptedPresenter& answerFile(const std::string& path);
  ScriptedPresenter& cancelFile();
  ScriptedPresenter& answerColor(int color);
  ScriptedPresenter& cancelColor();
  ScriptedPresenter& point(int id, int x, int y, bool right = false, bool doubleClick = false);
  ScriptedPresenter& clickCell(int id, int row, int column, bool right = false,
                               bool doubleClick = false);
  ScriptedPresenter& selectPath(int id, const std::string& path);
  ScriptedPresenter& focus(int id);
  ScriptedPresenter& key(const std::string& name);
  ScriptedPresenter& waitFor(int id, const std::string& text, double seconds = 10);
  // Drags the dialog's frame to a size; minimises it or restores it.
  ScriptedPresenter& resize(int width, int height);
  ScriptedPresenter& minimize(bool on);
  ScriptedPresenter& answerMenu(int command);  // 0 dismisses the menu
  ScriptedPresenter& answerMenu(const std::string& label);
  void add(ScriptStep step) { steps_.push_back(std::move(step)); }
  // A dialog, box, file or colour dialog or menu that comes while no step of its kind is next
  // goes to `person` (the terminal's presenter) instead of being cancelled as a failure; null:
  // cancelled again.
  void handUnansweredTo(Presenter* person) { person_ = person; }

  // Acts on the open modeless window named by resource id, DCL name or title with `steps`
  // (actions, and the answers of what they raise), at once; the answers they did not take wait
  // at the front for what the actions posted. A window that is not open, or one closed before
  // an action, is a failure; `where` places the block's first line.
  void actOnWindow(const std::string& name, std::deque<ScriptStep> steps, const std::string& where);
  // The steps script `script` left unused fail, the first named.
  void scriptEnded(int script);
  // Every failure drops the steps scripts queued (a test's builder steps stay).
  // Records a failure of a step (a line the script could not mean, say) at its script line.
  void failStep(const ScriptStep& step, const std::string& message) { error(message, step.where); }

  // Steps not yet used.
  std::size_t pending() const { return steps_.size(); }
  const std::deque<ScriptStep>& steps() const { return steps_; }
  bool failed() const { return !errors_.empty(); }
  // Each failure with the script line of its step first ("name.scr:LINE: ...") when it has one.
  const std::vector<std::string>& errors() const { return errors_; }
  // The first failure's script line ("" when the step had none) and what went wrong.
  const std::string& firstFailureWhere() const { return firstWhere_; }
  const std::string& firstFailureMessage() const { return firstMessage_; }
  // The first failure of a step a script line made since the last one taken (what stops a
  // scripted run), taken; false when there is none. errors() keeps it.
  bool takeScriptFailure(std::string& where, std::string& message);
  // The modeless windows open and shown, oldest first.
  const std::vector<DialogView*>& windows() const { return windows_; }

  int runModal(DialogView& dialog) override;
  void modelessShown(DialogView& dialog) override;
  void modelessClosed(DialogView& dialog) override;
  void modelessHidden(DialogView& dialog) override;
  void windowPlaced(DialogView& dialog, const std::string& normal) override;
  int popupMenu(const std::vector<MenuEntry>& menu) override;
  int messageBox(const std::string& text, const std::string& caption, int flags) override;
  bool fileDialog(const FileDialogRequest& request, std::string& path) override;
  bool colorDialog(int initial, bool allowByLayerByBlock, int& color) override;
  const std::vector<std::string>& log() const override { return log_; }

 private:
  void error(const std::string& message, const std::string& where = {});
  // A dialog, box, menu or file or colour dialog that came with no step of its kind next. While
  // the session reads a script it fails at the script's line, which stops the run there.
  void unexpected(const std::string& message);
  // Runs the action at the front of the queue on `dialog`, reporting a failure.
  void performFront(DialogView& dialog);
  bool perform(DialogView& dialog, const ScriptStep& step, std::string& why);
  bool wait(DialogView& dialog, const ScriptStep& step, std::string& why);
  bool isOpenWindow(const DialogView* dialog) const;
  // True (logged) when what was shown, with no step of `kind` next, goes to the person.
  bool handsOn(ScriptStep::Kind kind);

  std::deque<ScriptStep> steps_;
  std::vector<std::string> log_;
  std::vector<std::string> errors_;
  std::string firstWhere_, firstMessage_;
  std::string scriptWhere_, scriptMessage_;
  std::vector<DialogView*> windows_;
  int blocks_ = 0;
  Presenter* person_ = nullptr;
};

}  // namespace host::ui
