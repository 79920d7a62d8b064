// The example drafting script (examples/plan.scr) runs to its end with the modules loaded and
// draws the apartment's walls with the wall command: the outer walls between the columns, the
// inner walls joined to the walls they meet, the curved partition, the wall along a centre line
// and the annex; the doors and the windows cut into the walls; the terrace column; the title;
// member marks and a rain water pipe beside the plan; the annex walls hatched in section.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/db/hatch.h"
#include "host/db/lwpolyline.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "host/editor/session.h"
#include "host/geom/extents.h"
#include "walls/tests/example_plan_modules.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

class ExamplePlan : public WallDrawTest {
 protected:
  void SetUp() override {
    WallDrawTest::SetUp();
    ASSERT_EQ(LoadExamplePlanModules(host, install.root()), "");
    std::ifstream in(QV_EXAMPLES_DIR "/plan.scr");
    ASSERT_TRUE(in);
    std::stringstream script;
    script << in.rdbuf();
    run(script.str());
    drawn = lines();
    curved = arcs();
  }
  bool has(const Seg& s) const {
    for (const Seg& d : drawn)
      if (d.layer == s.layer && ((d.a.distanceTo(s.a) < 1e-6 && d.b.distanceTo(s.b) < 1e-6) ||
                                 (d.a.distanceTo(s.b) < 1e-6 && d.b.distanceTo(s.a) < 1e-6)))
        return true;
    return false;
  }
  std::vector<Seg> drawn;
  std::vector<ArcSeg> curved;
};

TEST_F(ExamplePlan, OuterWallsBetweenTheColumns) {
  const Seg expected[] = {
      // South: two walls 200 on the grid, their finish inside, the column faces opened; the
      // windows' openings from 1800 to 4200 and from 7650 to 9150.
      {"WAL", {250, 100}, {1800, 100}},
      {"WAL", {4200, 100}, {5750, 100}},
      {"WAL", {6250, -100}, {7650, -100}},
      {"WAL", {9150, -100}, {10550, -100}},
      {"FINISH", {250, 120}, {1825, 120}},
      {"FINISH", {9125, 120}, {10550, 120}},
      {"WAL", {250, -250}, {250, -100}},
      {"WAL", {250, 100}, {250, 250}},
      {"WAL", {5750, 100}, {5750, 250}},
      // East, north and west, run round anticlockwise with the finish inside; the east wall
      // opened for a window between 1450 and 2950, the north wall for the entrance door
      // between 3900 and 4800.
      {"WAL", {10700, 250}, {10700, 1450}},
      {"WAL", {10700, 2950}, {10700, 4125}},
      {"FINISH", {10680, 250}, {10680, 1475}},
      {"FINISH", {10680, 2925}, {10680, 4125}},
      {"WAL", {10550, 8300}, {6250, 8300}},
      {"FINISH", {5750, 8280}, {4800, 8280}},
      {"FINISH", {3900, 8280}, {250, 8280}},
      {"WAL", {3900, 8500}, {250, 8500}},
      {"WAL", {100, 8150}, {100, 250}},
  };
  for (const Seg& s : expected)
    EXPECT_TRUE(has(s)) << s.layer << " (" << s.a.x << ", " << s.a.y << ")-(" << s.b.x << ", "
                        << s.b.y << ")";
}

