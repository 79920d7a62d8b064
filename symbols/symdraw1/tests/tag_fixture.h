// The tag symbol command with both symbol modules loaded: LTSCALE 100 (s 100, k 1), the dialog's
// page and picture answered by script, and the entities read back with their layers.
#pragma once

#include <string>

#include "symbols/symdraw1/tests/symdraw1_fixture.h"
#include "symbols/tests/symbol_drawing.h"
#include "testing/drawing_test.h"

namespace tagtest {

using host::geom::Point3d;
using symtest::Near;
using symtest::TextNamed;

class TagTest : public qvtest::DrawingTest, public symtest::SymbolDrawing {
 public:
  TagTest() : SymbolDrawing(this) {}
  using SymbolDrawing::lines;

 protected:
  void SetUp() override {
    ASSERT_EQ(host.load("Qv90SymDraw2"), "");
    ASSERT_EQ(host.load("Qv90SymDraw1"), "");
    setLtscale(100);
  }
  // The dialog turned to the kind's page and its picture pressed.
  static std::string pick(int kind) {
    const bool first = kind <= 12;
    return std::string("#dialog tsd\n#click ") + (first ? "radio_key1" : "radio_key2") +
           "\n#click " + std::to_string(first ? kind - 1 : kind - 13) + "\n";
  }
  // The start of the text's baseline (group 10) and its rotation in degrees.
  Point3d startOf(const std::string& content);
  double rotationOf(const std::string& content) {
    return symdraw1test::LookOf(host, content).rotation;
  }
  // A text style of the drawing (romans font).
  void makeStyle(const std::string& name, double height = 0);
  // The command with the kind picked and the answers that follow.
  std::string draw(int kind, const std::string& answers) {
    return run(pick(kind) + "TagSymbolDraw\n" + answers);
  }
};

}  // namespace tagtest
