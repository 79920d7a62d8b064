// The forms area's modules in a headless host with a throw-away install, message endpoints in
// a folder of the test's own, and drawings saved under names in a work folder.
#pragma once

#include <filesystem>
#include <string>

#include "forms/dwg_info_object.h"
#include "testing/drawing_test.h"

namespace formstest {

class FormsTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The work folder of the test's drawings.
  std::filesystem::path work() const { return install.root() / "work"; }
  // Saves the current drawing as <work>/<name>.dwg (written as the DXF beside it).
  std::string saveAs(const std::string& name);
  // Writes the drawing's object from these values.
  static DrawingInfoRecord sampleRecord();
  // The current drawing's object, read back.
  DrawingInfoRecord objectRecord(bool* found = nullptr);

 private:
  std::string savedRuntimeDir_;
  bool hadRuntimeDir_ = false;
};

// Copies a module file of the build into the install folder.
void installModule(const std::filesystem::path& folder, const std::string& module);

}  // namespace formstest
