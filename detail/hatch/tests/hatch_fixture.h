// Modules Qv90Draw2 and Qv90Hatch loaded in a headless host, dialogs played with code: a closed
// room of lines, the hatches and lines drawn, the auto-scale mark and the pictures a dialog's
// image tiles show.
#pragma once

#include <string>
#include <vector>

#include "detail/draw3/tests/dialog_playing.h"
#include "detail/tests/detail_drawing.h"
#include "host/ui/dcl_dialog.h"
#include "testing/drawing_test.h"

namespace hatchtest {

using draw2test::HatchLoop;
using draw2test::SamePoints;
using draw2test::Shape;
using host::geom::Point3d;

class HatchTest : public qvtest::DrawingTest,
                  public draw2test::DetailDrawing,
                  public draw3test::DialogPlaying {
 public:
  HatchTest() : DetailDrawing(this), DialogPlaying(this) {}

 protected:
  void SetUp() override;
  void TearDown() override { endPlaying(); }
  void reloadHatch();

  // The lines of a room from (0,0) to (3000,2000) on layer "WALL".
  void room();
  // True when the entity carries the "ASC_HATCH" auto-scale mark.
  bool marked(host::db::ObjectId id);
  void setVersion(const std::string& text);
  // The drawing scale the commands save (LTSCALE).
  void setScale(double scale) { setReal("LTSCALE", scale); }
};

// The slide last drawn into an image tile ("" when none), and whether it was found.
std::string SlideIn(const host::ui::DclDialog& d, const std::string& key, bool* found = nullptr);

}  // namespace hatchtest
