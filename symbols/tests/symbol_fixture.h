// The symbol module loaded in a headless host of a throw-away install: scripts with their
// dialog directives, LTSCALE set, and the drawing's entities read back by kind.
#pragma once

#include "symbols/tests/symbol_drawing.h"
#include "testing/drawing_test.h"

namespace symtest {

class SymbolTest : public qvtest::DrawingTest, public SymbolDrawing {
 public:
  SymbolTest() : SymbolDrawing(this) {}
  using SymbolDrawing::lines;

 protected:
  void SetUp() override;
};

}  // namespace symtest