TEST_F(ExamplePlan, InnerWallsJoinTheWallsTheyMeet) {
  const Seg expected[] = {
      // Between the middle columns, 150, opened by the bedroom wall and the bedroom doors.
      {"WAL", {5925, 250}, {5925, 2700}},
      {"WAL", {5925, 3600}, {5925, 4800}},
      {"WAL", {5925, 5700}, {5925, 8150}},
      {"WAL", {6075, 250}, {6075, 2700}},
      {"WAL", {6075, 3600}, {6075, 4125}},
      {"WAL", {6075, 4275}, {6075, 4800}},
      {"WAL", {6075, 5700}, {6075, 8150}},
      // The bedroom wall by points, from the middle wall to the east wall's face; the east
      // wall's finish opened between its faces.
      {"WAL", {6075, 4275}, {10700, 4275}},
      {"WAL", {6075, 4125}, {10700, 4125}},
      {"FINISH", {10680, 4275}, {10680, 8150}},
      // The partition along its centre line, 100 thick.
      {"WAL", {4450, 1200}, {4450, 3000}},
      {"WAL", {4550, 1200}, {4550, 3000}},
      // The curved partition's tidied ends.
      {"WAL", {1140, 5600}, {1260, 5600}},
      {"WAL", {4060, 5600}, {3940, 5600}},
  };
  for (const Seg& s : expected)
    EXPECT_TRUE(has(s)) << s.layer << " (" << s.a.x << ", " << s.a.y << ")-(" << s.b.x << ", "
                        << s.b.y << ")";
  // The wall arcs (the toilet doors' swings are arcs too).
  std::vector<ArcSeg> walls;
  std::copy_if(curved.begin(), curved.end(), std::back_inserter(walls),
               [](const ArcSeg& a) { return a.layer == "WAL"; });
  EXPECT_TRUE(SameArcs(walls,
                       {{"WAL", {2600, 5600}, 1460, {1140, 5600}, {4060, 5600}},
                        {"WAL", {2600, 5600}, 1340, {1260, 5600}, {3940, 5600}}},
                       1e-6));
}

TEST_F(ExamplePlan, TheAnnexInnerWallOpensItsOuterWalls) {
  int southInnerFace = 0, innerWall = 0, southFinish = 0;
  for (const Seg& s : drawn) {
    if (s.a.x < 13000 || s.b.x < 13000) continue;
    if (s.layer == "WAL" && s.a.y == 100 && s.b.y == 100) ++southInnerFace;
    if (s.layer == "FINISH" && s.a.y == 120 && s.b.y == 120) ++southFinish;
    if (s.layer == "WAL" && s.a.x == s.b.x && (s.a.x == 15825 || s.a.x == 15975)) ++innerWall;
  }
  EXPECT_EQ(southInnerFace, 2);
  EXPECT_EQ(southFinish, 2);
  EXPECT_EQ(innerWall, 2);
}

TEST_F(ExamplePlan, TheWindowsCloseTheirJambsAndReturnTheFinish) {
  const Seg expected[] = {
      // Each jamb closed across the wall's two faces on the wall layer.
      {"WAL", {1800, 100}, {1800, -100}},
      {"WAL", {4200, 100}, {4200, -100}},
      {"WAL", {7650, 100}, {7650, -100}},
      {"WAL", {10700, 1450}, {10900, 1450}},
      // The finish returned into the wall to the steel frame, 25 inside the opening: the
      // frame band (80) centred in a wall of 220 measured from the finish.
      {"FINISH", {1825, 120}, {1825, 50}},
      {"FINISH", {4175, 120}, {4175, 50}},
      {"FINISH", {10680, 1475}, {10750, 1475}},
      // A sill line along the outer face over each opening.
      {"DOOR", {1800, -100}, {4200, -100}},
      {"DOOR", {10900, 1450}, {10900, 2950}},
  };
  for (const Seg& s : expected)
    EXPECT_TRUE(has(s)) << s.layer << " (" << s.a.x << ", " << s.a.y << ")-(" << s.b.x << ", "
                        << s.b.y << ")";
}

TEST_F(ExamplePlan, TheTerraceColumnCutsTheStepLine) {
  EXPECT_TRUE(has({"STAIR", {0, -1800, 0}, {5200, -1800, 0}}));
  EXPECT_TRUE(has({"STAIR", {5600, -1800, 0}, {10800, -1800, 0}}));
  int columnCircles = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id));
    if (c && !id.isErased() && c->center().distanceTo({5400, -1800, 0}) < 1e-9)
      columnCircles += (c->layer() == "WAL" && c->radius() == 200) +
                       (c->layer() == "FINISH" && c->radius() == 225);
  }
  EXPECT_EQ(columnCircles, 2);
}

