// The modify tools module: the tool-menu dialogs (the kept tool and centre-line toggle, keys
// another menu does not run), each tool on fixture lines with the lines it leaves computed by
// hand, the refusals with their messages, and the recovery tools with their dialog.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/display.h"
#include "host/editor/session.h"
#include "host/ui/slide_format.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "walls/tests/wall_fixture.h"

namespace modifytoolstest {
namespace {

using host::db::ObjectId;
using host::geom::Point3d;
using walltest::SameLines;
using walltest::Seg;

constexpr const char* kWall = "WAL";
constexpr const char* kCentre = "CEN";

class ModifyToolsTest : public qvtest::DrawingTest, public walltest::WallDrawing {
 public:
  ModifyToolsTest() : WallDrawing(this) {}

 protected:
  void SetUp() override { ASSERT_EQ(host.load("Qv90Modify1"), ""); }

  // A window answered at "시작점" and "다음점".
  std::string box(double x1, double y1, double x2, double y2) const {
    return at(x1, y1) + "\n" + at(x2, y2) + "\n";
  }
  static std::string menu(const char* dialog, const std::string& directives) {
    return std::string("#dialog ") + dialog + "\n" + directives;
  }
  // A line with a colour and linetype (the layer made when missing).
  ObjectId styled(const std::string& layer, double x1, double y1, double x2, double y2, int color,
                  const std::string& linetype = "") {
    ObjectId id = wall(layer, x1, y1, x2, y2);
    host::db::Entity* e = nullptr;
    EXPECT_EQ(host.db().open(e, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    e->setColorIndex(color);
    if (!linetype.empty()) e->setLinetype(linetype);
    e->close();
    return id;
  }
  // Colour and linetype of the live line matching `s` (-1 and "" when there is none).
  std::pair<int, std::string> styleOf(const Seg& s) {
    for (ObjectId id : host.db().modelSpaceEntities()) {
      const auto* l = dynamic_cast<const host::db::Line*>(host.db().peek(id));
      if (l && !id.isErased() &&
          SameLines({{l->layer(), l->startPoint(), l->endPoint()}}, {s}, 1e-6))
        return {l->colorIndex(), l->linetype()};
    }
    return {-1, ""};
  }
};

TEST_F(ModifyToolsTest, FirstMenuRunsTheCornerFilletWithCentreLinesLeftOut) {
  wall(kWall, -500, 0, 1500, 0);
  wall(kWall, 1000, -300, 1000, 1500);
  wall(kCentre, 500, -500, 500, 500);
  std::string out =
      run(menu("motool1", "#click accept\n") + "ModifyTools1\n" + at(1000, 0) + "\n\n");
  EXPECT_NE(out.find("\n>> Modify Tool 1"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kWall, -500, 0, 1000, 0), seg(kWall, 1000, 0, 1000, 1500),
                         seg(kCentre, 500, -500, 500, 500)},
                        1e-6));
  // A pick where a wall line meets a centre line: with the toggle on it is one entity.
  out = run(menu("motool1", "#click accept\n") + "ModifyTools1\n" + at(500, 0) + "\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 교차점을 선택하세요."), std::string::npos) << out;
}

TEST_F(ModifyToolsTest, TheToggleAndTheToolAreKeptAcrossMenus) {
  wall(kWall, -500, 0, 2500, 0);
  wall(kCentre, 500, -200, 500, 800);
  // "int" picked in the second menu runs its tool (ended at once); OK in the first menu then
  // runs nothing, as "int" is not one of its tools.
  std::string out = run(menu("motool2", "#click int\n") + "ModifyTools2\n\n" +
                        menu("motool1", "#click accept\n") + "ModifyTools1\n");
  EXPECT_NE(out.find("\n첫번째 교차점: "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n기준점: "), std::string::npos) << out;
  // The toggle turned off in a cancelled dialog stays off: the centre line now counts.
  run(menu("motool3", "#click cen_lay\n#close cancel\n") + "ModifyTools3\n");
  out = run(menu("motool1", "#click cor\n") + "ModifyTools1\n" + at(500, 0) + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(
      SameLines(lines(), {seg(kWall, 500, 0, 2500, 0), seg(kCentre, 500, 0, 500, 800)}, 1e-6));
}

TEST_F(ModifyToolsTest, CornerFilletAtAPointOnOneEntitySetsTheRadiusToZero) {
  wall(kWall, 0, 0, 1000, 0);
  run("filletrad\n50\n");
  std::string out = run(menu("motool", "#click cor\n") + "ModifyTools\n" + at(300, 0) + "\n" +
                        at(5000, 5000) + "\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 교차점을 선택하세요."), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 엔티티가 선택되지 않았습니다."), std::string::npos) << out;
  EXPECT_EQ(sysReal("FILLETRAD"), 0);
  EXPECT_TRUE(SameLines(lines(), {seg(kWall, 0, 0, 1000, 0)}, 1e-6));
}

TEST_F(ModifyToolsTest, BoxCornerJoinsTwoLinesAndRefusesOthers) {
  wall(kWall, 0, 0, 800, 0);
  wall(kWall, 1000, 200, 1000, 1000);
  // Lines that already meet are left as they are on a second window.
  std::string out = run(menu("motool1", "#click bx\n") + "ModifyTools1\n" +
                        box(700, -100, 1100, 300) + box(700, -100, 1100, 300) + "\n");
  EXPECT_TRUE(
      SameLines(lines(), {seg(kWall, 0, 0, 1000, 0), seg(kWall, 1000, 0, 1000, 1000)}, 1e-6));

  // Three lines: the alert, and the tool ends.
  wall(kWall, 900, -50, 900, 50);
  out = run(menu("motool1", "#click bx\n") + "#msgbox ok 2개의 라인을 선택하십시요\n" +
            "ModifyTools1\n" + box(700, -100, 1100, 300));
  EXPECT_TRUE(host.presenter().errors().empty());
  // A line and a polyline: the tool ends without a word.
  freshDrawing();
  wall(kWall, 0, 0, 800, 0);
  RxPoint2dArray pts = {{1000, 200}, {1000, 1000}};
  ASSERT_EQ(rxMakePolyline(pts, false, 0, 0, 0, kWall, 256), host::ErrorStatus::eOk);
  out = run(menu("motool1", "#click bx\n") + "ModifyTools1\n" + box(700, -100, 1100, 300));
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(), {seg(kWall, 0, 0, 800, 0)}, 1e-6));
}

TEST_F(ModifyToolsTest, ExtensionPastTheCrossingDefaultsToSixTimesLtscale) {
  wall(kWall, 0, 0, 800, 0);
  wall(kWall, 1000, 200, 1000, 1000);
  run("ltscale\n100\n");
  std::string out = run(menu("motool1", "#click bx2\n") + "ModifyTools1\n\n" + at(400, 0) + "\n" +
                        at(1000, 600) + "\n\n");
  EXPECT_NE(out.find("\n연장 길이 <600>: "), std::string::npos) << out;
  EXPECT_TRUE(
      SameLines(lines(), {seg(kWall, 0, 0, 1600, 0), seg(kWall, 1000, -600, 1000, 1000)}, 1e-6));
  // A negative length is refused and the tool ends.
  out = run(menu("motool1", "#click bx2\n") + "ModifyTools1\n-5\n");
  EXPECT_NE(out.find("\n<*ERROR*> 연장 길이는 양수이어야 합니다."), std::string::npos) << out;
}

TEST_F(ModifyToolsTest, CrossJunctionIsOpened) {
  // Two walls crossing: faces y 0 and 200, x 1000 and 1200.
  wall(kWall, 0, 0, 2000, 0);
  wall(kWall, 0, 200, 2000, 200);
  wall(kWall, 1000, -1000, 1000, 1000);
  wall(kWall, 1200, -1000, 1200, 1000);
  std::string out = run(menu("motool2", "#click int\n") + "ModifyTools2\n" + at(1000, 0) + "\n" +
                        at(1200, 0) + "\n" + at(1200, 200) + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kWall, 0, 0, 1000, 0), seg(kWall, 1200, 0, 2000, 0),
                         seg(kWall, 0, 200, 1000, 200), seg(kWall, 1200, 200, 2000, 200),
                         seg(kWall, 1000, -1000, 1000, 0), seg(kWall, 1000, 200, 1000, 1000),
                         seg(kWall, 1200, -1000, 1200, 0), seg(kWall, 1200, 200, 1200, 1000)},
                        1e-6));
}

