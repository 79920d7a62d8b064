// The install folder roles: which sub-folder of the install folder serves which role number.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "runtime/install_record.h"

namespace qv {

// String 100 holds the highest role with an entry; string 100 + n the sub-folder of role n,
// "(root)" for the install folder itself. The version module carries these as its own string
// resources.
struct RoleString {
  int id;
  const char* text;
};
inline constexpr int kRoleCountString = 100;
std::span<const RoleString> roleStrings();

// A string of the role table by id; null when there is none.
using RoleStringSource = std::function<const std::string*(int id)>;

// The folder of `role` for the install folder `installFolder` (a host path without trailing
// separator): the install folder, plus '/' and the role's sub-folder unless the role is below 1,
// above the count in string 100, or its sub-folder contains "(root)".
std::string roleFolder(const std::string& installFolder, int role, const RoleStringSource& strings);
// The role table above, as compiled in.
const std::string* builtinRoleString(int id);

// What GetQuarventLocation answers: reads the install record of `version` and composes the
// role's folder ("" when the record is missing). A sub-folder that exists under another case
// is found as it is on disk.
std::string locateRole(const ProductVersion& version, int role, const RoleStringSource& strings);

}  // namespace qv