TEST_F(ExamplePlan, DoorsAndWindowsStandInTheOpeningsTheyCut) {
  // Each door's entities lie in its opening and swing, inside the room it opens into; each
  // window's in its opening across the wall.
  struct Box {
    double x0, y0, x1, y1;
  };
  const Box doors[] = {{3800, 7300, 4900, 8510}, {5920, 4700, 7100, 5800},
                       {5920, 2600, 7100, 3700}, {1790, -210, 4210, 230},
                       {7640, -210, 9160, 230},  {10570, 1440, 11010, 2960}};
  int inDoor[6] = {0, 0, 0, 0, 0, 0};
  std::string stray;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    host::geom::Extents3d ext;
    if (!e || id.isErased() || e->layer() != "DOOR" || !e->extents(ext)) continue;
    bool placed = false;
    for (int i = 0; i < 6; ++i)
      if (ext.min().x >= doors[i].x0 && ext.min().y >= doors[i].y0 && ext.max().x <= doors[i].x1 &&
          ext.max().y <= doors[i].y1) {
        ++inDoor[i];
        placed = true;
      }
    if (!placed)
      stray += " (" + std::to_string(ext.min().x) + ", " + std::to_string(ext.min().y) + ")-(" +
               std::to_string(ext.max().x) + ", " + std::to_string(ext.max().y) + ")";
  }
  EXPECT_TRUE(stray.empty()) << stray;
  for (int n : inDoor)
    EXPECT_GT(n, 0);
}

TEST_F(ExamplePlan, TheTitleSymbolNamesThePlanAndItsScale) {
  std::vector<std::string> texts;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id)))
      texts.push_back(t->textString());
  for (const char* expected : {"A", "1", "평면도", "SCALE : 1 / 50"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
        << expected << " among " << ::testing::PrintToString(texts);
}

TEST_F(ExamplePlan, TheRoomNamesAndTheOverallDimensionAreDrawnByCommands) {
  struct Name {
    const char* text;
    host::geom::Point3d at;
  };
  std::vector<Name> names{
      {"거실", {3000, 4200, 0}}, {"침실 1", {8400, 6300, 0}}, {"침실 2", {8400, 2100, 0}}};
  int dimensions = 0;
  std::vector<std::string> chains;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const host::db::DbObject* o = host.db().peek(id);
    if (const auto* t = dynamic_cast<const host::db::Text*>(o)) {
      for (const Name& n : names)
        if (t->textString() == n.text) {
          EXPECT_EQ(t->layer(), "실명");
          EXPECT_DOUBLE_EQ(t->height(), 300);
          EXPECT_LT(t->alignmentPoint().distanceTo(n.at), 1e-9) << n.text;
        }
    } else if (const auto* d = dynamic_cast<const host::db::Dimension*>(o);
               d && d->layer() == "치수") {
      ++dimensions;
      EXPECT_EQ(d->measurementText(), "10800");
      EXPECT_DOUBLE_EQ(d->dimVarReal(40, "DIMSCALE", 1), 100);
    } else if (d) {
      // The dimension module's chains: the grid's two spans, the west side's two steps and
      // their overall dimension.
      chains.push_back(d->measurementText());
    }
  }
  EXPECT_EQ(dimensions, 1);
  EXPECT_EQ(chains, (std::vector<std::string>{"6,000", "4,800", "4,200", "4,200", "8,400"}));
  const host::db::DbObject* grid =
      host.db().peek(host.db().findRecord(host::db::Database::kLinetypeTable, "CENTER"));
  EXPECT_NE(grid, nullptr) << "the centre linetype is loaded";
}

