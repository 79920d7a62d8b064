// The opening module: a door opening in a two-line wall closed again by a framed box (both
// wall directions, corners in any order, wrong boxes refused, one undo), and moved along its
// wall by STRETCH with the snap angle and the other layers of the window handled.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "rxSymbolTables.h"
#include "walls/tests/wall_fixture.h"

namespace doorwindowtest {
namespace {

using host::geom::Point3d;
using walltest::SameLines;
using walltest::Seg;

constexpr const char* kWall = "WAL";
constexpr const char* kSpace = "WALL-SPACE";
constexpr const char* kFinish = "FINISH";
constexpr const char* kFrame = "FRAME";
constexpr const char* kDoor = "DOOR";
constexpr const char* kNoWallLines = "\n<*ERROR*> 복구하려는 벽체선을 정확히 선택하세요.";
constexpr const char* kUnequal = "\n<*ERROR*> 벽체선이 정확하게 선택되지 않았습니다.";

class DoorWindowTest : public qvtest::DrawingTest, public walltest::WallDrawing {
 public:
  DoorWindowTest() : WallDrawing(this) {}

 protected:
  void SetUp() override { ASSERT_EQ(host.load("Qv90Open"), ""); }

  // (x, y) of a horizontal wall, or (y, x) when the wall runs along Y.
  Seg s(const std::string& layer, double x1, double y1, double x2, double y2) const {
    return vertical ? seg(layer, y1, x1, y2, x2) : seg(layer, x1, y1, x2, y2);
  }
  host::db::ObjectId w(const std::string& layer, double x1, double y1, double x2, double y2) {
    return vertical ? wall(layer, y1, x1, y2, x2) : wall(layer, x1, y1, x2, y2);
  }
  std::string pt(double x, double y) const { return vertical ? at(y, x) : at(x, y); }