TEST_F(ModifyToolsTest, TeeJunctionAndLineBetweenCrossingsAreOpened) {
  // A through wall (faces y 0 and 200) and a stem from above drawn down to the far face.
  wall(kWall, 0, 0, 2000, 0);
  wall(kWall, 0, 200, 2000, 200);
  wall(kWall, 1000, 0, 1000, 1000);
  wall(kWall, 1200, 0, 1200, 1000);
  std::string out = run(menu("motool2", "#click tee\n") + "ModifyTools2\n" + at(1000, 200) + "\n" +
                        at(1200, 200) + "\n" + at(1200, 0) + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(
      lines(),
      {seg(kWall, 0, 0, 2000, 0), seg(kWall, 0, 200, 1000, 200), seg(kWall, 1200, 200, 2000, 200),
       seg(kWall, 1000, 200, 1000, 1000), seg(kWall, 1200, 200, 1200, 1000)},
      1e-6));

  // A line crossed by two others: opened between the crossings, the crossings cut back.
  freshDrawing();
  wall(kWall, 0, 0, 2000, 0);
  wall(kWall, 500, -500, 500, 500);
  wall(kWall, 1500, -500, 1500, 500);
  out = run(menu("motool2", "#click opl\n") + "ModifyTools2\n" + at(500, 0) + "\n" + at(1500, 0) +
            "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kWall, 0, 0, 500, 0), seg(kWall, 1500, 0, 2000, 0),
                         seg(kWall, 500, -500, 500, 0), seg(kWall, 1500, -500, 1500, 0)},
                        1e-6));
}

