// The call into the form picker library QvPlanvel: its file, export and result buffer.
#pragma once

inline constexpr const char* kPlanvelFile = "QvPlanvel.Dll";
inline constexpr const char* kPlanvelExport = "CallPlanvelDlg";
// The callers' result buffers.
inline constexpr int kPlanvelResultSize = 2048;

// start: a drawing or folder to open in ("" the program's folder). 1 with the chosen drawing's
// full path in result; 0, result untouched, when cancelled.
using CallPlanvelDlgFunction = int(const char* start, char* result);
