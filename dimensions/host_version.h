// Which host the module runs on, by ACADVER: the dimension variables of associativity differ.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::dim {

// "12*" 0, "13*" 1, "14*" 2, "15.06*" 4, "15*" 3, anything else -1.
int classifyAcadVersion(std::string_view acadver);
// The class of the running host's ACADVER.
int ClassifyAcadVersion();
// Class 4 and above has DIMASSOC; the lower classes use DIMASO.
inline bool hasDimAssoc(int versionClass) {
  return versionClass >= 4;
}

// Tests only: the ACADVER the classification reads in place of the host's (none: the host's).
void setAcadVersionForTest(std::optional<std::string> acadver);

}  // namespace qv::dim
