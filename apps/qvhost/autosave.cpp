#include "apps/qvhost/autosave.h"

#include <algorithm>

#include "host/dxf/dxf_writer.h"
#include "host/editor/document.h"
#include "host/editor/session.h"

namespace qvhost {

namespace fs = std::filesystem;

fs::path autosavePath(const host::editor::Document& doc, const fs::path& folder) {
  fs::path file = doc.path().empty() ? folder / doc.name() : doc.path();
  return file.replace_extension(".sv$");
}

Autosave::Autosave(host::editor::Session& session, fs::path folder, Clock clock)
    : session_(session), folder_(std::move(folder)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  last_ = clock_();
  session_.addReactor(this);
}

Autosave::~Autosave() {
  session_.removeReactor(this);
}

void Autosave::afterCommand(const std::string& name) {
  if (session_.activeCommand() != name) return;
  host::editor::Document* doc = session_.currentDocument();
  const int minutes = session_.sysvars().getShort(doc, "SAVETIME", 10);
  if (minutes <= 0 || clock_() - last_ < std::chrono::minutes(minutes)) return;
  write();
}

bool Autosave::write() {
  last_ = clock_();
  host::editor::Document* doc = session_.currentDocument();
  if (!doc || session_.sysvars().getShort(doc, "DBMOD", 0) == 0) return true;
  const fs::path file = autosavePath(*doc, folder_);
  if (host::dxf::writeDxfFile(doc->database(), file) != host::ErrorStatus::eOk) {
    session_.print("\nUnable to write the autosave file " + file.string() + ".");
    return false;
  }
  if (std::find(written_.begin(), written_.end(), file) == written_.end()) written_.push_back(file);
  session_.print("\nAutomatic save to " + file.string());
  return true;
}

void Autosave::nameLeftover() {
  host::editor::Document* doc = session_.currentDocument();
  if (!doc) return;
  const fs::path file = autosavePath(*doc, folder_);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  session_.print("\nAn autosave file of this drawing is there: " + file.string() +
                 " (OPEN it to take back the work it holds).");
}

void Autosave::removeWritten() {
  std::error_code ec;
  for (const fs::path& file : written_)
    fs::remove(file, ec);
  written_.clear();
}

}  // namespace qvhost
