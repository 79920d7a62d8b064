// The dimension module loaded in a headless host of a throw-away install without a settings
// file: scripts run, the settings file's lines and the drawing's layers read back.
#pragma once

#include <string>
#include <vector>

#include "host/db/dimension.h"
#include "testing/drawing_test.h"

namespace dimtest {

using host::geom::Point3d;

// A dimension as the tests read it: its kind, extension-line points, the line's definition
// point, rotation in degrees (rotated ones), layer and measurement.
struct Drawn {
  host::db::Dimension::Type type;
  Point3d first, second, line;
  double rotationDegrees;
  std::string layer;
  double measurement;
  host::db::ObjectId id;
};

// The dimension from a to b whose line passes through `on` (any point of the line), the line
// running at `rotation` degrees (a rotated one's own rotation, else the direction a-b).
::testing::AssertionResult has(const std::vector<Drawn>& drawn, Point3d a, Point3d b, Point3d on,
                               double rotation);

// A dimension command that stops at its first prompt, if it has one.
inline constexpr const char* kDimensionCommand = "QvDimPointDrawH\n#break\n";

class DimensionTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file "QVCFG.INI" in the install's Info folder ("" when missing).
  std::string settingsFile() const;
  void writeSettings(const std::string& text);
  // The lines of one section, "KEY=VALUE" each, in file order.
  std::vector<std::string> section(const std::string& name) const;
  // The colour index of a layer of the drawing, -1 when missing.
  int layerColor(const std::string& layer);
  std::string layerLinetype(const std::string& layer);
  void makeLayer(const std::string& layer, int color);
  // The live dimensions of model space in the order they were made.
  std::vector<Drawn> dimensions();
};

}  // namespace dimtest
