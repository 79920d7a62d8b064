// The host as the program runs it: a session with the host's commands and LISP, the modules
// asked for, and one drawing open.
#pragma once

#include <string>
#include <vector>

#include "apps/qvhost/view_file.h"
#include "host/editor/host_record.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"

namespace qvhost {

struct SessionOptions {
  std::string open;               // drawing to open; a new one when empty
  std::string save;               // DXF to write at the end
  std::string svg;                // picture to write at the end
  std::string png;                // picture to write at the end, as PNG
  int width = 1600;               // those pictures' width in pixels
  std::string view;               // picture of the view written after every command (VIEWFILE)
  bool whiteView = false;         // that picture on white, not the model space's black
  std::vector<std::string> load;  // modules to load, in order
  // Where modules are found by name; QV_MODULE_DIR when empty, else the module folder of the
  // product's install record.
  std::string moduleDir;
  bool quiet = false;             // the command line is not shown
  std::size_t lispMaxString = 0;  // LISP bounds in bytes; the host's defaults when 0
  std::size_t lispMaxHeap = 0;
  // From the start-up line (startup_line.h).
  std::string templateFile;    // a new drawing from this template when `open` is empty
  std::string namedView;       // the drawing's named view to show
  std::string startScript;     // run at the terminal before the person types
  std::string supportFolders;  // the support path ("a;b") over the host record's
  std::string profile;         // the profile to make current
  // Opened and saved drawings go on the host record's recent list (a person's sessions).
  bool rememberDrawings = false;
  // A session started without the product (no install record in the registry store) says so
  // on stderr, with where it looked (a person's sessions; a script may run on the host alone).
  bool tellMissingProduct = false;
};

class HostProgram {
 public:
  HostProgram();
  // The drawings close first, while the modules whose objects they hold are loaded; then the
  // modules unload.
  ~HostProgram();
  HostProgram(const HostProgram&) = delete;
  HostProgram& operator=(const HostProgram&) = delete;
  // Loads the modules (those the start-up list names, then those asked for) and opens the
  // drawing; false (with the reason on stderr) on failure. A module of the start-up list that
  // cannot be loaded is named on stderr and the rest still load.
  bool start(const SessionOptions& options);
  // Writes the --save and --svg files of the active drawing; false on failure.
  bool save(const SessionOptions& options);
  // The profile the options asked for could not be made current at start: the session runs
  // under another one.
  bool profileRefused() const { return profileRefused_; }
  // A module of the start-up list could not be loaded at start: the session runs without it.
  bool startupModuleRefused() const { return startupModuleRefused_; }

  host::editor::Session& session() { return session_; }
  host::editor::ModuleManager& modules() { return modules_; }

 private:
  host::editor::RecentDrawingRecorder recent_;  // outlives the session that calls it
  host::editor::Session session_;
  host::editor::ModuleManager modules_;  // after the session: unloaded before it goes
  ViewFile view_{session_};
  bool profileRefused_ = false;
  bool startupModuleRefused_ = false;
};

}  // namespace qvhost
