// The old wall engine driven directly in a headless drawing: settings and layers as the tool
// sets them, a current wall type, segments laid out and joined, and the drawn lines read back.
#pragma once

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"

namespace legacytest {

using host::geom::Point3d;

// A record of line layers ("" none) and gaps 1 to 5, the path `offset` from the last line.
inline qv::legacy::WallTypeRecord wallType(std::vector<std::string> layers, std::vector<int> gaps,
                                           int offset) {
  qv::legacy::WallTypeRecord r;
  int total = 0;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    r.lineLayer[k + 1] = layers[k];
    r.lineOn[k + 1] = layers[k].empty() ? "0" : "1";
  }
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    r.gapThickness[k + 1] = std::to_string(gaps[k]);
    total += gaps[k];
  }
  r.pathOffset = std::to_string(offset);
  r.totalThickness = std::to_string(total);
  return r;
}
// The shipped wall types, as "wall.dfs" holds them.
inline qv::legacy::WallTypeRecord shipped(const char* name) {
  const std::map<std::string, std::string> rows = {
      {"EX200", "EX200,100,0,200,1,0,20, ,0,1,1,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,0, ,"},
      {"W150", "W150,75,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,"},
      {"CAV250",
       "CAV250,125,1,250,1,0,10, ,0,1,1,90,ansi31,10,1,1,50, ,0,1,1,90,ansi31,10,1,1,10, ,0,1,0,"}};
  return qv::legacy::parseWallTypeLine(rows.at(name));
}

inline qv::legacy::WallTypeRecord w150() {
  return wallType({"1", "1"}, {150}, 75);
}
inline qv::legacy::WallTypeRecord ex200() {
  return wallType({"0", "1", "1", "0"}, {20, 160, 20}, 100);
}

class WallEngineTest : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    qv::legacy::wallEngine() = qv::legacy::WallEngineState();
    qv::legacy::wfdSettings() = qv::legacy::WfdSettings();
    qv::legacy::InitWallLayers();
    use(w150());
  }
  void use(const qv::legacy::WallTypeRecord& r, int standardWall = qv::legacy::kUserWallType) {
    qv::legacy::wfdSettings().currentWallType = std::make_shared<qv::legacy::WallTypeRecord>(r);
    qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(standardWall);
  }
  // Points of the current standard wall's row at `at` across the direction a-b: positions 1 to
  // 4 to the right, 5 to 8 to the left.
  void rowPoints(const Point3d& a, const Point3d& b, const Point3d& at, int slot) {
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    const qv::legacy::WallTypeRow& row = e.WallTypeTable[qv::legacy::wfdSettings().standardWall];
    qv::legacy::PositionPoints& set = slot == 1   ? e.LineStartA
                                      : slot == 2 ? e.LineEndA
                                      : slot == 3 ? e.LineStartB
                                                  : e.LineEndB;
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    for (int k = 1; k <= 8; ++k) {
      if (row[k - 1] == -1) continue;
      const double side = k <= 4 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
      set[k] = Point3d(at.x + row[k - 1] * std::cos(angle + side),
                       at.y + row[k - 1] * std::sin(angle + side), 0);
    }
  }
  // Segment p1-p2 on side 1 and p2-p3 on side 2, laid out by the current wall type (or, with
  // `byRow`, by the standard wall's row) and joined by the current style.
  void corner(const Point3d& p1, const Point3d& p2, const Point3d& p3, bool byRow = false) {
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    qv::legacy::ClearSegmentPoints();
    qv::legacy::SetSegAngle(p1, p2);
    if (byRow) {
      rowPoints(p1, p2, p1, 1);
      rowPoints(p1, p2, p2, 2);
    } else {
      qv::legacy::ComputeWallLinePoints(p1, 1);
      qv::legacy::ComputeWallLinePoints(p2, 2);
    }
    qv::legacy::DrawSegmentLines(1);
    e.PrevSegLines = e.FirstSegLines;
    qv::legacy::SetSegAngle(p2, p3);
    if (byRow) {
      rowPoints(p2, p3, p2, 3);
      rowPoints(p2, p3, p3, 4);
    } else {
      qv::legacy::ComputeWallLinePoints(p2, 3);
      qv::legacy::ComputeWallLinePoints(p3, 4);
    }
    qv::legacy::DrawSegmentLines(2);
    qv::legacy::joinSegments(e.PrevSegLines, e.LastSegLines);
  }
  // Runs `body` with `answers` as the input; the prompts it asked.
  template <class F>
  std::deque<std::string> drive(const std::vector<std::string>& answers, F&& body) {
    host::editor::QueueInput input;
    for (const std::string& a : answers)
      input.push(a);
    host.session().pushInput(input);
    body();
    host.session().popInput();
    return input.prompts();
  }
  // Every end of the lines on `layer` shared by exactly two of them: the lines form rings.
  ::testing::AssertionResult closedRings(const std::string& layer) {
    std::vector<Point3d> ends;
    for (const qvtest::Seg& s : linesOn(layer)) {
      ends.push_back(s.a);
      ends.push_back(s.b);
    }
    if (ends.empty()) return ::testing::AssertionFailure() << "no lines on " << layer;
    for (const Point3d& p : ends) {
      int n = 0;
      for (const Point3d& q : ends)
        n += p.distanceTo(q) < 1e-6;
      if (n != 2) return ::testing::AssertionFailure() << p.x << "," << p.y << " ends " << n;
    }
    return ::testing::AssertionSuccess();
  }
  // The LINE of a position in a list, as the drawing holds it now.
  qvtest::Seg lineOf(const qv::legacy::SegLines& list, int position) {
    const qv::legacy::LineNode* n = qv::legacy::lastLineAt(list, position);
    if (!n) return {};
    const auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(n->ename));
    if (!line) return {};
    return {line->layer(), line->startPoint(), line->endPoint()};
  }
  void expectLine(const qvtest::Seg& s, const Point3d& a, const Point3d& b, const char* what) {
    EXPECT_LT(s.a.distanceTo(a), 1e-6) << what << " starts at " << s.a.x << "," << s.a.y;
    EXPECT_LT(s.b.distanceTo(b), 1e-6) << what << " ends at " << s.b.x << "," << s.b.y;
  }
};

}  // namespace legacytest
