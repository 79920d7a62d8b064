// The lighting module loaded in a headless host with a throw-away install that holds the
// dialog library Qlm where the module looks for it, and the symbol inserts read back.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace lumarktest {

struct Insert {
  std::string block, layer;
  int color = 0;
  host::geom::Point3d at;
  double rotationDegrees = 0;
  double xScale = 1, yScale = 1;
};

class LumarkTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  // The block references of model space, in drawing order.
  std::vector<Insert> inserts();
  // The symbol folder of the install and a file in it.
  std::string lightFolder() const;
  std::string light(const std::string& file) const;

 public:
  // The script that picks item `index` of the manager's grid (sorted: BR CL DL EM EXIT FL FL2
  // PD SL) with further directives, then inserts.
  static std::string manager(int index, const std::string& directives = "");

 protected:
  std::string ini() { return install.readFile("Info/LUMARK.INI"); }
};

inline constexpr int kDL = 2, kFL = 5;

}  // namespace lumarktest
