// Work kept when the terminal goes: every SAVETIME minutes (after the command that passes
// them) a drawing with changes is written to its autosave file beside it, and once more when
// SIGHUP or SIGTERM ends the session or the terminal has gone. A drawing opened (at the start or
// later) names the autosave file it finds, and says when it is older than the drawing; once the
// drawing is saved, its autosave goes (it was this session's, or the one taken back) or is set
// aside as older ("plan.older.sv$"), so that it never speaks for work saved since.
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

class Autosave : public host::editor::EditorReactor, public host::editor::DocumentReactor {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Unnamed drawings are kept in `folder`; `clock` stands for the steady clock in tests.
  Autosave(host::editor::Session& session, std::filesystem::path folder, Clock clock = {});
  ~Autosave() override;
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // The autosave file of `doc`.
  std::filesystem::path fileOf(const host::editor::Document& doc) const {
    return autosavePath(doc, folder_);
  }
  // Writes the current drawing's autosave file when it has changes; false when it could not.
  bool write();
  // Says on the command line that an autosave file of the current drawing is there.
  void nameLeftover();
  // Says so for `doc`, and whether the file is older than the drawing.
  void nameLeftover(host::editor::Document& doc);
  // Removes the autosave files written (the session ended as asked).
  void removeWritten();

  void commandEnded(const std::string& name) override { afterCommand(name); }
  void commandCancelled(const std::string& name) override { afterCommand(name); }
  void documentCreated(host::editor::Document& doc) override;
  void documentSaved(host::editor::Document& doc) override;

 private:
  void afterCommand(const std::string& name);
  // Moves an autosave file to its older name and says where; false when it could not.
  bool setAside(const std::filesystem::path& file, const std::string& why);
  // The session's own autosave file, or the one `doc` was opened from.
  bool ours(host::editor::Document& doc, const std::filesystem::path& file) const;

  host::editor::Session& session_;
  std::filesystem::path folder_;
  Clock clock_;
  std::chrono::steady_clock::time_point last_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace qvhost
