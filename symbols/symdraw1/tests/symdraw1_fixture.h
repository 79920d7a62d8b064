// Module Qv90SymDraw1 loaded beside the symbol module: the dialogs of its two commands
// answered by script, and the text looks the tests read back.
#pragma once

#include <string>
#include <vector>

#include "symbols/tests/symbol_drawing.h"
#include "testing/drawing_test.h"

namespace symdraw1test {

using host::geom::Point3d;

class SymDraw1Test : public qvtest::DrawingTest, public symtest::SymbolDrawing {
 public:
  SymDraw1Test() : SymbolDrawing(this) {}
  using SymbolDrawing::lines;

 protected:
  void SetUp() override;

  // The mark dialog ended by the picture of `kind`; the tool dialog with `tool` chosen and OK.
  static std::string markDialog(int kind) {
    return "#dialog smd\n#click " + std::to_string(kind) + "\n";
  }
  static std::string toolDialog(int tool) {
    return "#dialog dtool\n#click " + std::to_string(tool) + "\n#click accept\n";
  }
};

// Width factor and rotation (degrees) of a text entity of that content.
struct TextLook {
  double widthFactor = 1, rotation = 0;
};
TextLook LookOf(qvtest::HeadlessHost& host, const std::string& content);

}  // namespace symdraw1test
