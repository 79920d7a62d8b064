// The host installations in the registry store that an installation of the product was set up
// for, each read from its record (host_install_record.h) under
// "SOFTWARE\Autodesk\AutoCAD\<release>\<product>".
#pragma once

#include <optional>
#include <string>
#include <vector>

class QVReg;

namespace qv::launch {

inline constexpr int kMaxAcadInstalls = 100;

// Release kinds: 0 the R14 host, 1 the 2000 host or its map edition, 2 the architectural edition.
struct AcadInstall {
  std::string folder;       // "AcadLocation"
  std::string supportPath;  // the current profile's "ACAD"
  std::string productName;  // "ProductName", the text listed
  int releaseKind = -1;
  int icon = 0;  // the picture beside the name
};

// The release kind of an installation when the record's host flags admit it, else -1:
// "R14.0" needs bit 3 (kind 0); "R15.0" holding "Architectural Desktop" needs bit 0 (kind 2),
// holding "AutoCAD" or "Map" bit 2 (kind 1); other releases are never listed. Case-sensitive.
int classifyRelease(const std::string& release, const std::string& productName,
                    const QVReg& record);

// The installations admitted, in the store's order, one per folder, at most kMaxAcadInstalls;
// nothing when the user's key of the host is missing.
std::optional<std::vector<AcadInstall>> readAcadInstalls(const QVReg& record);

}  // namespace qv::launch
