// Module Qv90SymDraw1 loaded beside the symbol fixture's module: the dialogs of its two
// commands answered by script, and what the tests read back of texts and entity order.
#pragma once

#include <string>
#include <vector>

#include "symbols/tests/symbol_fixture.h"

namespace symdraw1test {

using host::geom::Point3d;

class SymDraw1Test : public symtest::SymbolTest {
 protected:
  void SetUp() override;

  // The mark dialog ended by the picture of `kind`; the tool dialog with `tool` chosen and OK.
  static std::string markDialog(int kind) {
    return "#dialog smd\n#click " + std::to_string(kind) + "\n";
  }
  static std::string toolDialog(int tool) {
    return "#dialog dtool\n#click " + std::to_string(tool) + "\n#click accept\n";
  }
  // A LINE or CIRCLE of the user's on a layer of its own.
  host::db::ObjectId userLine(const Point3d& a, const Point3d& b,
                              const std::string& layer = "USER");
  host::db::ObjectId userCircle(const Point3d& c, double r);
  // Live model-space entities in drawing order, by DXF kind.
  std::vector<std::string> kindsInOrder();
  std::string sysString(const char* name);
};

// Width factor and rotation (degrees) of a text entity of that content.
struct TextLook {
  double widthFactor = 1, rotation = 0;
};
TextLook LookOf(qvtest::HeadlessHost& host, const std::string& content);

}  // namespace symdraw1test
