// The modify tools modules in a headless host: fixture lines, arcs and blocks at a site offset,
// scripted commands, and the drawing read back as plain values.
#pragma once

#include <string>
#include <vector>

#include "testing/drawing_test.h"
#include "walls/tests/wall_fixture.h"

namespace modifytest {

using walltest::Seg;

// A live model-space entity: its kind, layer and the points a test compares (a circle's or
// insert's position).
struct Item {
  std::string kind, layer;
  host::geom::Point3d position;
  double radius = 0;
  host::db::ObjectId id;
};

class ModifyToolsTest : public qvtest::DrawingTest, public walltest::WallDrawing {
 public:
  ModifyToolsTest() : WallDrawing(this) {}

 protected:
  // The wall module loaded.
  void SetUp() override;
  // Loads `module` besides the wall module.
  void loadModule(const char* module);
  // A fresh drawing with the module loaded again (its settings back at their defaults).
  void reloadModule();

  host::db::ObjectId line(const std::string& layer, double x1, double y1, double x2, double y2) {
    return wall(layer, x1, y1, x2, y2);
  }
  host::db::ObjectId arcOn(const std::string& layer, double cx, double cy, double r,
                           double startDeg, double endDeg);
  host::db::ObjectId circleOn(const std::string& layer, double cx, double cy, double r);
  // An insert of a one-line block "MARK" at (x, y).
  host::db::ObjectId blockAt(const std::string& layer, double x, double y);
  std::vector<Item> items(const std::string& kind = "");
  // Queues script directives ("#dialog ...") for the next dialogs.
  void queueDialog(const std::string& directives);
  // Runs typed answers where kEsc stands for Escape; the transcript.
  std::string runKeys(const std::vector<std::string>& answers);
  static constexpr const char* kEsc = "<esc>";
  void setSys(const char* name, const host::db::TypedValue& value);

  std::string module_;
};

using qvtest::Occurrences;

}  // namespace modifytest
