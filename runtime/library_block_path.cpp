/*
 * Builds library drawing paths and classifies items by folder and file name alone, without
 * checking that the file exists.
 */
#include "runtime/library_block_path.h"

#include <strings.h>

#include "host/editor/wildcard.h"
#include "runtime/quarvent_location.h"

namespace qv {

std::string libraryBlockPath(const std::string& folder, const std::string& file) {
  const std::string libr = GetQuarventLocation(kRoleLibrary);
  // "door-e1.dwg" fits only the first pattern and goes to etc; "door-e.dwg" fits both and stays in
  // its folder.
  if (host::editor::wildcardMatch(file, "*-e*") && !host::editor::wildcardMatch(file, "*-e.*"))
    return libr + "/etc/" + file;
  return libr + "/" + folder + "/" + file;
}

bool isLibraryPlanSymbol(const std::string& folder, const std::string& file) {
  return (::strcasecmp(folder.c_str(), "DOOR") == 0 || ::strcasecmp(folder.c_str(), "WIND") == 0) &&
         file.size() > 1 && (file[1] == 'P' || file[1] == 'p');
}

bool isLibraryFile(const std::string& file, const char* dwgName) {
  if (::strcasecmp(file.c_str(), dwgName) == 0) return true;
  // The last dot's position serves as a length: 7 in "2p-s105.dwg" leaves "2p-s105". dwgName must
  // therefore contain a dot.
  const std::string title(dwgName, std::string(dwgName).rfind('.'));
  return ::strcasecmp(file.c_str(), title.c_str()) == 0;
}

bool isLibraryAttributeSymbol(const std::string& file) {
  for (const char* name : {"2p-s105.dwg", "2p-s106.dwg", "2p-s114.dwg", "2p-s115.dwg"})
    if (isLibraryFile(file, name)) return true;
  return false;
}

}  // namespace qv
