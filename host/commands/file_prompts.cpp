#include "host/commands/file_prompts.h"

#include "host/base/ascii_case.h"
#include "host/commands/settings_helpers.h"
#include "host/db/entity.h"
#include "host/db/region.h"
#include "host/db/symbol_table.h"
#include "host/editor/answer_channel.h"
#include "host/editor/open_document_search.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"

namespace host::commands {

namespace {

using settings::session;

// The dialog is for a person; scripts and modules' calls answer at the command line.
bool personAnswers() {
  editor::Session& s = session();
  return &editor::currentChannel() == &s.outerAnswers() && s.outerInput() &&
         s.outerInput()->interactive();
}

// Whether the drawing's data storage holds bodies of its entities (regions and solids of an
// R2013+ file), which R2000 files cannot carry.
bool holdsEntityBodies(const db::Database& db) {
  for (const db::DataStorage::Record& record : db.dataStorage().records())
    if (db::objectCast<db::Entity>(db.peek(db::DataStorage::objectOf(record)))) return true;
  return false;
}

// Whether the drawing has regions whose bodies are only save text (made here, or read from an
// R2000-R2010 file): R2018 files keep the text, but other programs read bodies from data storage.
bool holdsTextBodies(const db::Database& db) {
  for (db::ObjectId id : db.modelSpaceEntities())
    if (auto* r = dynamic_cast<const db::Region*>(db.peek(id)); r && !r->satLines().empty())
      return true;
  return false;
}

std::string unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// A ".dwg" drawing is kept as the ".dxf" beside it.
std::filesystem::path fileWritten(std::filesystem::path path) {
  if (sameIgnoringAsciiCase(path.extension().string(), ".dwg")) path.replace_extension(".dxf");
  return path;
}

}  // namespace

int getFileName(std::string_view prompt, std::string& out) {
  int rc = editor::getName(prompt, out);
  if (rc == RTNORM) out = unquoted(out);
  return rc;
}

int askFileName(const FileRequest& request, std::filesystem::path& out) {
  std::string name;
  bool dialog = personAnswers() && session().sysvars().getShort(nullptr, "FILEDIA", 1) == 1;
  if (!dialog) {
    int rc = getFileName(request.prompt, name);
    if (rc != RTNORM) return rc;
    // "~" asks for the dialog whatever FILEDIA says.
    dialog = name == "~";
    if (!dialog && name.empty()) name = request.defaultName;
  }
  if (dialog) {
    name = request.defaultName;
    bool chosen = request.save ? ui::saveFileDialog(request.dialogTitle, request.filter, name)
                               : ui::openFileDialog(request.dialogTitle, request.filter, name);
    if (!chosen) return RTCAN;
  }
  if (name.empty()) return RTNONE;
  // Backslashes are a Windows path's separators, unless a file has that very name: here a
  // backslash is a character of a file name.
  std::error_code ec;
  const std::filesystem::path literal(name);
  const bool named =
      name.find('\\') != std::string::npos &&
      (std::filesystem::exists(literal, ec) || std::filesystem::exists(fileWritten(literal), ec));
  out = named ? literal : std::filesystem::path(os::toHostPath(name));
  return RTNORM;
}

namespace {

// How a save that keeps the file it replaces went.
struct SaveOutcome {
  ErrorStatus status = ErrorStatus::eOk;
  os::WriteFailure failure = os::WriteFailure::kNone;  // why the drawing was not written
  std::filesystem::path backup;  // where the file replaced is kept; empty when none was there
  os::WriteFailure notKept = os::WriteFailure::kNone;  // why it could not be kept
};

// Saves the document to `path` (its own file when empty), keeping the file `replaced` as it was
// in `keptAs` (the ".bak" beside it when empty). The copy takes the old backup's place once the
// new drawing is whole on disk and before it replaces the old one: a save that fails leaves the
// drawing's file and its backup as they were, and a program killed at any moment leaves the old
// version in the drawing's file or the backup.
SaveOutcome saveKeeping(editor::Document& doc, const std::filesystem::path& path,
                        dxf::DxfVersion version, const std::filesystem::path& replaced,
                        const std::filesystem::path& keptAs = {}) {
  SaveOutcome out;
  os::StagedCopy backup;
  bool staged = false;
  std::error_code ec;
  if (!replaced.empty() && std::filesystem::is_regular_file(replaced, ec)) {
    out.backup = keptAs;
    if (out.backup.empty()) out.backup = std::filesystem::path(replaced).replace_extension(".bak");
    staged = backup.stage(replaced, out.backup) == ErrorStatus::eOk;
    if (!staged) out.notKept = os::lastWriteFailure();
  }
  // The drawing's own save clears the write failure of the backup: it is kept here.
  out.status = session().saveDocument(doc, path, version, [&] {
    if (staged && backup.commit() != ErrorStatus::eOk) out.notKept = os::lastWriteFailure();
  });
  if (out.status != ErrorStatus::eOk) out.failure = os::lastWriteFailure();
  return out;
}

}  // namespace

bool saveDrawing(editor::Document& doc, const std::filesystem::path& path,
                 dxf::DxfVersion version) {
  // Saving over the drawing's own file keeps the file as it was in a ".bak" beside it.
  std::filesystem::path own;
  if (!doc.path().empty() && (path.empty() || path == doc.path())) own = fileWritten(doc.path());
  const SaveOutcome saved = saveKeeping(doc, path, version, own);
  if (!saved.backup.empty() && saved.notKept != os::WriteFailure::kNone)
    session().print("\nUnable to keep " + saved.backup.string() + ": " +
                    os::writeFailureText(saved.notKept) + ".");
  std::filesystem::path target = path.empty() ? doc.path() : path;
  if (saved.status == ErrorStatus::eOk) {
    std::error_code ec;
    std::filesystem::path written = std::filesystem::absolute(fileWritten(target), ec);
    bool dwg = upperAscii(target.extension().string()) == ".DWG";
    // The line ends with the name: what is printed next (a posted Esc's "*Cancel*") would
    // otherwise read as part of it.
    session().print("\nDrawing saved as " + (ec ? fileWritten(target) : written).string() +
                    (dwg ? " (a .dwg name is written as DXF).\n" : ".\n"));
    return true;
  }
  // A script (or a program's call) goes no further: what it does next was meant for a drawing
  // on disk.
  std::string why = os::writeFailureText(saved.failure);
  settings::refuseAnswer("\nUnable to write " + fileWritten(target).string() +
                         (why.empty() ? "." : ": " + why + "."));
  return false;
}

namespace {

// Where saveDrawingOver keeps the drawing file it replaces: a name of its own that no save of
// either drawing writes.
std::filesystem::path replacedDrawingName(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  const std::string stem = file.stem().string(), extension = file.extension().string();
  for (int n = 1;; ++n) {
    const std::filesystem::path kept =
        folder / (stem + ".replaced" + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
    if (os::findCaseInsensitive(kept).empty()) return kept;
  }
}

}  // namespace

DrawingReplaced saveDrawingOver(editor::Document& doc, const std::filesystem::path& path) {
  const std::filesystem::path file = fileWritten(path);
  const SaveOutcome saved =
      saveKeeping(doc, path, dxf::DxfVersion::kAsDrawing, file, replacedDrawingName(file));
  DrawingReplaced out;
  out.saved = saved.status == ErrorStatus::eOk;
  out.written = file;
  if (!out.saved) {
    out.failure = os::writeFailureText(saved.failure);
    if (out.failure.empty()) out.failure = statusText(saved.status);
    return out;
  }
  if (saved.backup.empty()) return out;
  out.replaced = true;
  if (saved.notKept == os::WriteFailure::kNone)
    out.backup = saved.backup;
  else
    out.failure = os::writeFailureText(saved.notKept);
  return out;
}

bool saveDrawingAs(editor::Document& doc) {
  // The name shown is the file written.
  std::string current =
      fileWritten(doc.path().empty() ? std::filesystem::path(doc.name()) : doc.path()).string();
  std::string prompt = "\nSave drawing as <" + current + ">: ";
  std::filesystem::path path;
  dxf::DxfVersion version = dxf::DxfVersion::kAsDrawing;
  int rc;
  // A version (R2000, R2018) answered in place of a name is the file format to write.
  while ((rc = askFileName({prompt, current, "Save Drawing As", "Drawing (*.dxf)|*.dxf", true},
                           path)) == RTNORM) {
    std::optional<dxf::DxfVersion> asked = dxf::parseDxfVersion(path.string());
    if (!asked) break;
    version = *asked;
    session().print(std::string("\nFile format: ") +
                    (version == dxf::DxfVersion::kR2018 ? "R2018 DXF" : "R2000 DXF"));
    if (version == dxf::DxfVersion::kR2000 && holdsEntityBodies(doc.database()))
      session().print(
          "\nR2000 DXF cannot hold the binary bodies of this drawing's regions and "
          "solids: they are left out of the file.");
    if (version == dxf::DxfVersion::kR2018 && holdsTextBodies(doc.database()))
      session().print(
          "\nR2018 DXF keeps this drawing's regions as text that other programs do not read: "
          "save as R2000 DXF for them.");
  }
  if (rc != RTNORM) return false;
  if (path.extension().empty()) path += ".dwg";
  path = os::resolveCaseInsensitive(path);
  std::error_code ec;
  bool itself = !doc.path().empty() && std::filesystem::absolute(path, ec) == doc.path();
  // Two open drawings never share one file: the later save would undo the other's.
  if (const editor::Document* other = editor::findOpenDocument(session(), path);
      other && other != &doc) {
    settings::refuseAnswer("\n" + fileWritten(path).string() +
                           " is the file of another open drawing (DRAWINGS): save that one "
                           "there, or this one under another name.");
    return false;
  }
  if (!itself && std::filesystem::exists(fileWritten(path), ec)) {
    editor::initGet(0, "Yes No");
    std::string answer;
    rc = editor::getKword(
        "\nA drawing with this name already exists.\nDo you want to replace it? <N>: ", answer);
    if (rc != RTNORM || answer != "Yes") return false;
  }
  return saveDrawing(doc, path, version);
}

bool saveDrawingUnderItsName(editor::Document& doc) {
  return doc.path().empty() ? saveDrawingAs(doc) : saveDrawing(doc);
}

bool offerToSave(editor::Document& doc) {
  if (session().sysvars().getShort(&doc, "DBMOD", 0) == 0) return true;
  editor::initGet(0, "Yes No Cancel");
  std::string answer;
  // The file named is the one the save writes.
  const std::string file = fileWritten(doc.name()).string();
  int rc = editor::getKword("\nSave changes to " + file + "? [Yes/No/Cancel] <Y>: ", answer);
  if (rc == RTNONE)
    answer = "Yes";
  else if (rc != RTNORM)
    return false;
  if (answer == "Cancel") return false;
  if (answer == "No") return true;
  return saveDrawingUnderItsName(doc);
}

}  // namespace host::commands