TEST_F(ModifyToolsTest, OffsetToAPickedLayer) {
  wall(kWall, 0, 0, 1000, 0);
  wall(kWall, 1000, 0, 1000, 1000);
  wall(kWall, 1000, 1000, 0, 1000);
  wall("FIN2", 5000, 5000, 5100, 5000);  // the layer to pick
  // Layers listed: "0", "FIN2", "WAL".
  std::string out = run(menu("motool3", "#click fo\n") + "#dialog slayer\n#select layer_lst 1\n" +
                        "#click accept\nModifyTools3\n" + at(500, 0) + "\n" + at(1000, 500) + "\n" +
                        at(500, 1000) + "\n\n100\n" + at(500, 500) + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(
      lines(),
      {seg(kWall, 0, 0, 1000, 0), seg(kWall, 1000, 0, 1000, 1000), seg(kWall, 1000, 1000, 0, 1000),
       seg("FIN2", 0, 100, 900, 100), seg("FIN2", 900, 100, 900, 900),
       seg("FIN2", 900, 900, 0, 900), seg("FIN2", 5000, 5000, 5100, 5000)},
      1e-6));
  EXPECT_EQ(host::editor::menuCalls(), (std::vector<std::string>{"s=off-dis", "s=g"}));

  // A lightweight polyline is refused.
  RxPoint2dArray pts = {{0, 3000}, {1000, 3000}};
  ASSERT_EQ(rxMakePolyline(pts, false, 0, 0, 0, kWall, 256), host::ErrorStatus::eOk);
  out = run(menu("motool3", "#click fo\n") + "#dialog slayer\n#close cancel\nModifyTools3\n" +
            at(500, 3000) + "\n\n100\n" + at(500, 3500) + "\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 선 혹은 폴리선을 선택하세요."), std::string::npos) << out;
}

