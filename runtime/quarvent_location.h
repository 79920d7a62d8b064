// Where the product is installed: the install folder of a role, and the product's name, type
// and version, as the version module QvVersion answers them for every module.
#pragma once

#include <string>

namespace qv {

// The folder of `role` (8 "Info", 9 "Libr", 5 and 6 "Lisp", 3 "2000", others the install folder
// itself), composed with '/' and without a trailing separator; "" when the install record is
// missing. Asks the loaded QvVersion module (loading it when needed, as an import would) and
// computes the same answer itself when the session has no module manager.
std::string GetQuarventLocation(int role);
// The install record's ProductName; "" when the record is missing.
std::string GetQuarventName();
// 1 full product, 2 LT product; -1 when the record is missing.
int GetQuarventType();
// The product version text ("9.6"); "" when the record is missing.
std::string GetQuarventVersion();

// Role numbers the modules use.
enum QuarventRole : int {
  kRoleInstall = 0,
  kRoleStartDialog = 2,
  kRoleModules = 3,  // "2000"
  kRoleSupport = 4,
  kRoleLisp = 6,     // "Lisp"
  kRoleInfo = 8,     // "Info"
  kRoleLibrary = 9,  // "Libr"
};

}  // namespace qv
