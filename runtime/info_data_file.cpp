/*
 * Builds paths into the Info folder, either from the location lookup or from a given install
 * folder, and pads text fields by their code page length.
 */
#include "runtime/info_data_file.h"

#include "host/os/paths.h"
#include "runtime/cp949_cut.h"
#include "runtime/install_roles.h"
#include "runtime/quarvent_location.h"

namespace qv {

std::filesystem::path infoDataFilePath(const std::string& name) {
  return host::os::resolveCaseInsensitive(std::filesystem::path(GetQuarventLocation(kRoleInfo)) /
                                          name);
}

std::filesystem::path infoDataFilePath(const std::filesystem::path& installFolder,
                                       const std::string& name) {
  const std::string* info = builtinRoleString(kRoleCountString + kRoleInfo);
  return host::os::resolveCaseInsensitive(installFolder / *info / name);
}

// The width counts code page bytes, not the string's own: a Hangul syllable takes 2, so width 4
// adds two blanks.
std::string padCp949Field(const std::string& text, std::size_t width) {
  const std::size_t length = cp949Length(text);
  return length >= width ? text : text + std::string(width - length, ' ');
}

}  // namespace qv
