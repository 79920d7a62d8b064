// What a person is told who started a program without the product's install record.
#pragma once

#include <string>

namespace qv {

// Where the install record was looked for and how to find or write it: the registry store
// (QV_REGISTRY), the Windows folder (QV_WINDOWS_DIR) and `qvhost install-record`.
std::string missingInstallRecordRemedy();

}  // namespace qv
