// The column command's frame and placement by centre lines: one column for each distinct
// crossing of two selected lines, none for lines that do not meet.
#include "host/db/line.h"
#include "host/geom/path2d.h"
#include "host/geom/segment_crossings.h"
#include "plan/column_drawing.h"
#include "plan/tests/column_fixture.h"
#include "rxDatabase.h"

namespace plantest {
namespace {

struct CrossingCase {
  const char* name;
  std::vector<Seg> centreLines;
  int columns;
  std::string drawnFirst = "";  // commands drawing other objects among the lines
};

class CentreLinePlacement : public ColumnTest,
                            public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CentreLinePlacement, OneColumnAtEachCrossing) {
  for (const Seg& s : GetParam().centreLines)
    line(s.layer, s.a.x, s.a.y, s.b.x, s.b.y);
  if (!GetParam().drawnFirst.empty()) run(GetParam().drawnFirst);
  std::string out = run("#dialog 129\n#click 346\n#close 1\nQvColumnDraw\nall\n\n\n");
  EXPECT_NE(out.find("\n중심선 선택: "), std::string::npos) << out;
  int outlineLines = 0;  // four on "WAL" for each column
  for (const Seg& s : lines())
    outlineLines += s.layer == "WAL";
  EXPECT_EQ(outlineLines, 4 * GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreLinePlacement,
    ::testing::Values(
        CrossingCase{"ThreeLinesThroughOnePoint",
                     {{"CEN", {0, 1000, 0}, {2000, 1000, 0}},
                      {"CEN", {1000, 0, 0}, {1000, 2000, 0}},
                      {"CEN", {0, 0, 0}, {2000, 2000, 0}}},
                     1},
        CrossingCase{"GridOfTwoByTwo",
                     {{"CEN", {0, 0, 0}, {5000, 0, 0}},
                      {"CEN", {0, 4000, 0}, {5000, 4000, 0}},
                      {"CEN", {1000, -500, 0}, {1000, 4500, 0}},
                      {"CEN", {4000, -500, 0}, {4000, 4500, 0}}},
                     4},
        CrossingCase{
            "OnlyLinesTakePart",
            {{"CEN", {0, 1000, 0}, {2000, 1000, 0}}, {"CEN", {1000, 0, 0}, {1000, 2000, 0}}},
            1,
            "circle 1000,1000 500\npline 0,0 2000,2000 \n"},
        // The stem's box stops short of the bar's: the pair was never tried.
        CrossingCase{"ATWhoseStemStartsAHairAboveTheBar",
                     {{"CEN", {0, 3000, 0}, {6000, 3000, 0}},
                      {"CEN", {3000, 3000.0000001, 0}, {3000, 9000, 0}}},
                     1},
        CrossingCase{"ParallelLines",
                     {{"CEN", {0, 0, 0}, {2000, 0, 0}}, {"CEN", {0, 500, 0}, {2000, 500, 0}}},
                     0},
        CrossingCase{"MeetingOnlyOnExtensions",
                     {{"CEN", {0, 0, 0}, {1000, 0, 0}}, {"CEN", {2000, -500, 0}, {2000, 500, 0}}},
                     0}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

using host::geom::Point3d;

// Every pair of lines tried and each crossing against every one found before: the placement's
// points as the command defines them, without the search.
std::vector<Point3d> crossingsOfEveryPair(const std::vector<host::db::ObjectId>& ids) {
  std::vector<Point3d> points;
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      const auto* a = dynamic_cast<const host::db::Line*>(rxWorkingDatabase()->peek(ids[i]));
      const auto* b = dynamic_cast<const host::db::Line*>(rxWorkingDatabase()->peek(ids[j]));
      host::geom::Point2d meet;
      if (!a || !b ||
          !host::geom::segmentsCross({a->startPoint().to2d(), a->endPoint().to2d()},
                                     {b->startPoint().to2d(), b->endPoint().to2d()}, meet))
        continue;
      const Point3d at(meet.x, meet.y, a->startPoint().z);
      bool known = false;
      for (const Point3d& p : points)
        known = known || p.distanceTo(at) <= host::geom::toleranceFor(
                                                 host::geom::Extents2d({p.x, p.y}, {at.x, at.y}))
                                                 .equalPoint;
      if (!known) points.push_back(at);
    }
  return points;
}

// A grid with diagonals through its crossings (several lines through one point), lines that
// end on others, ends that touch, lines that only nearly reach, at the origin and at a site.
TEST_F(ColumnTest, CrossingsAreThoseOfTryingEveryPair) {
  for (double site : {0.0, 1e7}) {
    SCOPED_TRACE(site);
    offset = site;
    freshDrawing();
    std::vector<host::db::ObjectId> ids;
    for (int k = 0; k < 20; ++k) {
      ids.push_back(line("CEN", -100, k * 500.0, 10000, k * 500.0));
      ids.push_back(line("CEN", k * 500.0, -100, k * 500.0, 10000));
      ids.push_back(line("CEN", k * 500.0, 0, k * 500.0 + 2000, 2000));        // through crossings
      ids.push_back(line("CEN", k * 500.0 + 250, 250, k * 500.0 + 250, 750));  // ends on others
      ids.push_back(line("CEN", k * 500.0 + 100, 100, k * 500.0 + 100, 500 - 1e-7));  // short of
    }
    ids.push_back(ids.front());  // a line selected twice crosses nothing new
    const std::vector<Point3d> found = qv::plan::centreLineCrossings(ids);
    const std::vector<Point3d> expected = crossingsOfEveryPair(ids);
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_GT(found.size(), 400u);
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_TRUE(found[i] == expected[i]) << i;
  }
}

class ColumnFrame : public ColumnTest {};

TEST_F(ColumnFrame, CancelInTheDialogDrawsNothing) {
  std::string out = run("#dialog 129\n#close 2\nQvColumnDraw\n");
  EXPECT_NE(out.find(">> Column Draw"), std::string::npos) << out;
  EXPECT_EQ(out.find("기준점"), std::string::npos) << out;
  EXPECT_TRUE(lines().empty());
}

TEST_F(ColumnFrame, TheOtherCommandsPrintTheirBanners) {
  const std::pair<const char*, const char*> commands[] = {{"QvParkingDraw", ">> Parking Draw"},
                                                          {"QvStairPlanDraw", ">> Stair Plan Draw"},
                                                          {"QvSiteDraw", ">> Site Draw"}};
  for (const auto& [command, banner] : commands) {
    // Each opens its dialog, cancelled here.
    std::string out = run("#dialog *\n#close cancel\n" + std::string(command) + "\n");
    EXPECT_NE(out.find(banner), std::string::npos) << out;
  }
}

TEST_F(ColumnFrame, HandlersAreExportedUnderTheirLocalNames) {
  for (const char* name : {"ColumnDraw", "ParkingDraw", "StairPlanDraw", "SiteDraw"})
    EXPECT_NE(host.modules().findExport("Qv90Draw1", name), nullptr) << name;
}

}  // namespace
}  // namespace plantest
