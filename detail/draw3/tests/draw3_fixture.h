// Module Qv90Draw3 loaded in a headless host, dialogs played with code (to look at their
// tiles), the drawing's texts and the install's files in code page 949.
#pragma once

#include <string>
#include <vector>

#include "detail/draw3/tests/dialog_playing.h"
#include "detail/tests/detail_drawing.h"
#include "testing/drawing_test.h"

namespace draw3test {

using draw2test::SamePoints;
using draw2test::Shape;
using host::geom::Point3d;

struct TextShape {
  std::string text, layer, style;
  Point3d position, alignment;
  double height = 0, rotation = 0;  // rotation in degrees
  int horizontal = 0, vertical = 0;
  int color = 256;
};

class Draw3Test : public qvtest::DrawingTest,
                  public draw2test::DetailDrawing,
                  public DialogPlaying {
 public:
  Draw3Test() : DetailDrawing(this), DialogPlaying(this) {}

 protected:
  void SetUp() override;
  void TearDown() override;
  void reloadDraw3();

  std::vector<TextShape> texts();
  // A cp949 file of the install from UTF-8 text, and one read back as UTF-8.
  void writeInfo(const std::string& name, const std::string& utf8);
  std::string readInfo(const std::string& name);
  // The style made with the romans and whgtxt fonts (fixed height when given).
  void makeStyle(const std::string& name, double height = 0);
};

}  // namespace draw3test
