/*
 * Keeps unsaved work by writing the current drawing to a side file when a command ends and the
 * interval has run out. Command reactions lead through afterCommand to write, while document
 * reactions announce a leftover file on opening and clear or rename it on saving. Both sides share
 * written_, the files this session wrote, and the OpenedFromAutosave record of each document. A
 * file found in neither belongs to an earlier session and is renamed, not overwritten.
 */
#include "apps/qvhost/autosave.h"

#include <algorithm>

#include "host/dxf/dxf_writer.h"
#include "host/editor/autosave_file.h"
#include "host/editor/document.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace qvhost {

namespace fs = std::filesystem;

// The folder counts only while the drawing has no path, so the result changes once an unnamed
// drawing is saved under one.
fs::path autosavePath(const host::editor::Document& doc, const fs::path& folder) {
  return host::editor::autosaveFileOf(doc.path().empty() ? folder / doc.name() : doc.path());
}

namespace {

// True when the autosave file was written before the drawing's file was last saved.
bool olderThanDrawing(const fs::path& autosave, const fs::path& drawing) {
  const fs::path file = host::editor::findDrawingFile(drawing.string());
  // Two error codes are needed: a successful last_write_time clears the code it is given, so a
  // shared one would lose a failure of the first call.
  std::error_code ec, other;
  // Without a drawing file there is nothing to be older than. An unreadable time also ends in
  // false, so no claim is made on doubt.
  if (file.empty()) return false;
  const auto saved = fs::last_write_time(file, ec);
  const auto kept = fs::last_write_time(autosave, other);
  return !ec && !other && kept < saved;
}

}  // namespace

Autosave::Autosave(host::editor::Session& session, fs::path folder, Clock clock)
    : session_(session), folder_(std::move(folder)), clock_(std::move(clock)) {
  // An empty clock falls back to the steady clock, which does not jump when the system time is
  // changed.
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  // Counting starts at construction, so the first autosave is due after a full interval.
  last_ = clock_();
  // The object is both kinds of reactor, and the casts choose which one is registered. The
  // destructor removes both, so the session must outlive this object.
  session_.addReactor(static_cast<host::editor::EditorReactor*>(this));
  session_.addReactor(static_cast<host::editor::DocumentReactor*>(this));
}

Autosave::~Autosave() {
  session_.removeReactor(static_cast<host::editor::EditorReactor*>(this));
  session_.removeReactor(static_cast<host::editor::DocumentReactor*>(this));
}

bool Autosave::ours(host::editor::Document& doc, const fs::path& file) const {
  return std::find(written_.begin(), written_.end(), file) != written_.end() ||
         doc.extension<host::editor::OpenedFromAutosave>().file == file;
}

bool Autosave::setAside(const fs::path& file, const std::string& why) {
  const fs::path aside = host::editor::olderAutosaveName(file);
  std::error_code ec;
  // Uses the error code form, so a failed rename is told to the user and returned, not thrown.
  fs::rename(file, aside, ec);
  if (ec) {
    session_.print("\nUnable to set the autosave file " + file.string() +
                   " aside: " + ec.message() + ".");
    return false;
  }
  session_.print("\nThe autosave file " + file.string() + " " + why + ": set aside as " +
                 aside.string() + " (OPEN it to take back the work it holds).");
  return true;
}

void Autosave::documentCreated(host::editor::Document& doc) {
  // An unnamed new drawing is passed over. nameLeftover without an argument can still be called
  // for it.
  if (!doc.path().empty()) nameLeftover(doc);
}

