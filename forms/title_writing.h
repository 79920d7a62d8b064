// The title texts of a drawing form: each field's text written in its box, centred, or fitted
// between the box's ends when it is too long, after the texts standing in the box are erased.
#pragma once

#include <string>

#include "forms/title_field.h"
#include "host/geom/point.h"

namespace qv::forms {

class CBorderixDlg;

// Where a title goes in its box, from the measured corner (tx, ty) of its text.
struct TitlePlacement {
  bool fitted = false;
  int horizontalMode = 1;  // centre (1) or fit (5)
  int verticalMode = 2;    // middle (2) or bottom (1)
  host::geom::Point3d position, alignment;
};
TitlePlacement placeTitle(const host::geom::Point3d& first, const host::geom::Point3d& second,
                          double tx, double ty);

// The title of a field: its text, or for the scale "1 / %g"; "" when it is not written (an
// empty text, a scale not above 0).
std::string titleText(const TitleField& field, const std::string& text, double scale);

// Writes the titles of every field that has a value and a box; with `checkBoxes`, a form
// without any box is refused with a message box. The drawing information is saved first.
void WriteAllTitles(CBorderixDlg& window, bool checkBoxes);
void WriteFieldTitle(CBorderixDlg& window, const TitleField& field);
// The text in the current style and layer, `height` form units high at `scale`, in the box
// of two world corners.
void WriteTitleText(const std::string& text, const host::geom::Point3d& first,
                    const host::geom::Point3d& second, double height, double widthFactor,
                    double scale);
// Erases every text whose position lies in the box (bounds included), in whatever order its
// corners come.
void EraseTextsInBox(const host::geom::Point3d& first, const host::geom::Point3d& second);

}  // namespace qv::forms
