// The form box file (".cdf" beside a form drawing): for each title field the box its title is
// written in, in the form's own units (the drawing's divided by the scale of the pick).
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"

class CBorderixDlg;

namespace qv::forms {

// The form's path with the extension ".cdf"; an existing file of that name in another case.
std::string FormBoxFileOf(const std::string& formPath);

// Prints FormBoxFileProblems on the command line.
void ReportFormBoxFile(const std::string& formPath);

// Stores the box of `key` picked at `scale` ("%lf,%lf,%lf,%lf" of both corners divided by it)
// with "Path"; false, nothing stored, for an empty form path or a scale not above 0.
bool WriteFieldBox(const std::string& formPath, double scale, const std::string& key,
                   const host::geom::Point3d& first, const host::geom::Point3d& second);
// The box of `key` at `scale`: false for an empty form path, a missing or empty value, fewer
// than four numbers or one that is not finite.
bool ReadFieldBox(const std::string& formPath, double scale, const std::string& key,
                  host::geom::Point3d& first, host::geom::Point3d& second);

// What makes the form's box file unusable, one message a problem naming the file and the line:
// an empty file, a line that is no section and no "key=value", a title field's box that is not
// four finite numbers, no [FORM] section. None for an empty form path or a missing file.
std::vector<std::string> FormBoxFileProblems(const std::string& formPath);

}  // namespace qv::forms

// The picked box of field `code` (1 to 11) stored for the window's form at its scale, and its
// check set; any other code only shows the window's values.
void StoreFieldBox(CBorderixDlg& window, int code, const host::geom::Point3d& first,
                   const host::geom::Point3d& second);
