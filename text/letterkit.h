// The text tools Letterkit: case rules for TEXT strings and MTEXT contents, the selected texts
// and the loop over them that the commands share, and the boxes drawn around texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/command_frame.h"

namespace host::db {
class Text;
class MText;
}  // namespace host::db

namespace qv::letterkit {

using host::db::ObjectId;
using host::geom::Point3d;

// The frame of every Letterkit command: its banner, one undo step.
inline CommandFrame commandFrame(const char* banner) {
  return {.banner = banner, .guard = false, .keepVars = false, .undoStep = true};
}

enum class CaseRule { kUpper, kLower, kFirst };

// A TEXT string under the rule; only ASCII letters change. Under kFirst a letter or a digit
// opens a word, a blank or '%' closes it, and the letter after a second '%' (the code letter of
// %%c, %%d, %%p) keeps its case.
std::string changeTextCase(std::string_view text, CaseRule rule);
// MTEXT contents under the rule, every format code kept as written: codes with an argument up
// to their ';', \U+ and \M+ characters, escaped characters and switches. A paragraph (\P, \p)
// closes a word as a blank does.
std::string changeMTextCase(std::string_view contents, CaseRule rule);

// The TEXTs and MTEXTs the drafter selects; freed when it goes out of scope. Empty when the
// selection was cancelled or found nothing.
class TextSelection {
 public:
  TextSelection();
  ~TextSelection();
  TextSelection(const TextSelection&) = delete;
  TextSelection& operator=(const TextSelection&) = delete;
  std::int64_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::int64_t count_ = 0;
};

// Each selected text in order, open for write (or read): a TEXT to `onText`, an MTEXT to
// `onMText`. A text whose id or object cannot be had stops the loop with its message; false
// then. A callback answering false stops the loop quietly.
bool forEachText(const TextSelection& texts, bool forWrite,
                 const std::function<bool(host::db::Text&)>& onText,
                 const std::function<bool(host::db::MText&)>& onMText);

// A box's margins across (along the text) and up.
struct Margins {
  double horizontal = 100, vertical = 100;
};
// The corners of a box, in the order drawn, in the text's own coordinate system.
using BoxCorners = std::array<Point3d, 4>;

// Around a TEXT from its insertion point, rotation and text box (upper-right corner w, h):
// lower-left, lower-right, upper-right, upper-left.
BoxCorners textFrame(const Point3d& insertion, double rotation, double width, double height,
                     const Margins& m);
// Around an MTEXT from its attachment (1 to 9), its first two bounding points, its rotation and
// its actual size: upper-left, upper-right, lower-right, lower-left.
BoxCorners mtextFrame(int attachment, const Point3d& topLeft, const Point3d& topRight,
                      double rotation, double width, double height, const Margins& m);

// Margins for a text of a height (a TEXT's box height, an MTEXT's actual height).
using MarginsOf = std::function<Margins(double height)>;
// The box around a TEXT or MTEXT in its entity coordinates (those of its normal); false when it
// has no box (no text, a style the drawing lacks).
bool boxAround(const host::db::Text& text, const MarginsOf& margins, BoxCorners& corners);
bool boxAround(const host::db::MText& mtext, const MarginsOf& margins, BoxCorners& corners);
// A closed LWPOLYLINE through the corners in the plane of `normal`, on the current layer in the
// current colour; its id, null when it could not be added.
ObjectId drawBox(const BoxCorners& corners, const host::geom::Vector3d& normal);

// The margins Box_Text_Draw and Text_Box_Draw share until the module is unloaded.
Margins& boxMargins();

}  // namespace qv::letterkit

extern "C" {
void CharChange();
void NumAlphaDraw();
void Text_Size_Modify();
void Text_All_Same();
void TextScaleChange();
void Text_Change();
void Box_Text_Draw();
void Text_Box_Draw();
}
