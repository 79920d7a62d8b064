// qvhost install-record: the set-up step that writes the install record of an install folder.
#pragma once

#include <string>

namespace qvhost {

struct InstallRecordOptions {
  std::string folder;                    // the install folder
  std::string productName = "QUARVENT";  // ProductName
  std::string patch = "0";               // Patch
};

// Writes Location (the folder as an absolute path), ProductName, Patch and ProductType under HKLM
// "SOFTWARE\VELNOX\Quarvent" of the registry store, and the host's own record (host_record.h:
// the program's folder; the current profile's support path the install folder and its 2000,
// Lisp, Common, Struct, R14, Support and Fonts folders); 0 on success, 1 with the reason on
// stderr.
int runInstallRecord(const InstallRecordOptions& options);

}  // namespace qvhost
