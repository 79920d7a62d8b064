// Text styles made from a font file (or a TrueType face) and found by name, in the working
// drawing.
#pragma once

#include <string>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::db {
class TextStyleTableRecord;
}
namespace host::ui {
class ComboBox;
}

namespace qv {

// The generation flags of a new style: 4 (upside down) for flag A, 2 (backward) for flag B.
int textGenerationFlags(int flagA, int flagB);

// Sets a TrueType face on a style open for write, as drawings record one: the file Windows keeps
// the face in as the style's font (where other programs look), the face with its Regular style's
// character set and pitch in the style's "ACAD" extended data (what dialogs show).
void setTrueTypeFace(host::db::TextStyleTableRecord& style, const std::string& face);

}  // namespace qv

// The style named after the big-font file (else the font) without folder and extension; made
// current, and made first when missing. A font without ".shx" is a TrueType face name, set as
// setTrueTypeFace sets it.
host::ErrorStatus CreateFontTextStyle(const std::string& font, const std::string& bigFont,
                                      double height, double widthFactor, double obliqueDegrees,
                                      int flagA, int flagB, int vertical);
// The style `name` with the font and big-font files, made current, and made first when missing
// (height 0, width factor 1, no obliquing, no flags).
host::ErrorStatus CreateTextStyle(const std::string& name, const std::string& font,
                                  const std::string& bigFont);
// The style's id, the name compared without case; null when there is none.
host::db::ObjectId FindTextStyleId(const std::string& name);
// The fixed height of a style (the current one, TEXTSTYLE, for an empty name); 0 when it has
// none or the drawing lacks it. The host's "text" asks no height for a style with one, so a
// module sends the height only when this is 0.
double TextStyleFixedHeight(const std::string& name = {});
// The drawing's text style names, sorted without regard to case, added to the combo.
void AddTextStyleNames(host::ui::ComboBox& combo);
// The box of `text` at `height` and `widthFactor` in the current text style, in the text's own
// frame: the style's fixed height and width factor are set for the measure and put back. 1 when
// measured, else 0 (no drawing or style, a height below 0 or a width factor not above 0).
int SetTextStyleSize(const std::string& text, double height, double widthFactor,
                     host::geom::Point3d& lowerLeft, host::geom::Point3d& upperRight);