  // A door opening from x 1000 to 1900 in a wall with faces at y 0 and 200: the face pieces,
  // the jambs closing the faces, frame and finish lines inside and the leaf on the door layer.
  // The first face piece has colour 3.
  void doorOpening() {
    setColor(w(kWall, 0, 0, 1000, 0), 3);
    w(kWall, 1900, 0, 3000, 0);
    w(kWall, 0, 200, 1000, 200);
    w(kWall, 1900, 200, 3000, 200);
    w(kWall, 1000, 0, 1000, 200);
    w(kWall, 1900, 0, 1900, 200);
    w(kFrame, 1050, 0, 1050, 200);
    w(kFrame, 1850, 0, 1850, 200);
    w(kFinish, 1100, 100, 1800, 100);
    w(kDoor, 1000, 200, 1000, 1100);
  }
  std::vector<Seg> closedWall() const {
    return {s(kWall, 0, 0, 3000, 0), s(kWall, 0, 200, 3000, 200), s(kDoor, 1000, 200, 1000, 1100)};
  }
  std::vector<Seg> openWall() const {
    return {s(kWall, 0, 0, 1000, 0),          s(kWall, 1900, 0, 3000, 0),
            s(kWall, 0, 200, 1000, 200),      s(kWall, 1900, 200, 3000, 200),
            s(kWall, 1000, 0, 1000, 200),     s(kWall, 1900, 0, 1900, 200),
            s(kFrame, 1050, 0, 1050, 200),    s(kFrame, 1850, 0, 1850, 200),
            s(kFinish, 1100, 100, 1800, 100), s(kDoor, 1000, 200, 1000, 1100)};
  }
  void setColor(host::db::ObjectId id, int color) {
    host::db::Entity* e = nullptr;
    ASSERT_EQ(host.db().open(e, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    e->setColorIndex(color);
    e->close();
  }
  // The colour of the live line through the two points.
  int colorOf(const Seg& line) {
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* l = dynamic_cast<const host::db::Line*>(host.db().peek(id));
      if (l && !id.isErased() &&
          SameLines({{l->layer(), l->startPoint(), l->endPoint()}}, {line}, 1e-6))
        return l->colorIndex();
    }
    return -1;
  }
  double lispReal(const std::string& symbol) { return std::atof(host.lisp(symbol).c_str()); }
  // A quoted LISP point of local coordinates.
  std::string lispPoint(double x, double y) const {
    std::string p = pt(x, y);
    p[p.find(',')] = ' ';
    return "'(" + p + ")";
  }
  // The start of a LISP answer that keeps SNAPANG in `snap` and the crossing selection between
  // two points in `seen`; the answer's value follows, then ")".
  std::string probe(double x1, double y1, double x2, double y2) const {
    return "(progn (setq snap (getvar \"SNAPANG\")) (setq seen (ssget \"_C\" " + lispPoint(x1, y1) +
           " " + lispPoint(x2, y2) + ")) ";
  }
  bool layerOff(const char* name) {
    host::db::LayerTableRecord* layer = nullptr;
    if (rxOpenLayerRecord(layer, name, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
      return false;
    const bool off = layer->isOff();
    layer->close();
    return off;
  }

  bool vertical = false;
};

TEST_F(DoorWindowTest, DeleteJoinsEachPairOfFacesAcrossTheFrame) {
  struct Case {
    const char* name;
    bool vertical;
    double offset;
    double x1, y1, x2, y2;  // the corners picked, in the wall's own axes
    int joinedColor;        // of the face at y 0: the first piece's colour
  } cases[] = {
      {"horizontal wall, lower left first", false, 0, 900, -100, 2000, 300, 3},
      {"upper right first", false, 0, 2000, 300, 900, -100, 256},
      {"upper left first", false, 0, 900, 300, 2000, -100, 3},
      {"vertical wall", true, 0, 900, -100, 2000, 300, 3},
      {"vertical wall, far corner first", true, 0, 2000, 300, 900, -100, 256},
      {"site coordinates", false, 3.2e7, 900, -100, 2000, 300, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    vertical = c.vertical;
    offset = c.offset;
    doorOpening();
    std::string out = run("DoorWindowDelete\n" + pt(c.x1, c.y1) + "\n" + pt(c.x2, c.y2) + "\n\n");
    EXPECT_NE(out.find("\n>> Door/Window Delete"), std::string::npos) << out;
    EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(), closedWall(), 1e-6));
    EXPECT_EQ(colorOf(s(kWall, 0, 0, 3000, 0)), c.joinedColor);
  }
}

TEST_F(DoorWindowTest, DeleteRefusesABoxThatDoesNotFrameOneOpening) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool finishOnOneSide;
    const char* message;
  } cases[] = {
      {"three edges cross wall lines", 900, 100, 2000, 300, false, kNoWallLines},
      {"one edge crosses the faces", 900, -100, 1080, 300, false, kNoWallLines},
      {"nothing in the box", 5000, 5000, 6000, 6000, false, kNoWallLines},
      {"a finish line on one side only", 900, -100, 2000, 300, true, kUnequal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    doorOpening();
    std::vector<Seg> before = openWall();
    if (c.finishOnOneSide) {
      w(kFinish, 0, -20, 1000, -20);
      before.push_back(s(kFinish, 0, -20, 1000, -20));
    }
    std::string out = run("DoorWindowDelete\n" + pt(c.x1, c.y1) + "\n" + pt(c.x2, c.y2) + "\n\n");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(), before, 1e-6));
  }
}

TEST_F(DoorWindowTest, OneUndoBringsTheOpeningBack) {
  doorOpening();
  run("DoorWindowDelete\n" + pt(900, -100) + "\n" + pt(2000, 300) + "\n\n");
  ASSERT_TRUE(SameLines(lines(), closedWall(), 1e-6));
  run("u\n");
  EXPECT_TRUE(SameLines(lines(), openWall(), 1e-6));
}

TEST_F(DoorWindowTest, MoveStretchesTheOpeningAlongTheWallWithItsLeafHidden) {
  doorOpening();
  run("snapang\n45\n");
  // The first pause records the snap angle and whether the leaf can be selected.
  std::string out = run("DoorWindowMove\n" + pt(950, -50) + "\n" + pt(1950, 250) + "\n" +
                        probe(1000, 600, 1000, 700) + lispPoint(0, 0) + ")\n" + pt(300, 0) +
                        "\n(progn (setq after (getvar \"SNAPANG\")) nil)\n\n");
  EXPECT_NE(out.find("\n>> Door, Window Move"), std::string::npos) << out;
  EXPECT_NE(out.find("\n변위 시작점: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n변위 다음점: "), std::string::npos) << out;
  EXPECT_NEAR(lispReal("snap"), 0, 1e-12);
  EXPECT_EQ(host.lisp("seen"), "nil");
  EXPECT_NEAR(lispReal("after"), 0, 1e-12);
  // The user's snap angle is back, the door layer on again, the leaf where it was.
  EXPECT_NEAR(sysReal("SNAPANG"), 0.785398163397448, 1e-9);
  EXPECT_FALSE(layerOff(kDoor));
  EXPECT_TRUE(SameLines(
      lines(),
      {s(kWall, 0, 0, 1300, 0), s(kWall, 2200, 0, 3000, 0), s(kWall, 0, 200, 1300, 200),
       s(kWall, 2200, 200, 3000, 200), s(kWall, 1300, 0, 1300, 200), s(kWall, 2200, 0, 2200, 200),
       s(kFrame, 1350, 0, 1350, 200), s(kFrame, 2150, 0, 2150, 200),
       s(kFinish, 1400, 100, 2100, 100), s(kDoor, 1000, 200, 1000, 1100)},
      1e-6));
}

TEST_F(DoorWindowTest, MoveTakesTheSnapAngleFromTheFirstSpaceWallLine) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;  // the space-wall line
    double snap;            // degrees during the pauses
  } cases[] = {
      {"drawn at 30 degrees", 1500, 100, 1586.6025403784, 150, 30},
      {"drawn the other way", 1586.6025403784, 150, 1500, 100, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // A text mark before the space-wall line is hidden (it is the current layer); a mark after
    // it is not examined and stretches with the wall.
    wall("TEX", 1200, 50, 1200, 150);
    wall(kSpace, c.x1, c.y1, c.x2, c.y2);
    wall("MARK", 1700, 50, 1700, 150);
    run("clayer\nTEX\n");
    run("DoorWindowMove\n" + at(950, -50) + "\n" + at(1950, 250) + "\n" +
        probe(1200, 60, 1200, 70) + lispPoint(0, 0) + ")\n" + at(300, 0) + "\n\n");
    EXPECT_NEAR(lispReal("snap"), c.snap / 180 * 3.14159265358979, 1e-5);
    EXPECT_EQ(host.lisp("seen"), "nil");
    EXPECT_FALSE(layerOff("TEX"));
    EXPECT_EQ(host.session().sysvars().getString(host.session().currentDocument(), "CLAYER"),
              "TEX");
    EXPECT_TRUE(
        SameLines(lines(),
                  {seg("TEX", 1200, 50, 1200, 150), seg(kSpace, c.x1 + 300, c.y1, c.x2 + 300, c.y2),
                   seg("MARK", 2000, 50, 2000, 150)},
                  1e-6));
  }
}

