// Doors placed by one point into walls of two to seven faces: the faces cut over the door and
// its gaps, the face pairs closed on their layers by the end-cap table, finishes removed, the
// distance from the wall end, the hinge point and start distance of the second method.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "host/geom/tolerance.h"
#include "openings/door/door_routines.h"
#include "openings/tests/door_fixture.h"

namespace openingtest {

using namespace qv::openings;
namespace {

using host::geom::Point3d;

// Faces along X from -2000 to 4000; a pick at x 500 opens toward +X (the farther end).
class DoorWallCut : public DoorTest {
 protected:
  void faces(std::initializer_list<std::pair<const char*, double>> list) {
    for (const auto& [layer, y] : list)
      wall(layer, -2000, y, 4000, y);
  }
  // A face cut over [a, b] along X.
  std::vector<Seg> cut(const char* layer, double y, double a, double b) {
    return {seg(layer, -2000, y, a, y), seg(layer, b, y, 4000, y)};
  }
  std::vector<Seg> closing(const char* layer, double x, double y1, double y2) {
    return {seg(layer, x, y1, x, y2)};
  }
  static std::vector<Seg> join(std::initializer_list<std::vector<Seg>> parts) {
    std::vector<Seg> all;
    for (const auto& p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  std::string setup(const std::string& directives) {
    return "#click 1074\n#dialog 166\n" + directives + "#close 1\n";
  }
};

TEST_F(DoorWallCut, ANearFinishIsRemovedAndTheWallFacesClosed) {
  faces({{"FINISH", -20}, {"WAL", 0}, {"WAL", 200}});
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, -20) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), join({cut("FINISH", -20, 500, 1400), cut("WAL", 0, 500, 1400),
                                       cut("WAL", 200, 500, 1400), closing("WAL", 500, 0, 200),
                                       closing("WAL", 1400, 0, 200)})));
  auto doors = plines();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(500, -20), pt(500, -920), pt(1400, -20)}));
}

TEST_F(DoorWallCut, CavityWallEndCaps) {
  struct Case {
    int cap;
    double i1, i2, j1, j2;  // cuts of the inner faces (y 50 and 150)
    double c1, c2;          // the closing lines' x
  } cases[] = {
      {1, 400, 1500, 400, 1500, 400, 1500},
      {2, 500, 1400, 400, 1500, 400, 1500},
      {3, 400, 1500, 500, 1400, 400, 1500},
      {4, 500, 1400, 500, 1400, 500, 1400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    host.session().newDocument();
    faces({{"WAL", 0}, {"WALL-SPACE", 50}, {"WALL-SPACE", 150}, {"WAL", 200}});
    run(DoorDialog(0, true, setup("#click " + std::to_string(1100 + c.cap) + "\n")) +
        "doorPlanDraw\n" + at(500, 0) + "\n\n");
    EXPECT_TRUE(SameLines(
        lines(),
        join({cut("WAL", 0, 500, 1400), cut("WAL", 200, 500, 1400), closing("WAL", 500, 0, 200),
              closing("WAL", 1400, 0, 200), cut("WALL-SPACE", 50, c.i1, c.i2),
              cut("WALL-SPACE", 150, c.j1, c.j2), closing("WALL-SPACE", c.c1, 50, 150),
              closing("WALL-SPACE", c.c2, 50, 150)})));
  }
}

TEST_F(DoorWallCut, FiveAndSixFacesAndSevenLeftWhole) {
  faces({{"FINISH", -20}, {"WAL", 0}, {"WALL-SPACE", 50}, {"WALL-SPACE", 150}, {"WAL", 200}});
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, -20) + "\n\n");
  auto cavity = [&](double i1, double i2) {
    return join({cut("WAL", 0, 500, 1400), cut("WAL", 200, 500, 1400), closing("WAL", 500, 0, 200),
                 closing("WAL", 1400, 0, 200), cut("WALL-SPACE", 50, i1, i2),
                 cut("WALL-SPACE", 150, i1, i2), closing("WALL-SPACE", i1, 50, 150),
                 closing("WALL-SPACE", i2, 50, 150)});
  };
  EXPECT_TRUE(SameLines(lines(), join({cavity(400, 1500), cut("FINISH", -20, 500, 1400)})));

  host.session().newDocument();
  faces({{"WAL", 0}, {"WALL-SPACE", 50}, {"WALL-SPACE", 150}, {"WAL", 200}, {"FINISH", 220}});
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), join({cavity(400, 1500), cut("FINISH", 220, 500, 1400)})));

  host.session().newDocument();
  faces({{"FINISH", -20},
         {"WAL", 0},
         {"WALL-SPACE", 50},
         {"WALL-SPACE", 150},
         {"WAL", 200},
         {"FINISH", 220}});
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, -20) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), join({cavity(400, 1500), cut("FINISH", -20, 500, 1400),
                                       cut("FINISH", 220, 500, 1400)})));

  host.session().newDocument();
  faces({{"FINISH", -20},
         {"WAL", 0},
         {"WALL-SPACE", 50},
         {"WALL-SPACE", 100},
         {"WALL-SPACE", 150},
         {"WAL", 200},
         {"FINISH", 220}});
  const auto whole = lines();
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, -20) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), whole));
  EXPECT_EQ(plines().size(), 1u);
}

