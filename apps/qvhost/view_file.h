// The drafter's window at the terminal: a picture of the current view, written again after
// every command while VIEWFILE names it (an image viewer or a browser that reloads it shows
// the drawing as it is drafted).
#pragma once

#include <cstdint>
#include <optional>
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
  // command line, when it could not be written. A picture of a drawing and a view unchanged
  // since the last one written is not drawn again while its file is there.
  bool write();
  void setWhite(bool white) { white_ = white; }

  void commandEnded(const std::string& name) override { written(name); }
  void commandCancelled(const std::string& name) override { written(name); }
  void commandFailed(const std::string& name) override { written(name); }
  void lispEnded() override { write(); }
  // A command that places one thing after another (a door, a line's segments) shows each as
  // soon as it waits for the next.
  void awaitingPerson() override { write(); }
  // Another drawing shown: opened (OPEN, a drawing handed over), made current or left current
  // by a drawing closed.
  void documentBecameCurrent(host::editor::Document&) override { write(); }
  void documentToBeDestroyed(host::editor::Document&) override { shown_.reset(); }

 private:
  // After a command typed at Command: or transparently at a prompt, not one a command ran.
  void written(const std::string& name);

  // What the last picture written showed: the same again is not drawn again.
  struct Shown {
    const void* document = nullptr;
    std::uint64_t changes = 0;
    double center[2] = {0, 0};
    double height = 0;
    bool white = false;
    std::string path;
    bool operator==(const Shown&) const = default;
  };

  host::editor::Session& session_;
  std::string failed_;  // the path that could not be written, said once
  bool white_ = false;
  std::optional<Shown> shown_;
};

}  // namespace qvhost
