// The site area table command on the headless host: dialog 138 answered by directives, the
// boundary picked or selected, the table placed and dragged, and the drawing read back.
#pragma once

#include <string>
#include <vector>

#include "plan/site_settings.h"
#include "plan/tests/plan_drawing.h"
#include "testing/drawing_test.h"

namespace plantest {

class SiteTest : public qvtest::DrawingTest, public PlanDrawing {
 public:
  SiteTest() : PlanDrawing(this) {}

  // A closed (or open) lightweight polyline, and an old-style polyline, through the points.
  void sitePline(const std::vector<host::geom::Point3d>& points, bool closed = true);
  void siteOldPline(const std::vector<host::geom::Point3d>& points, bool closed);
  // Lines head to tail around the points.
  void siteLoop(const std::vector<host::geom::Point3d>& points);

 protected:
  void SetUp() override;

  // "QvSiteDraw" with the actions of dialog 138, closed by a click on OK, then the answers.
  std::string site(const std::string& dialogActions, const std::string& answers);

  // What the command drew of one kind on one layer.
  std::vector<Drawn> drawnOn(const std::string& kind, const std::string& layer);
  // Texts' strings in drawing order.
  std::vector<std::string> siteTexts();
  // A line on the area layer between the two points, either way round.
  bool hasAreaLine(const host::geom::Point3d& a, const host::geom::Point3d& b, double tol = 0.01);
  int countText(const std::string& text);

  std::string areaLayer, siteTextLayer;
};

}  // namespace plantest
