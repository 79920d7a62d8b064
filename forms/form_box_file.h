// The form box file (".cdf" beside a form drawing): for each title field the box its title is
// written in, in the form's own units (the drawing's divided by the scale of the pick).
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"

namespace qv::forms {

class CBorderixDlg;

// The form's path with the extension ".cdf"; an existing file of that name in another case.
std::string formBoxFileOf(const std::string& formPath);

// Prints formBoxFileProblems on the command line.
void reportFormBoxFile(const std::string& formPath);

// The file is read in code page 949 or UTF-8 (with or without its mark), once for as long as
// it stays as it is; writes leave it in code page 949.

// Stores the box of `key` picked at `scale` ("%lf,%lf,%lf,%lf" of both corners divided by it)
// with "Path"; false, nothing stored, for an empty form path, a scale not above 0, a box that
// would not read back (past 1e8 form units from the origin), or a file that cannot be written
// (said with the file and why).
bool WriteFieldBox(const std::string& formPath, double scale, const std::string& key,
                   const host::geom::Point3d& first, const host::geom::Point3d& second);
// The box of `key` at `scale`: false for an empty form path, a missing or empty value, fewer
// than four numbers, one that is not finite or past 1e8 form units from the origin.
bool ReadFieldBox(const std::string& formPath, double scale, const std::string& key,
                  host::geom::Point3d& first, host::geom::Point3d& second);

// The value of a title field's `key` (or "Path") as stored ("" when none); "" for an empty form
// path.
std::string storedFieldBox(const std::string& formPath, const std::string& key);
// Empties the value of `key`; false when the file cannot be written (said with the file and why).
bool clearFieldBox(const std::string& formPath, const std::string& key);

// What makes the form's box file unusable, one message a problem naming the file and the line:
// an empty file, a line that is no section and no "key=value", a title field's box that is not
// four finite numbers within 1e8, no [FORM] section. None for an empty form path or a missing file.
std::vector<std::string> formBoxFileProblems(const std::string& formPath);

// The picked box of field `code` (1 to 11) stored for the window's form at its scale, and its
// check set; any other code only shows the window's values.
void StoreFieldBox(CBorderixDlg& window, int code, const host::geom::Point3d& first,
                   const host::geom::Point3d& second);

}  // namespace qv::forms
