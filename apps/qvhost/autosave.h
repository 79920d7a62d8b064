// Work kept when the terminal goes: every SAVETIME minutes (after the command that passes
// them) a drawing with changes is written to its autosave file beside it, and once more when
// SIGHUP or SIGTERM ends the session or the terminal has gone. The next start names an autosave
// file it finds.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/editor/reactors.h"

namespace host::editor {
class Document;
class Session;
}  // namespace host::editor

namespace qvhost {

// "plan.sv$" beside "plan.dxf"; an unnamed drawing's ("Drawing1.sv$") in `folder`.
std::filesystem::path autosavePath(const host::editor::Document& doc,
                                   const std::filesystem::path& folder);

class Autosave : public host::editor::EditorReactor {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Unnamed drawings are kept in `folder`; `clock` stands for the steady clock in tests.
  Autosave(host::editor::Session& session, std::filesystem::path folder, Clock clock = {});
  ~Autosave() override;
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // Writes the current drawing's autosave file when it has changes; false when it could not.
  bool write();
  // Says on the command line that an autosave file of the current drawing is there.
  void nameLeftover();
  // Removes the autosave files written (the session ended as asked).
  void removeWritten();

  void commandEnded(const std::string& name) override { afterCommand(name); }
  void commandCancelled(const std::string& name) override { afterCommand(name); }

 private:
  void afterCommand(const std::string& name);

  host::editor::Session& session_;
  std::filesystem::path folder_;
  Clock clock_;
  std::chrono::steady_clock::time_point last_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace qvhost