TEST_F(DoorWallCut, AGapWidensTheCutAndMovesTheLeaf) {
  faces({{"WAL", 0}, {"WAL", 200}});
  run(DoorDialog(0, true, setup("#set 1001 10\n")) + "doorPlanDraw\n" + at(500, 0) + "\n\n");
  EXPECT_TRUE(
      SameLines(lines(), join({cut("WAL", 0, 500, 1420), cut("WAL", 200, 500, 1420),
                               closing("WAL", 500, 0, 200), closing("WAL", 1420, 0, 200)})));
  auto doors = plines();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(510, 0), pt(510, -900), pt(1410, 0)}));
}

TEST_F(DoorWallCut, DistanceFromTheWallEnd) {
  wall("WAL", 0, 0, 3000, 0);
  wall("WAL", 0, 200, 3000, 200);
  run(DoorDialog(0, true, "#click 1000\n#set 1086 100\n") + "doorPlanDraw\n" + at(300, 0) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), {seg("WAL", 0, 0, 100, 0), seg("WAL", 1000, 0, 3000, 0),
                                  seg("WAL", 0, 200, 100, 200), seg("WAL", 1000, 200, 3000, 200),
                                  seg("WAL", 100, 0, 100, 200), seg("WAL", 1000, 0, 1000, 200)}));
}

// A door flush with either end of the wall opens the faces to that end and leaves no line of no
// length behind, on a wall at any angle and at site coordinates.
TEST_F(DoorWallCut, ADoorFlushWithAWallEndLeavesNoEmptyLines) {
  struct Case {
    double turn, offset, pick, cut1, cut2;  // the faces keep 0..cut1 and cut2..3000
  } cases[] = {
      {0, 0, 300, 0, 900},        {0, 0, 2700, 2100, 3000},     {30, 0, 300, 0, 900},
      {135, 0, 2700, 2100, 3000}, {0, 1e6, 300, 0, 900},        {0, 1e8, 2700, 2100, 3000},
      {30, 1e8, 300, 0, 900},     {210, 5e7, 2700, 2100, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.turn << " degrees at " << c.offset << ", pick " << c.pick);
    turn = c.turn;
    offset = c.offset;
    freshDrawing();
    wall("WAL", 0, 0, 3000, 0);
    wall("WAL", 0, 200, 3000, 200);
    run(DoorDialog(0, true, "#set 1000 1\n#set 1086 0\n") + "doorPlanDraw\n" + at(c.pick, 0) +
        "\n\n");
    auto line = [&](double x1, double y1, double x2, double y2) {
      return Seg{"WAL", pt(x1, y1), pt(x2, y2)};
    };
    std::vector<Seg> expected{line(c.cut1, 0, c.cut1, 200), line(c.cut2, 0, c.cut2, 200)};
    for (double y : {0.0, 200.0})
      expected.push_back(c.cut1 == 0 ? line(c.cut2, y, 3000, y) : line(0, y, c.cut1, y));
    const double tol = 1e-6 * std::max(1.0, c.offset / 1e6);
    EXPECT_TRUE(SameLines(lines(), expected, tol));
    EXPECT_EQ(plines().size(), 1u);
  }
}

