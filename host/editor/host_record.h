// The host's record of itself in the registry store, where programs look for the classic
// host. For each release ("R14.0", "R15.0") under "SOFTWARE\Autodesk\AutoCAD":
// HKEY_LOCAL_MACHINE holds "CurVer" (the product key's name) and the product key with
// "ProductName" and "AcadLocation" (the program's folder); HKEY_CURRENT_USER holds the same
// product key with "Profiles" (its default value names the current profile),
// "Profiles\<profile>\General" with "ACAD" (that profile's support path), "MenuFile" (the
// menu loaded at start, MENUNAME) and
// "Recent File List" ("File1", "File2", ...: the drawings opened last, most recent first),
// and the template of new drawings ("TemplatePath" beside "ACAD", "FixedProfile\General"
// with "LastTemplate").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/editor/reactors.h"

namespace host::editor {

inline constexpr const char* kHostProductRoot = "SOFTWARE\\Autodesk\\AutoCAD";
inline constexpr const char* kHostProductKeyName = "QVHOST-1";
// The release whose keys the host reads (ACADVER 15.0); both are written.
inline constexpr const char* kHostRelease = "R15.0";
inline constexpr const char* kDefaultProfile = "<<Unnamed Profile>>";
inline constexpr std::size_t kRecentDrawingsKept = 9;

struct HostRecord {
  std::string location;                   // the program's folder
  std::string profile = kDefaultProfile;  // the current profile
  std::string supportPath;                // that profile's support path, "a;b;c"
  // The template of new drawings: the profile's "TemplatePath" folder and the file named by
  // "LastTemplate" of "FixedProfile\General" (neither written when empty).
  std::string templatePath, lastTemplate;
  // The menu the profile loads at start (MENUNAME: the path without its extension); not
  // written when empty.
  std::string menuFile;
};

// "SOFTWARE\Autodesk\AutoCAD\<release>\QVHOST-1".
std::string hostProductKey(std::string_view release);

// Writes the record under both releases, in both hives. eFileAccessErr when the store cannot
// be written.
ErrorStatus writeHostRecord(const HostRecord& record);
// The record of the host's release: the current profile and its support path; nothing when
// no record was written.
std::optional<HostRecord> readHostRecord();
// Makes `profile` the current one under both releases. A profile not there yet is made first
// as a copy of the current one (its support path, template folder and other settings), so
// that it starts with the folders the host needs. eInvalidInput for an empty name or one with
// a backslash. On failure `why`, when given, names what refused it: the name, or the user
// store's file with what is wrong with it (a binary hive, a file that cannot be saved).
ErrorStatus setCurrentProfile(std::string_view profile, std::string* why = nullptr);

// The drawings opened last, most recent first.
std::vector<std::string> recentDrawings();
// Puts `drawing` first (the same path in another case goes), keeping at most
// kRecentDrawingsKept, under both releases.
ErrorStatus addRecentDrawing(std::string_view drawing);

// Puts each drawing opened or saved in the session on the recent list (new drawings and
// templates, which have no file of their own, are left out until saved).
class RecentDrawingRecorder : public DocumentReactor {
 public:
  void documentCreated(Document& doc) override;
  void documentSaved(Document& doc) override { documentCreated(doc); }
};

}  // namespace host::editor
