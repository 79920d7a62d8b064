// Where a module looked for its install files, for the message that says it could not open
// them: the registry store that holds the install record, and the install folder it names.
#pragma once

#include <string>

namespace qv {

// "\n  (레지스트리 저장소: DIR, 설치 폴더: FOLDER)"; without an install record, the folder part
// says how to make one.
std::string installFilesLookedIn();

}  // namespace qv
