// The detail fixture with module Qv90Hatch loaded: a closed room of lines, the hatches and
// lines drawn, the auto-scale mark and the pictures a dialog's image tiles show.
#pragma once

#include <string>
#include <vector>

#include "detail/draw3/tests/draw3_fixture.h"
#include "host/ui/dcl_dialog.h"

namespace hatchtest {

using draw2test::HatchLoop;
using draw2test::SamePoints;
using draw2test::Shape;
using host::geom::Point3d;

class HatchTest : public draw3test::Draw3Test {
 protected:
  void SetUp() override;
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