TEST_F(DoorWindowTest, MoveHidesEveryOtherLayerMetWithoutALimit) {
  // Thirty marks on layers of long names before any space-wall line: all hidden, all back on.
  // The wall line gives STRETCH something to take.
  std::vector<Seg> expected = {seg(kWall, 0, 0, 3000, 0)};
  wall(kWall, 0, 0, 3000, 0);
  for (int i = 0; i < 30; ++i) {
    const std::string layer = "MARKS-OF-THE-SECOND-FLOOR-" + std::to_string(i % 15);
    wall(layer, 1000 + i * 20, 50, 1000 + i * 20, 150);
    expected.push_back(seg(layer, 1000 + i * 20, 50, 1000 + i * 20, 150));
  }
  run("DoorWindowMove\n" + at(950, -50) + "\n" + at(1950, 250) + "\n" + probe(1000, 60, 1600, 70) +
      lispPoint(0, 0) + ")\n" + at(300, 0) + "\n\n");
  EXPECT_EQ(host.lisp("seen"), "nil");
  for (int i = 0; i < 15; ++i)
    EXPECT_FALSE(layerOff(("MARKS-OF-THE-SECOND-FLOOR-" + std::to_string(i)).c_str()));
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6));
}

TEST_F(DoorWindowTest, MoveOnAnEmptyWindowAsksForNoDisplacement) {
  doorOpening();
  std::string out =
      run("DoorWindowMove\n" + pt(5000, 5000) + "\n" + pt(6000, 6000) + "\n\nclayer\nWAL\n");
  EXPECT_EQ(out.find("\n변위 시작점: "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), openWall(), 1e-6));
  EXPECT_EQ(host.session().sysvars().getString(host.session().currentDocument(), "CLAYER"), "WAL");
}

TEST_F(DoorWindowTest, MoveRepeatsUntilABreak) {
  doorOpening();
  run("DoorWindowMove\n" + pt(950, -50) + "\n" + pt(1950, 250) + "\n" + pt(0, 0) + "\n" +
      pt(100, 0) + "\n" + pt(1050, -50) + "\n" + pt(2050, 250) + "\n" + pt(0, 0) + "\n" +
      pt(100, 0) + "\n#break\nclayer\nWAL\n");
  // Both moves stretched the jambs by 100.
  EXPECT_NE(colorOf(s(kWall, 1200, 0, 1200, 200)), -1);
  EXPECT_NE(colorOf(s(kWall, 2100, 0, 2100, 200)), -1);
  EXPECT_EQ(host.session().sysvars().getString(host.session().currentDocument(), "CLAYER"), "WAL");
}

}  // namespace
}  // namespace doorwindowtest