TEST_F(ModifyToolsTest, OpeningCutBetweenJambsWithOrWithoutSill) {
  // Faces at y 0 and 300 with a line between them at y 150.
  wall(kWall, 0, 0, 3000, 0);
  wall(kWall, 0, 300, 3000, 300);
  wall("WALL-SPACE", 0, 150, 3000, 150);
  std::string out = run(menu("motool3", "#click op\n") + "ModifyTools3\n\nN\n" + at(1000, 0) +
                        "\n" + at(1000, 300) + "\n" + at(2000, 0) + "\n\n");
  EXPECT_NE(out.find("\n열리는 폭 <1200.00>: "), std::string::npos) << out;
  EXPECT_TRUE(
      SameLines(lines(),
                {seg(kWall, 0, 0, 1000, 0), seg(kWall, 2200, 0, 3000, 0),
                 seg(kWall, 0, 300, 1000, 300), seg(kWall, 2200, 300, 3000, 300),
                 seg("WALL-SPACE", 0, 150, 1000, 150), seg("WALL-SPACE", 2200, 150, 3000, 150),
                 seg(kWall, 1000, 0, 1000, 300), seg(kWall, 2200, 0, 2200, 300)},
                1e-6));
  // The sill: one line on the door layer across the opening on each face.
  freshDrawing();
  wall(kWall, 0, 0, 3000, 0);
  wall(kWall, 0, 300, 3000, 300);
  run(menu("motool3", "#click op\n") + "ModifyTools3\n900\n\n" + at(1000, 0) + "\n" +
      at(1000, 300) + "\n" + at(2000, 0) + "\n\n");
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kWall, 0, 0, 1000, 0), seg(kWall, 1900, 0, 3000, 0),
                         seg(kWall, 0, 300, 1000, 300), seg(kWall, 1900, 300, 3000, 300),
                         seg(kWall, 1000, 0, 1000, 300), seg(kWall, 1900, 0, 1900, 300),
                         seg("DOOR", 1000, 0, 1900, 0), seg("DOOR", 1000, 300, 1900, 300)},
                        1e-6));
  // The width is kept; 0 is refused.
  out = run(menu("motool3", "#click op\n") + "ModifyTools3\n0\n");
  EXPECT_NE(out.find("\n열리는 폭 <900.00>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 열리는 폭은 양수이어야만 합니다."), std::string::npos) << out;
}

TEST_F(ModifyToolsTest, OpeningCutTrimsEveryLineItCrossesNotOnlyTen) {
  std::vector<Seg> expected = {seg(kWall, 1000, 0, 1000, 300), seg(kWall, 2200, 0, 2200, 300)};
  for (int y = 0; y <= 300; y += 25) {
    wall(kWall, 0, y, 3000, y);
    expected.push_back(seg(kWall, 0, y, 1000, y));
    expected.push_back(seg(kWall, 2200, y, 3000, y));
  }
  run(menu("motool3", "#click op\n") + "ModifyTools3\n1200\nN\n" + at(1000, 0) + "\n" +
      at(1000, 300) + "\n" + at(2000, 0) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6));
}

