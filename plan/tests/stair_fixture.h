// The stair command on the headless host: dialog 143 answered by directives, three picks, and
// the drawing read back by kind (lines, polylines with their bulges and marks, circles, texts).
#pragma once

#include <string>
#include <vector>

#include "plan/tests/plan_drawing.h"
#include "testing/drawing_test.h"

namespace plantest {

struct StairPline {
  std::string layer;
  std::vector<host::geom::Point3d> points;
  std::vector<double> bulges;
  bool closed = false;
  bool nonSlip = false;  // carries the "ASC_NSLIP" mark
};

struct StairText {
  std::string layer, text;
  host::geom::Point3d at;  // the alignment point
  double height = 0;
  bool middle = false;
};

class StairTest : public qvtest::DrawingTest, public PlanDrawing {
 public:
  StairTest() : PlanDrawing(this) {}

 protected:
  void SetUp() override;

  // Runs "QvStairPlanDraw" with the actions of dialog 143, closed with OK, and the answers
  // after it; the dialog script must be used up without a fault.
  std::string stair(const std::string& dialogActions, const std::string& answers);
  // Dialog 142 reached from dialog 143: the view radio (0 for none) and the type button.
  static std::string typeActions(int viewRadio, int type);

  std::vector<StairPline> stairPlines();
  std::vector<StairText> texts();
  // Entities carrying the non-slip mark, of any kind.
  int nonSlipMarked();

  std::string stairLayer, symbolLayer, textLayer, workLayer;
};

}  // namespace plantest