TEST_F(DoorWallCut, HingePointDirectionAndStartDistanceKeptForTheNextDoor) {
  faces({{"WAL", 0}, {"WAL", 200}});
  std::string out = run(DoorDialog(1, true) + "doorPlanDraw\n" + at(-1500, 0) + "\n" + at(0, 0) +
                        "\n50\n" + at(2000, 0) + "\n" + at(3000, 0) + "\n\n\n");
  EXPECT_NE(out.find("\nDOOR가 열리는 방향: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nDOOR 그리기 시작 거리 <0>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nDOOR 그리기 시작 거리 <50>: "), std::string::npos) << out;
  auto doors = plines();
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_TRUE(SamePoints(doors[0].points, {pt(-1450, 0), pt(-1450, -900), pt(-550, 0)}));
  EXPECT_TRUE(SamePoints(doors[1].points, {pt(2050, 0), pt(2050, -900), pt(2950, 0)}));
}

TEST_F(DoorWallCut, BadPicksAreReportedAndNothingIsDrawn) {
  faces({{"WAL", 0}});
  wall("DOOR", -2000, 5000, 4000, 5000);
  const auto before = lines();
  std::string out =
      run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 3000) + "\n" + at(500, 0) + "\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 벽체선이 존재하지 않습니다."), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 벽체를 정확하게 선택하세요.\n<*ERROR*> 벽체는 적어도 두개 이상의 "
                     "선이 필요합니다."),
            std::string::npos)
      << out;
  EXPECT_TRUE(SameLines(lines(), before));
  EXPECT_TRUE(plines().empty());
}

// A point typed with six decimals on a face turned 30 degrees near the origin lies on it only
// to rounding; the door is still cut in.
TEST_F(DoorWallCut, APointTypedOnATurnedFaceFindsTheWall) {
  turn = 30;
  wall("WAL", 0, 0, 3000, 0);
  wall("WAL", 0, 200, 3000, 200);
  const host::geom::Point3d p = pt(1000, 0);
  char typed[64];
  std::snprintf(typed, sizeof typed, "%.6f,%.6f", p.x, p.y);
  std::string out = run(DoorDialog(0, true) + "doorPlanDraw\n" + typed + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_EQ(plines().size(), 1u);
  EXPECT_EQ(lines().size(), 6u);
}

TEST_F(DoorWallCut, AMissingLayerTableFindsNoWall) {
  faces({{"WAL", 0}, {"WAL", 200}});
  std::filesystem::remove(install.info() / "Default.lah");
  const auto before = lines();
  std::string out = run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> default.lah 파일을 열지 못했습니다"), std::string::npos) << out;
  EXPECT_NE(out.find("벽체는 적어도 두개 이상의 선이 필요합니다."), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), before));
}

TEST_F(DoorWallCut, SiteCoordinates) {
  offset = 3e7;
  faces({{"WAL", 0}, {"WAL", 200}});
  run(DoorDialog(0, true) + "doorPlanDraw\n" + at(500, 0) + "\n\n");
  EXPECT_TRUE(
      SameLines(lines(), join({cut("WAL", 0, 500, 1400), cut("WAL", 200, 500, 1400),
                               closing("WAL", 500, 0, 200), closing("WAL", 1400, 0, 200)})));
  ASSERT_EQ(plines().size(), 1u);
  EXPECT_TRUE(SamePoints(plines()[0].points, {pt(500, 0), pt(500, -900), pt(1400, 0)}));
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

// The cut widens the host's point and vector tolerance while it runs and puts it back.
TEST(DoorTolerance, SetGeometryToleranceKeepsAndRestoresTheHostTolerance) {
  const host::geom::Tolerance was = host::geom::globalTolerance();
  SetGeometryTolerance(0.0001);
  EXPECT_EQ(host::geom::globalTolerance().equalPoint, 0.0001);
  EXPECT_EQ(host::geom::globalTolerance().equalVector, 0.0001);
  EXPECT_TRUE(host::geom::isEqual(host::geom::Point3d(0, 0, 0), host::geom::Point3d(5e-5, 0, 0)));
  SetGeometryTolerance(0.001);  // a second setting keeps the first kept value
  SetGeometryTolerance(-1);
  EXPECT_EQ(host::geom::globalTolerance().equalPoint, was.equalPoint);
  EXPECT_EQ(host::geom::globalTolerance().equalVector, was.equalVector);
  SetGeometryTolerance(0);  // nothing kept: nothing changes
  EXPECT_EQ(host::geom::globalTolerance().equalPoint, was.equalPoint);
}

}  // namespace
}  // namespace openingtest
