// The drafter's window at the terminal: a picture of the current view, written again after
// every command while VIEWFILE names it (an image viewer or a browser that reloads it shows
// the drawing as it is drafted).
#pragma once

#include <string>

#include "host/editor/reactors.h"

namespace host::editor {
class Session;
}

namespace qvhost {

class ViewFile : public host::editor::EditorReactor, public host::editor::DocumentReactor {
 public:
  explicit ViewFile(host::editor::Session& session);
  ~ViewFile() override;
  ViewFile(const ViewFile&) = delete;
  ViewFile& operator=(const ViewFile&) = delete;

  // Writes the picture named by VIEWFILE (SVG, or PNG by its extension) of the current view,
  // with lineweights, on the model space's black or on white; false, with the reason on the
  // command line, when it could not be written.
  bool write();
  void setWhite(bool white) { white_ = white; }

  void commandEnded(const std::string& name) override { written(name); }
  void commandCancelled(const std::string& name) override { written(name); }
  void commandFailed(const std::string& name) override { written(name); }
  void lispEnded() override { write(); }
  // Another drawing shown: opened (OPEN, a drawing handed over), made current or left current
  // by a drawing closed.
  void documentBecameCurrent(host::editor::Document&) override { write(); }

 private:
  // After a command typed at Command: or transparently at a prompt, not one a command ran.
  void written(const std::string& name);

  host::editor::Session& session_;
  std::string failed_;  // the path that could not be written, said once
  bool white_ = false;
};

}  // namespace qvhost
