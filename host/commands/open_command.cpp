// OPEN: a drawing file opens as a document of its own and becomes current; the drawing left
// keeps its place among the open ones, unless it had changes and they were given up: then it
// closes without saving once the other drawing is open.
#include "host/base/ascii_case.h"
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/db/symbol_table.h"
#include "host/editor/autosave_file.h"
#include "host/editor/open_document_search.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

// The file as found without regard to case; a ".dwg" name is found by its ".dxf" too.
std::filesystem::path findDrawing(std::filesystem::path path) {
  if (path.extension().empty()) path += ".dwg";
  // A file named as written first: a backslash in a name is no separator when the file has it.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return path;
  if (sameIgnoringAsciiCase(path.extension().string(), ".dwg") &&
      std::filesystem::is_regular_file(std::filesystem::path(path).replace_extension(".dxf"), ec))
    return path;
  if (auto found = os::findCaseInsensitive(path); !found.empty()) return found;
  if (sameIgnoringAsciiCase(path.extension().string(), ".dwg")) {
    std::filesystem::path dxf = path;
    if (auto found = os::findCaseInsensitive(dxf.replace_extension(".dxf")); !found.empty())
      return found.replace_extension(".dwg");
  }
  return path;
}

// Asks before changes are given up; true when there are none or the answer is Yes.
bool discardChanges(editor::Document& doc) {
  if (editor::Session::current().sysvars().getShort(&doc, "DBMOD", 0) == 0) return true;
  editor::initGet(0, "Yes No");
  std::string answer;
  int rc = editor::getKword("\nReally want to discard all changes to drawing? <N>: ", answer);
  return rc == RTNORM && answer == "Yes";
}

}  // namespace

void openCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* left = session.currentDocument();
  if (left && !discardChanges(*left)) return;
  bool discarding = left && session.sysvars().getShort(left, "DBMOD", 0) != 0;
  std::filesystem::path path;
  int rc = askFileName(
      {"\nEnter name of drawing to open: ", {}, "Select File", "Drawing (*.dxf)|*.dxf", false},
      path);
  if (rc != RTNORM) return;
  path = findDrawing(path);
  // The changes given up are those of the drawing an autosave opened here belongs to: the
  // autosave takes that drawing's place, which closes it.
  std::error_code ec;
  if (discarding && editor::isAutosaveFile(path) && std::filesystem::is_regular_file(path, ec) &&
      editor::findOpenDocument(session, editor::drawingOfAutosave(path)) == left) {
    left->markSaved();
    discarding = false;
  }
  // A drawing open already, under whatever spelling of its file, becomes current: a second copy
  // would save over it. One whose changes are given up is read again from its file.
  if (editor::Document* open = editor::findOpenDocument(session, path);
      open && !(open == left && discarding)) {
    session.activateDocument(*open);
    if (discarding) session.closeDocument(*left);
    return;
  }
  editor::Document* opened = nullptr;
  std::string error;
  ErrorStatus es = session.openDocument(path, opened, &error);
  // A script or a program goes no further: what it does next was meant for the drawing that
  // did not open, not for the one still current.
  if (es == ErrorStatus::eFileNotFound)
    settings::refuseAnswer("\nCannot find the specified drawing file " + path.string() + ".");
  else if (es != ErrorStatus::eOk)
    settings::refuseAnswer("\nCannot open " + path.string() + (error.empty() ? "." : ": " + error));
  else if (discarding)
    session.closeDocument(*left);
}

}  // namespace host::commands
