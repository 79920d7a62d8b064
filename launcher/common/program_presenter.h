// The presenter a launcher program shows its dialogs and boxes with: the scripted one, fed with
// the directive lines of the answers file that QV_ANSWERS names, else the terminal one.
#pragma once

#include <memory>
#include <string>

namespace host::ui {
class Presenter;
class ScriptedPresenter;
}  // namespace host::ui

namespace qv::launch {

class ProgramPresenter {
 public:
  // Installs the presenter; `error` says why an answers file could not be read.
  ProgramPresenter();
  ~ProgramPresenter();
  ProgramPresenter(const ProgramPresenter&) = delete;
  ProgramPresenter& operator=(const ProgramPresenter&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool scripted() const { return scripted_ != nullptr; }

  // Writes the script's failures not yet reported on standard error; at the end, also the
  // answers left unused. False when the script failed.
  bool report(bool atEnd);

 private:
  std::unique_ptr<host::ui::ScriptedPresenter> scripted_;
  std::unique_ptr<host::ui::Presenter> terminal_;
  std::string error_;
  std::size_t reported_ = 0;
};

}  // namespace qv::launch