TEST_F(ModifyToolsTest, WallEndClosedWithEachLineKeepingItsStyle) {
  run("-linetype\nl\nHIDDEN\n\n\n");
  styled(kWall, 0, 0, 1000, 0, 3);
  styled("FINISH", 0, 200, 800, 200, 5, "HIDDEN");
  std::string out = run(menu("motool3", "#click wc\n") + "ModifyTools3\n" + at(900, 0) + "\n" +
                        at(400, 200) + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_TRUE(SameLines(
      lines(),
      {seg(kWall, 0, 0, 1000, 0), seg(kWall, 1000, 0, 1000, 200), seg("FINISH", 1000, 200, 0, 200)},
      1e-6));
  EXPECT_EQ(styleOf(seg(kWall, 1000, 0, 1000, 200)).first, 3);
  EXPECT_EQ(styleOf(seg("FINISH", 1000, 200, 0, 200)), (std::pair<int, std::string>{5, "HIDDEN"}));
  // Lines that meet are refused.
  wall(kWall, 5000, 0, 6000, 0);
  wall(kWall, 5000, 0, 5000, 1000);
  out = run(menu("motool3", "#click wc\n") + "ModifyTools3\n" + at(5500, 0) + "\n" + at(5000, 500) +
            "\n");
  EXPECT_NE(out.find("\n<*ERROR*> 두개의 엔티티가 서로 평행하지 않습니다."), std::string::npos)
      << out;
}

class RecoverToolsTest : public ModifyToolsTest {
 protected:
  static std::string rent(const char* tool) {
    return std::string("#dialog rent\n#click ") + tool + "\n#click accept\n";
  }
};

TEST_F(RecoverToolsTest, ArcsBecomeCirclesInTheirStyle) {
  run("-linetype\nl\nHIDDEN\n\n\n");
  if (!rxHasLayer("ARCS")) rxMakeLayer("ARCS", 4, "CONTINUOUS");
  ObjectId arc;
  ASSERT_EQ(rxMakeArcId(arc, Point3d(offset + 100, offset + 100), 50, 0, 1.5, "ARCS", 3),
            host::ErrorStatus::eOk);
  {
    host::db::Entity* e = nullptr;
    ASSERT_EQ(host.db().open(e, arc, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    e->setLinetype("HIDDEN");
    e->close();
  }
  ObjectId circle;
  ASSERT_EQ(rxMakeCircleId(circle, Point3d(offset + 500, offset + 100), 80, "ARCS", 256),
            host::ErrorStatus::eOk);
  std::string out =
      run(rent("rci") + "RecoverEntityTools\n" + at(150, 100) + "\n" + at(580, 100) + "\n\n");
  EXPECT_NE(out.find("\n>> Recover Entity Tool"), std::string::npos) << out;
  std::vector<std::tuple<Point3d, double, int, std::string, std::string>> circles;
  for (ObjectId id : host.db().modelSpaceEntities()) {
    const auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id));
    if (c && !id.isErased())
      circles.emplace_back(c->center(), c->radius(), c->colorIndex(), c->layer(), c->linetype());
    EXPECT_FALSE(!id.isErased() && dynamic_cast<const host::db::Arc*>(host.db().peek(id)));
  }
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(std::get<0>(circles[0]).distanceTo(Point3d(offset + 100, offset + 100)), 0, 1e-9);
  EXPECT_EQ(std::get<1>(circles[0]), 50);
  EXPECT_EQ(std::get<2>(circles[0]), 3);
  EXPECT_EQ(std::get<3>(circles[0]), "ARCS");
  EXPECT_EQ(std::get<4>(circles[0]), "HIDDEN");
  EXPECT_EQ(std::get<1>(circles[1]), 80);
  EXPECT_EQ(std::get<2>(circles[1]), 256);
}

TEST_F(RecoverToolsTest, BrokenLineRejoinedAndMismatchesRefused) {
  run("-linetype\nl\nHIDDEN\n\n\n");
  styled(kWall, 0, 0, 1000, 0, 3, "HIDDEN");
  styled("FINISH", 1500, 0, 3000, 0, 5);
  std::string out =
      run(rent("rli") + "RecoverEntityTools\n" + at(500, 0) + "\n" + at(2000, 0) + "\n\n");
  EXPECT_TRUE(SameLines(lines(), {seg("FINISH", 0, 0, 3000, 0)}, 1e-6));
  EXPECT_EQ(styleOf(seg("FINISH", 0, 0, 3000, 0)), (std::pair<int, std::string>{3, "HIDDEN"}));

  // Parallel lines apart, and Enter at the second pick, match nothing.
  wall(kWall, 0, 500, 1000, 500);
  wall(kWall, 1500, 700, 3000, 700);
  out = run(rent("rli") + "RecoverEntityTools\n" + at(500, 500) + "\n" + at(2000, 700) + "\n" +
            at(500, 500) + "\n\n\n");
  std::size_t first = out.find("\n<*ERROR*> 일치하는 것이 없습니다.");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 일치하는 것이 없습니다.", first + 1), std::string::npos) << out;
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(RecoverToolsTest, WindowJoinErasesStrayPiecesAndJoinsCollinearLines) {
  wall(kWall, 0, 0, 1000, 0);
  wall(kWall, 1200, 0, 2000, 0);
  wall(kWall, 1080, 0, 1120, 0);  // a stray piece in the gap
  run(rent("lj") + "RecoverEntityTools\n" + box(900, -100, 1300, 100) + "\n");
  EXPECT_TRUE(SameLines(lines(), {seg(kWall, 0, 0, 2000, 0)}, 1e-6));
}

TEST_F(RecoverToolsTest, CentreLinesEndTheToolWhenTheToggleIsOn) {
  if (!rxHasLayer(kCentre)) rxMakeLayer(kCentre, 1, "CONTINUOUS");
  ObjectId arc;
  ASSERT_EQ(rxMakeArcId(arc, Point3d(100, 100), 50, 0, 1.5, kCentre, 256), host::ErrorStatus::eOk);
  wall(kWall, 0, 500, 1000, 500);
  wall(kWall, 1500, 500, 3000, 500);
  std::string out =
      run("#dialog rent\n#click rci\n#click cen_lay\n#click accept\n"
          "RecoverEntityTools\n" +
          at(150, 100) + "\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_FALSE(arc.isErased());
  // The toggle is kept: a centre line at the first pick of "rli" ends it too.
  wall(kCentre, 0, 800, 1000, 800);
  out = run(rent("rli") + "RecoverEntityTools\n" + at(500, 800) + "\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  EXPECT_EQ(lines().size(), 3u);
}

TEST(ModifyToolData, EveryToolHasItsPictureAndEveryDialogItsTiles) {
  const std::filesystem::path lisp = std::filesystem::path(QV_SOURCE_DIR) / "data" / "Lisp";
  auto slides = [&](const char* file) {
    std::vector<host::ui::Slide> out;
    host::ui::SlideError error;
    EXPECT_TRUE(host::ui::readSlideLibrary(qvtest::readBytes(lisp / file), out, error))
        << file << ":" << error.line << ": " << error.message;
    std::vector<std::string> names;
    for (const host::ui::Slide& s : out)
      names.push_back(s.name);
    return names;
  };
  // The libraries are shared with other modules: each tool's picture must be among them.
  auto holds = [&](const char* file, std::vector<std::string> wanted) {
    std::vector<std::string> names = slides(file);
    for (const std::string& name : wanted)
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << file << " " << name;
  };
  holds("QUAR0.slb", {"cor", "bx", "bx2", "int", "tee", "opl", "fo", "op", "wc"});
  holds("QUAR3.slb", {"rci", "lj", "rli"});
  holds("QUARH.slb", {"ret", "ret1"});
}

// The help button lists the recovery tools' topic of the installed help file, line by line.
TEST_F(RecoverToolsTest, TheHelpListsTheRecoveryTopic) {
  run("#dialog rent\n#click help\n#dialog slide_help\n#select help_list 0\n#select help_list 8\n"
      "#close 1\n#close cancel\nRecoverEntityTools\n");
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  EXPECT_EQ(host.presenter().pending(), 0u);
}

TEST_F(RecoverToolsTest, AMissingDialogFileEndsTheCommand) {
  std::filesystem::remove(install.lisp() / "RENT.DCL");
  std::string out = run("RecoverEntityTools\n");
  EXPECT_NE(out.find("\n<*ERROR*> 대화상자를 올릴 수 없습니다."), std::string::npos) << out;
}

}  // namespace
}  // namespace modifytoolstest