TEST_F(ExamplePlan, TheGlassWallAndTheToiletFixturesStandSouthEastOfThePlan) {
  std::map<std::string, int> blocks;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* r = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id))) {
      if (r->blockName() != "gwd_frm" && r->blockName().rfind("1p-t", 0) != 0) continue;
      ++blocks[r->blockName()];
      EXPECT_GT(r->position().x, 8999) << r->blockName();
      EXPECT_LT(r->position().y, -2000) << r->blockName();
    }
  // Frames at both ends of the 6000 span and three between; three toilets; four washbowls.
  EXPECT_EQ(blocks["gwd_frm"], 5);
  EXPECT_EQ(blocks["1p-t214"], 3);
  EXPECT_EQ(blocks["1p-t117"], 4);
}

TEST_F(ExamplePlan, LightsHangInTheRoomsAndTheLegendCountsThem) {
  std::map<std::string, std::vector<host::geom::Point3d>> lights;  // in the plan, by symbol
  std::map<std::string, int> samples;                              // in the legend
  std::vector<std::string> legend;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    const host::db::DbObject* o = host.db().peek(id);
    if (const auto* r = dynamic_cast<const host::db::BlockReference*>(o)) {
      if (r->blockName() != "CL" && r->blockName() != "DL") continue;
      if (r->position().x > 0)
        lights[r->blockName()].push_back(r->position());
      else
        ++samples[r->blockName()];
    }
    if (const auto* t = dynamic_cast<const host::db::Text*>(o)) {
      const host::geom::Point3d at = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
      if (at.x < -1000 && at.y > 7000) legend.push_back(t->textString());
    }
  }
  const std::vector<host::geom::Point3d> ceiling{{8400, 7300, 0}, {8400, 3100, 0}},
      down{{1500, 1500, 0}, {3200, 1500, 0}};
  EXPECT_EQ(lights["CL"], ceiling);
  EXPECT_EQ(lights["DL"], down);
  EXPECT_EQ(samples["CL"], 1);
  EXPECT_EQ(samples["DL"], 1);
  EXPECT_EQ(std::count(legend.begin(), legend.end(), "범례"), 1);
  EXPECT_EQ(std::count(legend.begin(), legend.end(), "2"), 2);  // each symbol counted twice
}

TEST_F(ExamplePlan, TheParkingLotBesideThePlanHoldsTenNumberedStalls) {
  int stalls = 0;
  std::vector<std::string> numbers;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    host::geom::Extents3d ext;
    if (!e || id.isErased() || !e->extents(ext)) continue;
    if (e->layer() == "PARKING") {
      ++stalls;
      EXPECT_GE(ext.min().x, 18999.0);
      EXPECT_GE(ext.min().y, -1e-6);
      EXPECT_LE(ext.max().y, 10000 + 1e-6);
    }
    if (const auto* t = dynamic_cast<const host::db::Text*>(e); t && e->layer() == "TEX")
      if (ext.min().x > 18999 && ext.min().y > -1) numbers.push_back(t->textString());
  }
  EXPECT_EQ(stalls, 10);
  std::sort(numbers.begin(), numbers.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(ExamplePlan, TheLeaderAndTheRoomAreaTableBesideThePlan) {
  std::map<std::string, std::string> layers;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id)))
      layers[t->textString()] = t->layer();
  for (const char* expected :
       {"THK200 철근콘크리트 벽", "THK50 단열재", "주방", "욕실", "  36.50", "    11.04"})
    EXPECT_EQ(layers[expected], "TEX") << expected;
  int tableLines = 0;
  for (const Seg& s : drawn)
    if (s.layer == "UNITTABLE") ++tableLines;
  EXPECT_EQ(tableLines, 6 + 4);
}