void Autosave::documentSaved(host::editor::Document& doc) {
  if (doc.path().empty()) return;
  const fs::path file = autosavePath(doc, folder_);
  std::error_code ec;
  // The autosave taken back (under its own name or set aside as older) is in the drawing's file
  // now, as is this session's.
  fs::path& takenBack = doc.extension<host::editor::OpenedFromAutosave>().file;
  if (!takenBack.empty()) {
    if (fs::remove(takenBack, ec))
      session_.print("\nThe autosave file " + takenBack.string() +
                     " is cleared: its work is saved in " + doc.path().string() + ".");
    std::erase(written_, takenBack);
    takenBack.clear();
  }
  // Also ends here when the file just removed above was this same one.
  if (!fs::is_regular_file(file, ec)) return;
  if (std::find(written_.begin(), written_.end(), file) != written_.end()) {
    fs::remove(file, ec);
    std::erase(written_, file);
    return;
  }
  // Left by an earlier session and not taken back: the drawing saved since is not its work.
  setAside(file, "is older than the drawing just saved");
}

void Autosave::afterCommand(const std::string& name) {
  // Reacts to the end of the session's active command and ignores one reported under another name.
  if (session_.activeCommand() != name) return;
  host::editor::Document* doc = session_.currentDocument();
  const int minutes = session_.sysvars().getShort(doc, "SAVETIME", 10);
  // Zero or less switches autosaving off. With SAVETIME 10, a command ending after 9 minutes
  // returns here and one ending after 10 goes on to write.
  if (minutes <= 0 || clock_() - last_ < std::chrono::minutes(minutes)) return;
  write();
}

bool Autosave::write() {
  // Restarted before anything can fail, so an unchanged drawing or a failed write waits a full
  // interval and is not tried again after the next command.
  last_ = clock_();
  host::editor::Document* doc = session_.currentDocument();
  // DBMOD is 0 when the drawing has no changes. Having nothing to write counts as success.
  if (!doc || session_.sysvars().getShort(doc, "DBMOD", 0) == 0) return true;
  const fs::path file = autosavePath(*doc, folder_);
  // An earlier session's autosave is kept, not written over.
  std::error_code ec;
  // The order matters: the rename is tried just for an existing file that is not ours, and if it
  // fails the write is given up to keep the older work.
  if (fs::is_regular_file(file, ec) && !ours(*doc, file) &&
      !setAside(file, "was left by an earlier session"))
    return false;
  if (host::dxf::writeDxfFile(doc->database(), file) != host::ErrorStatus::eOk) {
    session_.print("\nUnable to write the autosave file " + file.string() + ".");
    return false;
  }
  // The file a drawing was taken back from stays when the session ends without a save: it
  // still holds the work.
  if (std::find(written_.begin(), written_.end(), file) == written_.end() &&
      doc->extension<host::editor::OpenedFromAutosave>().file != file)
    written_.push_back(file);
  session_.print("\nAutomatic save to " + file.string());
  return true;
}

void Autosave::nameLeftover() {
  if (host::editor::Document* doc = session_.currentDocument()) nameLeftover(*doc);
}

void Autosave::nameLeftover(host::editor::Document& doc) {
  const fs::path file = autosavePath(doc, folder_);
  std::error_code ec;
  // The drawing taken back from it has its work already.
  if (!fs::is_regular_file(file, ec) ||
      doc.extension<host::editor::OpenedFromAutosave>().file == file)
    return;
  // An unnamed drawing has no file, so one is derived from the autosave name: "Drawing1.sv$" gives
  // "Drawing1.dxf" in the same folder.
  const fs::path drawing =
      doc.path().empty() ? fs::path(file).replace_extension(".dxf") : doc.path();
  session_.print("\nAn autosave file of this drawing is there: " + file.string() +
                 (olderThanDrawing(file, drawing)
                      ? ", older than the drawing; its work may be saved already"
                      : "") +
                 " (OPEN it to take back the work it holds: it opens as " +
                 fs::path(drawing).replace_extension(".dxf").string() +
                 ", and SAVE writes it there, keeping the drawing as " +
                 fs::path(drawing).replace_extension(".bak").string() + ").");
}

// Removal errors are ignored, so one stuck file does not keep the others. The list is emptied, and
// a second call does nothing.
void Autosave::removeWritten() {
  std::error_code ec;
  for (const fs::path& file : written_)
    fs::remove(file, ec);
  written_.clear();
}

}  // namespace qvhost
