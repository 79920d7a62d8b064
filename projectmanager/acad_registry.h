// The host's install record as the project manager reads it: the current version key, its
// template settings and its recent-file list key.
#pragma once

#include <string>

namespace qv::pm {

inline constexpr const char* kAcadReleaseKey = "Software\\Autodesk\\AutoCAD\\R14.0";

// The release key + "\" + "CurVer" (empty data when "CurVer" is missing); false when the
// release key is missing.
bool GetAcadVersionKey(std::string& key);
// "TemplatePath" of the first profile under the version key; false when missing.
bool GetAcadTemplatePath(std::string& path);
// "LastTemplate" of the version key's fixed profile; false when missing.
bool GetAcadLastTemplate(std::string& file);
// The version key + "\Recent File List"; false without a version key.
bool getAcadRecentKey(std::string& key);

}  // namespace qv::pm