TEST_F(ExamplePlan, MemberMarksAndTheRainWaterPipeBesideThePlan) {
  int letters = 0, hexagons = 0, outlines = 0, pipePieces = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    if (!e || id.isErased()) continue;
    if (const auto* t = dynamic_cast<const host::db::Text*>(e))
      letters += (t->textString() == "C" || t->textString() == "G") && t->layer() == "TEX";
    if (std::string(e->dxfName()) == "LWPOLYLINE" && e->layer() == "MARK") ++hexagons;
    if (std::string(e->dxfName()) == "INSERT" && e->layer() == "MARK") ++outlines;
  }
  for (const Seg& s : drawn)
    if (s.layer == "WAL" && s.a.x == 17800 && s.b.x == 17800 && std::abs(s.a.y - s.b.y) > 800)
      ++pipePieces;
  EXPECT_EQ(letters, 2);
  EXPECT_EQ(hexagons, 1);
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(pipePieces, 5);  // 5500 at a pitch of 1000: pieces of 850 and a rest of 500
}

TEST_F(ExamplePlan, AStairInSectionNorthOfThePlan) {
  // Foot (1000,12000), top of the last riser (3700,13800), landing to (5000,13800): t 300, h 180.
  std::vector<std::vector<host::geom::Point3d>> work;
  int rails = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* p = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
    if (!p || id.isErased()) continue;
    if (p->layer() == "WORK") {
      work.emplace_back();
      for (const auto& v : p->vertices())
        work.back().push_back({v.pt.x, v.pt.y, 0});
    }
    rails += p->layer() == "STAIR" && p->isClosed() && p->vertices().size() == 8;
  }
  ASSERT_EQ(work.size(), 2u);  // the step profile and the landing slab's underside
  ASSERT_EQ(work[0].size(), 21u);
  EXPECT_LT(work[0][0].distanceTo({1000, 12000, 0}), 1e-6);
  EXPECT_LT(work[0][2].distanceTo({1300, 12180, 0}), 1e-6);
  EXPECT_LT(work[0].back().distanceTo({5000, 13800, 0}), 1e-6);
  ASSERT_EQ(work[1].size(), 3u);
  EXPECT_LT(work[1].back().distanceTo({5000, 13650, 0}), 1e-6);
  EXPECT_EQ(rails, 1);
}

TEST_F(ExamplePlan, TheSiteAreaTableSouthEastOfTheParkingLotAddsUpItsThreeTriangles) {
  int boundaries = 0, circles = 0;
  double rows = 0, total = 0;
  std::vector<std::string> formulas;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    host::geom::Extents3d ext;
    if (!e || id.isErased() || !e->extents(ext) || ext.min().x < 31500) continue;
    if (std::string(e->dxfName()) == "LWPOLYLINE") ++boundaries;
    if (dynamic_cast<const host::db::Circle*>(e) && e->layer() == "AREA") ++circles;
    const auto* t = dynamic_cast<const host::db::Text*>(e);
    if (!t || e->layer() != "TEX") continue;
    const std::string text = t->textString();
    if (text.find(" x ") != std::string::npos) formulas.push_back(text);
    // The area column's values stand right-aligned, the total centred in its last row.
    if (text.find('.') != std::string::npos && text.find(' ') == std::string::npos) {
      if (t->horizontalMode() == host::db::TextHorzMode::kRight)
        rows += std::stod(text);
      else
        total = std::stod(text);
    }
  }
  EXPECT_EQ(boundaries, 1);
  EXPECT_EQ(circles, 3 + 3);  // the triangles' numbers and the rows'
  EXPECT_EQ(formulas.size(), 3u);
  EXPECT_NEAR(total, rows, 1e-9);
  EXPECT_NEAR(total, 70, 0.1);  // the pentagon's 70 m², rows rounded
}

