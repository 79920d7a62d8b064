// The call into the form picker library QvPlanvel: its file, export and result buffer.
#pragma once

#include <string>

namespace qv::forms {

inline constexpr const char* kPlanvelFile = "QvPlanvel.Dll";
inline constexpr const char* kPlanvelExport = "CallPlanvelDlg";
// The callers' result buffers.
inline constexpr int kPlanvelResultSize = 2048;

// start: a drawing or folder to open in ("" the program's folder). 1 with the chosen drawing's
// full path in result; 0, result untouched, when cancelled.
using CallPlanvelDlgFunction = int(const char* start, char* result);

// Loads QvPlanvel from `folder` for one call of its picker opened at `start`. True with the
// chosen drawing's path in `chosen`; false when cancelled or when the library cannot be loaded
// or lacks its export (both said in a message box).
bool pickFormWithPlanvel(const std::string& folder, const std::string& start, std::string& chosen);

// Where the picker opens when no form is named yet: the install's form library "Libr/FORM"
// (found in any letter case, with a trailing '/'), where the product's forms lie; empty when
// the install has none.
std::string formLibraryFolder(const std::string& installFolder);

}  // namespace qv::forms
