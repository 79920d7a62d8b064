// The hidden line command's pieces: its dialog and the six drawing methods.
#pragma once

#include <string>

#include "host/geom/point.h"

namespace qv::detail {

// The dialog's end value (0 when cancelled, when hline.dcl is missing or when the dialog
// cannot be made).
int ShowHiddenLineDialog();

// How a method ended: Enter at its first prompt asks for the dialog again.
enum class MethodEnd { kDone, kAgain };

MethodEnd drawHiddenSegments();
MethodEnd drawHiddenDistanceRectangles();
MethodEnd drawHiddenCornerRectangles();
MethodEnd drawHiddenDoubleLine();
MethodEnd drawHiddenDoubleSegments();
MethodEnd drawHiddenDashes();

// The current layer is the hidden-line layer while the object lives.
class HiddenLayer {
 public:
  HiddenLayer();
  ~HiddenLayer();
  HiddenLayer(const HiddenLayer&) = delete;
  HiddenLayer& operator=(const HiddenLayer&) = delete;

 private:
  std::string previous_;
};

// The last entity gets the linetype "HID" and the dialog's linetype scale.
void markLastHidden();
// "HID" loaded from the install's linetype file when the drawing lacks it.
void loadHiddenLinetype();
// "line" from a to b (world points), marked.
void hiddenLine(const host::geom::Point3d& a, const host::geom::Point3d& b);

}  // namespace qv::detail