TEST_F(ExamplePlan, TagSymbolsMarkTheBedroomsAreaASectionAndALevel) {
  std::map<std::string, host::geom::Point3d> texts;
  std::map<std::string, int> blocks;
  // By X, the texts of the area box's lower band (a legend's count may read the same).
  std::map<double, std::string> areaTexts;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    const host::db::DbObject* o = host.db().peek(id);
    // The area module's numbers and table are checked on their own.
    if (const auto* t = dynamic_cast<const host::db::Text*>(o); t && t->layer() != "AREATEXT") {
      const host::geom::Point3d at = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
      texts[t->textString()] = at;
      if (at.y > 600 && at.y < 900 && at.x > 7300 && at.x < 9600) areaTexts[at.x] = t->textString();
    }
    if (const auto* r = dynamic_cast<const host::db::BlockReference*>(o)) ++blocks[r->blockName()];
  }
  // The bedroom between the middle wall and the east wall, south of the bedroom wall.
  ASSERT_TRUE(texts.count("작은방"));
  EXPECT_LT(texts["작은방"].distanceTo({8400, 1180, 0}), 1e-6);
  // Its floor up to the finish lines and the columns' corners, across the door's swing and
  // the window's opening: 18.403 m2, 5.567 py.
  std::string area;
  for (const auto& [x, text] : areaTexts)
    area += text;
  EXPECT_EQ(area, "18.403M25.567Py");
  for (const char* block : {"mk-sech1", "mk-sech2", "mk-secf", "le-mark"})
    EXPECT_EQ(blocks[block], 1) << block;
  EXPECT_TRUE(texts.count("단면 A"));
  EXPECT_TRUE(texts.count("FL :±0"));
}

TEST_F(ExamplePlan, TheAnnexWallsHatchedInSection) {
  host::geom::Extents2d box;
  int bands = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* h = dynamic_cast<const host::db::Hatch*>(host.db().peek(id));
    if (!h || id.isErased() || h->layer() != "HAT" || h->patternName() != "U") continue;
    ++bands;
    EXPECT_NEAR(h->patternAngle(), M_PI / 4, 1e-9);
    host::db::TypedValues data;
    ASSERT_EQ(host::db::entget(id, data), host::ErrorStatus::eOk);
    bool inLoop = false;
    for (const host::db::TypedValue& g : data) {
      inLoop = inLoop || g.code == 92;
      if (inLoop && g.code == 10) box.addPoint({g.point().x, g.point().y});
    }
  }
  // One band a side, the south side in two; their outline is the annex's outer faces.
  EXPECT_EQ(bands, 5);
  EXPECT_NEAR(box.min().x, 13400, 1e-6);
  EXPECT_NEAR(box.min().y, -100, 1e-6);
  EXPECT_NEAR(box.max().x, 18400, 1e-6);
  EXPECT_NEAR(box.max().y, 4300, 1e-6);
}

TEST_F(ExamplePlan, TheAnnexRoomsAreMeasuredAndTheirAreaTableIsPlaced) {
  // Each room pointed gives its own closed boundary; the table closes with the two rooms' total
  // in square metres and in pyeong.
  int boundaries = 0;
  std::vector<std::string> table;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const host::db::DbObject* o = host.db().peek(id);
    if (const auto* pl = dynamic_cast<const host::db::LwPolyline*>(o);
        pl && pl->layer() == "AREABOUNDARY") {
      ++boundaries;
      EXPECT_TRUE(pl->isClosed());
      EXPECT_EQ(pl->numVerts(), 4u);
    } else if (const auto* t = dynamic_cast<const host::db::Text*>(o);
               t && t->layer() == "AREATEXT" && t->alignmentPoint().y < -9000) {
      table.push_back(t->textString());
    }
  }
  EXPECT_EQ(boundaries, 2);
  EXPECT_EQ(std::count(table.begin(), table.end(), "2.225 X 4.000"), 2);
  ASSERT_GE(table.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(table.end() - 3, table.end()),
            (std::vector<std::string>{"합계", "17.80", "5.38"}));
}

