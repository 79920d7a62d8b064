// The dimension module loaded in a headless host of a throw-away install without a settings
// file: scripts run, the settings file's lines and the drawing's layers read back.
#pragma once

#include <string>

#include "testing/drawing_test.h"

namespace dimtest {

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
};

}  // namespace dimtest
