// A headless host with the layer manager module loaded and the fixture drawing of layers A, B
// and C, each holding a line, besides "0"; the layers' states read back.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "testing/drawing_test.h"

namespace layerstest {

class LayersTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  // Lines (0,0)-(1000,0) on A, (0,500)-(1000,500) on B and (0,1000)-(1000,1000) on C.
  void fixture();
  // A point on the line of A, B or C, as typed.
  std::string on(char layer) const;
  bool isOff(const std::string& layer);
  bool isFrozen(const std::string& layer);
  bool isLocked(const std::string& layer);
  void setState(const std::string& layer, bool off, bool frozen, bool locked);
  // The script's run; its failure and the presenter's are test failures.
  std::string play(const std::string& script);
  // How many message boxes said `text`.
  int boxes(const std::string& text);
};

}  // namespace layerstest