TEST_F(ExamplePlan, TheA2FormFramesThePlanWithItsTitlesWrittenInTheirBoxes) {
  // The form inserted at 1/100 by the form window, then moved with its titles by this much.
  const host::geom::Vector3d moved(-8850, -20000, 0);
  constexpr double kScale = 100;
  int forms = 0;
  host::geom::Extents3d drawing;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    host::geom::Extents3d ext;
    if (!e || id.isErased()) continue;
    if (const auto* r = dynamic_cast<const host::db::BlockReference*>(e);
        r && host::sameIgnoringAsciiCase(r->blockName(), "A2FORM")) {
      ++forms;
      EXPECT_EQ(r->scaleFactors().x, kScale);
      EXPECT_LT(r->position().distanceTo(host::geom::Point3d(0, 0, 0) + moved), 1e-9);
      EXPECT_EQ(r->layer(), "0");
    } else if (e->extents(ext)) {
      drawing.addExtents(ext);
    }
  }
  EXPECT_EQ(forms, 1);
  // Everything else lies inside the sheet's inner border (10 to 584 by 10 to 410).
  EXPECT_GT(drawing.min().x, 10 * kScale + moved.x);
  EXPECT_GT(drawing.min().y, 10 * kScale + moved.y);
  EXPECT_LT(drawing.max().x, 584 * kScale + moved.x);
  EXPECT_LT(drawing.max().y, 410 * kScale + moved.y);

  // Each title in its box of the form's box file (form units), as typed in the form window;
  // the scale written from the drawing scale.
  struct Title {
    const char* text;
    double x0, y0, x1, y1;
  } const expected[] = {
      {"쿼벤트 아파트 신축공사", 429, 58, 584, 66},
      {"101동 단위세대", 429, 50, 584, 58},
      {"단위세대 평면도", 429, 42, 584, 50},
      {"QV-2026-01", 429, 34, 584, 42},
      {"김설계", 429, 26, 464, 34},
      {"이검토", 489, 26, 524, 34},
      {"박승인", 549, 26, 584, 34},
      {"A-101", 429, 18, 464, 26},
      {"2026-12-16", 489, 18, 584, 26},
      {"1 / 100", 429, 10, 464, 18},
      {"1 / 12", 489, 10, 584, 18},
  };
  for (const Title& title : expected) {
    const double x0 = title.x0 * kScale + moved.x, y0 = title.y0 * kScale + moved.y;
    const double x1 = title.x1 * kScale + moved.x, y1 = title.y1 * kScale + moved.y;
    int found = 0;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
      if (!t || id.isErased() || t->textString() != title.text) continue;
      ++found;
      host::geom::Extents3d ext;
      ASSERT_TRUE(t->extents(ext)) << title.text;
      EXPECT_TRUE(ext.min().x >= x0 && ext.max().x <= x1 && ext.min().y >= y0 && ext.max().y <= y1)
          << title.text << ": (" << ext.min().x << ", " << ext.min().y << ")-(" << ext.max().x
          << ", " << ext.max().y << ")";
      EXPECT_DOUBLE_EQ(t->height(), 3 * kScale) << title.text;
    }
    EXPECT_EQ(found, 1) << title.text;
  }
}

// The plan opens as it was left: its view takes in the whole drawing, the sheet moved
// south-west of the plan included, not the limits alone.
TEST_F(ExamplePlan, TheViewLeftShowsTheWholeDrawing) {
  host::geom::Extents3d drawing;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    host::geom::Extents3d ext;
    if (e && !id.isErased() && e->extents(ext)) drawing.addExtents(ext);
  }
  host::editor::Document* doc = host.session().currentDocument();
  ASSERT_NE(doc, nullptr);
  const double height = host.session().sysvars().getReal(doc, "VIEWSIZE", 0);
  const host::geom::Point3d center = host.session().sysvars().getPoint(doc, "VIEWCTR");
  const double halfWidth = height * host::editor::kViewAspect / 2;
  EXPECT_LE(center.x - halfWidth, drawing.min().x + 1e-6);
  EXPECT_GE(center.x + halfWidth, drawing.max().x - 1e-6);
  EXPECT_LE(center.y - height / 2, drawing.min().y + 1e-6);
  EXPECT_GE(center.y + height / 2, drawing.max().y - 1e-6);
  // The form's lower left corner, not only the plan's, is in it.
  EXPECT_LE(center.y - height / 2, -20000 + 1e-6);
}

}  // namespace
}  // namespace walltest
