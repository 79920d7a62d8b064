// The line clean-up commands through the headless host: collinear pieces joined whatever
// their order, centre-line and same-layer variants, arcs made circles, a cancelled selection.
#include "modify/multi_joint.h"
#include "modify/tests/modify_tools_fixture.h"
#include "rxSymbolTables.h"
#include "testing/same_geometry.h"

namespace modifytest {
namespace {

using qv::modify::joinCollinearLines;
using qv::modify::JoinLine;

using host::geom::Point3d;

class MultiJoint : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90Modify2");
  }
};

struct Line4 {
  double x1, y1, x2, y2;
};

TEST_F(MultiJoint, CollinearPiecesBecomeOneLineInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<Line4> drawn;  // in selection order
    std::vector<Line4> left;
  } cases[] = {
      {"end to start", {{0, 0, 100, 0}, {100, 0, 250, 0}}, {{0, 0, 250, 0}}},
      {"opposite direction with a gap", {{0, 0, 100, 0}, {300, 0, 200, 0}}, {{0, 0, 300, 0}}},
      {"parallel", {{0, 0, 100, 0}, {0, 10, 100, 10}}, {{0, 0, 100, 0}, {0, 10, 100, 10}}},
      {"shorter inside, shorter first", {{100, 0, 200, 0}, {0, 0, 300, 0}}, {{0, 0, 300, 0}}},
      {"shorter inside, longer first", {{0, 0, 300, 0}, {100, 0, 200, 0}}, {{0, 0, 300, 0}}},
      {"sharing a start", {{0, 0, 100, 0}, {0, 0, -100, 0}}, {{100, 0, -100, 0}}},
      {"many pieces, slanted",
       {{0, 0, 10, 10}, {30, 30, 20, 20}, {10, 10, 20, 20}, {-5, -5, -20, -20}},
       {{-20, -20, 30, 30}}},
      {"crossing, not collinear",
       {{0, 0, 100, 0}, {50, -50, 50, 50}},
       {{0, 0, 100, 0}, {50, -50, 50, 50}}},
  };
  for (double site : {0.0, 1e7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (site ? " at site" : ""));
      offset = site;
      freshDrawing();
      for (const Line4& l : c.drawn)
        line("WALL", l.x1, l.y1, l.x2, l.y2);
      std::string out = run("MultiJoint\nall\n\n");
      EXPECT_NE(out.find("\n>> Multi Joint"), std::string::npos) << out;
      std::vector<Seg> expected;
      for (const Line4& l : c.left)
        expected.push_back(seg("WALL", l.x1, l.y1, l.x2, l.y2));
      EXPECT_TRUE(walltest::SameLines(lines(), expected, site ? 1e-6 : 1e-9));
    }
  }
}

// The first line of the selection is the one kept: its layer, colour and handle stay.
TEST_F(MultiJoint, FirstLineIsKeptAndTheOthersErased) {
  host::db::ObjectId first = line("A", 0, 0, 100, 0);
  host::db::ObjectId second = line("B", 100, 0, 200, 0);
  run("MultiJoint\nall\n\n");
  EXPECT_FALSE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_TRUE(walltest::SameLines(lines(), {seg("A", 0, 0, 200, 0)}, 1e-9));
  // One undo step brings both back.
  run("undo\n1\n");
  EXPECT_TRUE(
      walltest::SameLines(lines(), {seg("A", 0, 0, 100, 0), seg("B", 100, 0, 200, 0)}, 1e-9));
}

TEST_F(MultiJoint, ThousandsOfPiecesHaveNoLimit) {
  std::vector<JoinLine> pieces;
  for (int i = 0; i < 500; ++i) {
    JoinLine l;
    l.start = Point3d(i * 10.0, 0, 0);
    l.end = Point3d(i * 10.0 + 10, 0, 0);
    pieces.push_back(l);
  }
  joinCollinearLines(pieces, false);
  EXPECT_FALSE(pieces[0].deleted);
  for (std::size_t i = 1; i < pieces.size(); ++i)
    EXPECT_TRUE(pieces[i].deleted);
  EXPECT_TRUE(qvtest::SamePoints({pieces[0].start, pieces[0].end}, {{0, 0, 0}, {5000, 0, 0}}));
}

TEST_F(MultiJoint, CenterVariantJoinsOnlyCentreLines) {
  line("CEN", 0, 0, 100, 0);
  line("CEN", 100, 0, 200, 0);
  line("WALL", 0, 50, 100, 50);
  line("WALL", 100, 50, 200, 50);
  run("MultiJointCenter\nall\n\n");
  EXPECT_TRUE(walltest::SameLines(
      lines(),
      {seg("CEN", 0, 0, 200, 0), seg("WALL", 0, 50, 100, 50), seg("WALL", 100, 50, 200, 50)},
      1e-9));
}

TEST_F(MultiJoint, CenterVariantWithoutTheLayerInTheTable) {
  // A table without the centre-line row (code, description, layer, colour, linetype).
  install.writeFile("Info/Default.lah",
                    "C04WALL LINE                        WAL            2           CONTINUOUS\n");
  line("CEN", 0, 0, 100, 0);
  line("CEN", 100, 0, 200, 0);
  std::string out = run("MultiJointCenter\n");
  EXPECT_NE(out.find("\n<*ERROR*> 중심선(CEN) 레이어가 올려지지 않았습니다."), std::string::npos)
      << out;
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(MultiJoint, LayerVariantJoinsOnlyPairsOnOneLayer) {
  line("A", 0, 0, 100, 0);
  line("B", 100, 0, 200, 0);
  line("A", 200, 0, 300, 0);
  run("MultiJointLayer\nall\n\n");
  EXPECT_TRUE(
      walltest::SameLines(lines(), {seg("A", 0, 0, 300, 0), seg("B", 100, 0, 200, 0)}, 1e-9));
}

TEST_F(MultiJoint, CancelledSelectionChangesNothing) {
  line("A", 0, 0, 100, 0);
  line("A", 100, 0, 200, 0);
  for (const char* command : {"MultiJoint", "MultiJointLayer", "ArcToJoint"}) {
    SCOPED_TRACE(command);
    runKeys({command, kEsc});
    EXPECT_EQ(lines().size(), 2u);
  }
}

TEST_F(MultiJoint, ArcBecomesCircleOnItsLayerAndTheCurrentLayerReturns) {
  for (double site : {0.0, 1e7}) {
    SCOPED_TRACE(site);
    offset = site;
    freshDrawing();
    arcOn("WALL", 1000, 2000, 500, 0, 90);
    line("WALL", 0, 0, 100, 0);
    rxMakeLayer("C", 3, "CONTINUOUS");
    const std::string before = sysString("CLAYER");
    std::string out = run("ArcToJoint\nall\n\n");
    EXPECT_NE(out.find("\n>> Arc To Joint"), std::string::npos) << out;
    EXPECT_TRUE(items("ARC").empty());
    auto circles = items("CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].layer, "WALL");
    EXPECT_DOUBLE_EQ(circles[0].radius, 500);
    EXPECT_TRUE(qvtest::SamePoints({circles[0].position}, {{1000 + site, 2000 + site, 0}}));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(sysString("CLAYER"), before);
  }
}

}  // namespace
}  // namespace modifytest
