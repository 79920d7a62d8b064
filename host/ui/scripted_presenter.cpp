// Playing the expected steps against the dialogs and boxes the program shows.
#include "host/ui/scripted_presenter.h"

#include <cctype>

#include "host/ui/host_dialogs.h"

namespace host::ui {
namespace {

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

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

std::string dialogText(const DialogView& d) {
  return "dialog " + d.name() + (d.title().empty() ? "" : " \"" + d.title() + "\"");
}

}  // namespace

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

ScriptedPresenter& ScriptedPresenter::expectDialog(const std::string& name) {
  add(step(ScriptStep::Dialog, {}, name));
  return *this;
}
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
ScriptedPresenter& ScriptedPresenter::expand(int id, int index) {
  add(step(ScriptStep::Expand, std::to_string(id), {}, index));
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

void ScriptedPresenter::error(const std::string& message) {
  errors_.push_back(message);
  log_.push_back("error: " + message);
}

bool ScriptedPresenter::perform(DialogView& d, const ScriptStep& s) {
  switch (s.kind) {
    case ScriptStep::Set:
      return d.setValue(s.key, s.text);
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
    case ScriptStep::Close:
      d.close(s.code);
      return true;
    default:
      return false;
  }
}

int ScriptedPresenter::runModal(DialogView& d) {
  log_.push_back(dialogText(d) + " shown");
  if (steps_.empty() || steps_.front().kind != ScriptStep::Dialog) {
    error("unexpected " + dialogText(d) +
          (steps_.empty() ? "" : " (next step: " + steps_.front().describe() + ")"));
    d.close(IDCANCEL);
    return IDCANCEL;
  }
  const std::string want = steps_.front().text;
  if (want != "*" && !sameText(want, d.name()) && !sameText(want, d.title())) {
    error(dialogText(d) + " shown where dialog " + want + " was expected");
    d.close(IDCANCEL);
    return IDCANCEL;
  }
  steps_.pop_front();
  while (!d.isEnded() && !steps_.empty() && steps_.front().isAction()) {
    ScriptStep s = steps_.front();
    steps_.pop_front();
    log_.push_back("  " + s.describe());
    if (!perform(d, s)) error(dialogText(d) + ": cannot " + s.describe());
  }
  if (!d.isEnded()) {
    error(dialogText(d) + " still open after its steps; cancelled");
    d.close(IDCANCEL);
    if (!d.isEnded()) return IDCANCEL;
  }
  log_.push_back(dialogText(d) + " ended " + std::to_string(d.endCode()));
  return d.endCode();
}

void ScriptedPresenter::modelessShown(DialogView& d) {
  log_.push_back("modeless " + dialogText(d) + " shown");
}

void ScriptedPresenter::modelessClosed(DialogView& d) {
  log_.push_back("modeless " + dialogText(d) + " closed");
}

int ScriptedPresenter::messageBox(const std::string& text, const std::string& caption, int flags) {
  log_.push_back("message box \"" + text + "\"" + (caption.empty() ? "" : " [" + caption + "]"));
  if (steps_.empty() || steps_.front().kind != ScriptStep::MessageBox) {
    error("unexpected message box \"" + text + "\"");
    return defaultAnswer(flags);
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  if (!s.text.empty() && text.find(s.text) == std::string::npos)
    error("message box \"" + text + "\" does not say \"" + s.text + "\"");
  log_.push_back("  answer " + std::to_string(s.code));
  return s.code;
}

bool ScriptedPresenter::fileDialog(const FileDialogRequest& request, std::string& path) {
  log_.push_back(std::string(request.folder ? "folder"
                             : request.save ? "save file"
                                            : "open file") +
                 " dialog \"" + request.title + "\"");
  if (steps_.empty() || steps_.front().kind != ScriptStep::File) {
    error("unexpected file dialog \"" + request.title + "\"");
    return false;
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  if (s.cancel) return false;
  path = s.text;
  return true;
}

bool ScriptedPresenter::colorDialog(int initial, bool allowByLayerByBlock, int& color) {
  log_.push_back("colour dialog (" + std::to_string(initial) + ")");
  if (steps_.empty() || steps_.front().kind != ScriptStep::Color) {
    error("unexpected colour dialog");
    return false;
  }
  ScriptStep s = steps_.front();
  steps_.pop_front();
  log_.push_back("  " + s.describe());
  if (s.cancel) return false;
  if (!validColorAnswer(s.code, allowByLayerByBlock)) {
    error("colour " + std::to_string(s.code) + " is not offered by this colour dialog");
    return false;
  }
  color = s.code;
  return true;
}

}  // namespace host::ui
