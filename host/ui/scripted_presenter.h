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
    Close,        // code
    MessageBox,   // code; text: expected to appear in the box's text when given
    File,         // text: the path; cancel
    Color,        // code: the colour; cancel
  };
  Kind kind = Dialog;
  std::string key;
  std::string text;
  int index = 0;
  int column = 0;
  int code = 0;
  bool cancel = false;

  bool isAction() const { return kind >= Set && kind <= Close; }
  std::string describe() const;
};

class ScriptedPresenter : public Presenter {
 public:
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
  ScriptedPresenter& close(int code);
  ScriptedPresenter& answerMessageBox(int code, const std::string& textContains = {});
  ScriptedPresenter& answerFile(const std::string& path);
  ScriptedPresenter& cancelFile();
  ScriptedPresenter& answerColor(int color);
  ScriptedPresenter& cancelColor();
  void add(ScriptStep step) { steps_.push_back(std::move(step)); }

  // Steps not yet used.
  std::size_t pending() const { return steps_.size(); }
  const std::deque<ScriptStep>& steps() const { return steps_; }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

  int runModal(DialogView& dialog) override;
  void modelessShown(DialogView& dialog) override;
  void modelessClosed(DialogView& dialog) override;
  int messageBox(const std::string& text, const std::string& caption, int flags) override;
  bool fileDialog(const FileDialogRequest& request, std::string& path) override;
  bool colorDialog(int initial, bool allowByLayerByBlock, int& color) override;
  const std::vector<std::string>& log() const override { return log_; }

 private:
  void error(const std::string& message);
  bool perform(DialogView& dialog, const ScriptStep& step);

  std::deque<ScriptStep> steps_;
  std::vector<std::string> log_;
  std::vector<std::string> errors_;
};

}  // namespace host::ui
