// Module marks: modular dimensions must get their half marks at the right ends and sides,
// neighbours' marks must merge into one centre mark, a second run must replace rather than
// double them, the blocks must follow the sizes and the layer set in dialog 174, and the
// dialog must refuse a size of 0, read no size that is no number above 0 from the settings
// file, and never offer DEFPOINTS.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dimensions/dimension_makers.h"
#include "dimensions/dimension_settings.h"
#include "dimensions/module_marks.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/os/ini_file.h"
#include "runtime/color_tools.h"
#include "runtime/host_calls.h"
#include "rxSymbolTables.h"

namespace qv::dim {
namespace {

using host::geom::Point3d;

// One insert read back from model space, with its rotation already turned from radians into
// degrees.
struct Mark {
  std::string name;
  Point3d at;
  double xScale, yScale, rotationDegrees;
  std::string layer;
};

// Dimensions are made directly with rotated(), the command runs through mark() or a script, and
// the result is read back either as inserts in model space or as the contents of the mark blocks.
// DIMSCALE 50 is the scale expected on each insert, so a block size of 3 measures 150 in the
// drawing.
class ModuleMarks : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 50);
    run(dimtest::kDimensionCommand);
  }
  // Both measured points lie on y 0 and the dimension line at height y, so a negative y puts the
  // line below the points.
  ObjectId rotated(double x1, double x2, double y) {
    return MakeRotatedDim({x1, 0, 0}, {x2, 0, 0}, {x2, y, 0}, 0);
  }
  std::vector<Mark> marks() {
    std::vector<Mark> out;
    // Inserts are taken in drawing order and erased ones are skipped. Without the skip, marks
    // replaced by a second run could still be counted.
    for (ObjectId id : host.db().modelSpaceEntities()) {
      auto* insert = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id));
      if (!insert || insert->isErased()) continue;
      out.push_back({insert->blockName(), insert->position(), insert->scaleFactors().x,
                     insert->scaleFactors().y, insert->rotation() * 180 / std::numbers::pi,
                     insert->layer()});
    }
    return out;
  }
  // "NAME x,y" of each mark, in drawing order.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Mark& m : marks()) {
      char text[96];
      // Adding 0.0 turns a rounded negative zero into plain zero, which would otherwise print as
      // "-0" and fail the comparison.
      std::snprintf(text, sizeof text, "%s %.0f,%.0f", m.name.c_str(), std::round(m.at.x) + 0.0,
                    std::round(m.at.y) + 0.0);
      out.push_back(text);
    }
    return out;
  }
  // The given selection is followed by an Enter of its own, so "all\n" both selects everything and
  // ends the selection before the position is typed.
  std::string mark(const char* select, const char* position) {
    return run(std::string("#dialog 174\n#click 1\nQvModuleDraw\n") + select + "\n" + position +
               "\n");
  }
  // The block's entities: "LINE x1,y1 x2,y2", "CIRCLE x,y r", "ARC x,y r a1 a2" on their layer.
  std::vector<std::string> block(const char* name) {
    std::vector<std::string> out;
    // A block that does not exist gives an empty list, so a missing block shows as a failed
    // comparison.
    const auto* record = dynamic_cast<const host::db::BlockTableRecord*>(
        host.db().peek(host.db().findRecord(host::db::Database::kBlockTable, name)));
    if (!record) return out;
    char text[160];
    for (ObjectId id : record->entities()) {
      const host::db::DbObject* o = host.db().peek(id);
      if (auto* l = dynamic_cast<const host::db::Line*>(o)) {
        std::snprintf(text, sizeof text, "LINE %g,%g %g,%g %s", l->startPoint().x,
                      l->startPoint().y, l->endPoint().x, l->endPoint().y, l->layer().c_str());
      } else if (auto* c = dynamic_cast<const host::db::Circle*>(o)) {
        std::snprintf(text, sizeof text, "CIRCLE %g,%g %g %s", c->center().x, c->center().y,
                      c->radius(), c->layer().c_str());
      } else if (auto* a = dynamic_cast<const host::db::Arc*>(o)) {
        std::snprintf(text, sizeof text, "ARC %g,%g %g %g %g %s", a->center().x, a->center().y,
                      a->radius(), a->startAngle() * 180 / std::numbers::pi,
                      a->endAngle() * 180 / std::numbers::pi, a->layer().c_str());
      } else {
        continue;
      }
      out.push_back(text);
    }
    return out;
  }
  // Writes one key of the module section into the settings file, which has to happen before the
  // run that reads it.
  void setting(const char* key, const std::string& value) {
    host::os::writeProfileString("MODULEDLG", key, value, install.info() / "QVCFG.INI");
  }
};

TEST_F(ModuleMarks, TheSevenBlocksFollowTheSizesOnTheLayerSet) {
  // The selection is left empty. The blocks must be defined even when no dimension is marked.
  const std::string out = run("#dialog 174\n#click 1\nQvModuleDraw\n\n");
  EXPECT_NE(out.find("\n>> Module Draw.."), std::string::npos) << out;
  const std::string layer = " " + dimensionLayerName();
  struct Case {
    const char* name;
    std::vector<std::string> entities;
  } cases[] = {
      {"Z_C", {"LINE 0,0 0,6", "CIRCLE 0,9 3"}},
      {"Z_CL", {"LINE 0,0 0,3", "LINE 0,3 -3,3", "LINE -3,3 -3,6", "CIRCLE -3,9 3"}},
      {"Z_CR", {"LINE 0,0 0,3", "LINE 0,3 3,3", "LINE 3,3 3,6", "CIRCLE 3,9 3"}},
      {"Z_HL", {"LINE 0,0 0,12", "ARC 0,9 3 270 90"}},
      {"Z_HR", {"LINE 0,0 0,12", "ARC 0,9 3 90 270"}},
      {"Z_HLL", {"LINE 0,0 0,3", "LINE 0,3 -3,3", "LINE -3,3 -3,12", "ARC -3,9 3 270 90"}},
      {"Z_HRR", {"LINE 0,0 0,3", "LINE 0,3 3,3", "LINE 3,3 3,12", "ARC 3,9 3 90 270"}},
  };
  for (Case& c : cases) {
    for (std::string& e : c.entities)
      e += layer;
    EXPECT_EQ(block(c.name), c.entities) << c.name;
  }
  // Another size reshapes every block, so the marks drawn show it.
  run("#dialog 174\n#set 1002 10\n#set 1001 8\n#click 1\nQvModuleDraw\n\n");
  EXPECT_EQ(block("Z_HRR"),
            (std::vector<std::string>{"LINE 0,0 0,5" + layer, "LINE 0,5 4,5" + layer,
                                      "LINE 4,5 4,18" + layer, "ARC 4,14 4 90 270" + layer}));
  EXPECT_EQ(block("Z_C"),
            (std::vector<std::string>{"LINE 0,0 0,10" + layer, "CIRCLE 0,14 4" + layer}));
}

TEST_F(ModuleMarks, AChainGetsHalfMarksAtItsEndsAndOneCentreMarkBetween) {
  // The two dimensions share the end at x 3000, where a right half and a left half would meet. One
  // Z_C takes their place.
  rotated(0, 3000, 1000);
  rotated(3000, 5400, 1000);
  mark("all\n", "3000,1300");
  EXPECT_EQ(names(), (std::vector<std::string>{"Z_HL 0,1300", "Z_C 3000,1300", "Z_HR 5400,1300"}));
  for (const Mark& m : marks()) {
    EXPECT_EQ(m.xScale, 50);
    EXPECT_EQ(m.yScale, 50);
    EXPECT_NEAR(m.rotationDegrees, 0, 1e-9);
    // The inserts lie on the current layer, unlike the lines inside the blocks, which are on the
    // layer set in the dialog.
    EXPECT_EQ(m.layer, sysString("CLAYER"));
  }
  // A second run replaces the marks.
  mark("all\n", "3000,1300");
  EXPECT_EQ(names().size(), 3u);
}

TEST_F(ModuleMarks, AShortDimensionCarriesItsMarksBesideTheStem) {
  // At scale 50 the half circles have a radius of 150, so two of them facing inwards need 300 in a
  // span of 200. The marks step outwards instead: Z_HLL to the left at 0 and Z_CR to the right at
  // 200, while the end at 3200 keeps its plain half mark.
  rotated(0, 200, 1000);
  rotated(200, 3200, 1000);
  mark("all\n", "200,1300");
  EXPECT_EQ(names(), (std::vector<std::string>{"Z_HLL 0,1300", "Z_CR 200,1300", "Z_HR 3200,1300"}));
}

TEST_F(ModuleMarks, OnlyModularDimensionsShowingTheirValueAreMarked) {
  // 2450 is 50 off a whole hundred, whereas the 2400 in the chain above is marked. The second
  // dimension measures 3000, and only its replaced text keeps it from being marked.
  rotated(0, 2450, 1000);
  const ObjectId eq = rotated(3000, 6000, 1000);
  host::db::Dimension* d = nullptr;
  ASSERT_EQ(host.db().open(d, eq, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  d->setTextOverride("EQ");
  // The dimension is closed before the command runs, so that it is not still held open for
  // writing.
  d->close();
  const std::string out = run("#dialog 174\n#click 1\nQvModuleDraw\nall\n\n");
  EXPECT_TRUE(names().empty()) << out;
  // No position was asked.
  EXPECT_EQ(out.find("\n위치: "), std::string::npos) << out;
}

TEST_F(ModuleMarks, BelowTheLineTheMarksSwapAndTurnRound) {
  rotated(0, 3000, -1000);
  mark("all\n", "1000,-1300");
  const auto m = marks();
  ASSERT_EQ(m.size(), 2u);
  // Turned by 180 degrees a block swaps its sides. Z_HR, whose arc is the left half, then opens to
  // the right and so fits the left end at 0; Z_HL does the same at 3000.
  EXPECT_EQ(names(), (std::vector<std::string>{"Z_HR 0,-1300", "Z_HL 3000,-1300"}));
  for (const Mark& one : m)
    EXPECT_NEAR(one.rotationDegrees, 180, 1e-9);
}

TEST_F(ModuleMarks, AFixedPositionAsksNothing) {
  setting("FIXCHECK", "1");
  // The 400 counts in drawing units from the dimension line, 1000 + 400 = 1400, and is not
  // multiplied by DIMSCALE.
  setting("POS", "400");
  rotated(0, 3000, 1000);
  const std::string out = run("#dialog 174\n#click 1\nQvModuleDraw\nall\n\n");
  EXPECT_EQ(out.find("\n위치: "), std::string::npos) << out;
  EXPECT_EQ(names(), (std::vector<std::string>{"Z_HL 0,1400", "Z_HR 3000,1400"}));
}

TEST_F(ModuleMarks, SizesTheFileCannotGiveKeepTheirDefaultsAndAreNamed) {
  // One value is no number, one is below zero and one is nan, while COLOR is readable. Only the
  // first three may fall back to 6, 6 and 0.
  setting("LENGTH", "abc");
  setting("DIAMETER", "-2");
  setting("POS", "nan");
  setting("COLOR", "3");
  const std::string out = run("#dialog 174\n#click 1\nQvModuleDraw\n\n");
  for (const char* refused :
       {"[MODULEDLG] LENGTH=abc: ", "[MODULEDLG] DIAMETER=-2: ", "[MODULEDLG] POS=nan: "})
    EXPECT_NE(out.find(refused), std::string::npos) << refused << out;
  // OK wrote the defaults over the keys in their places.
  EXPECT_EQ(section("MODULEDLG"),
            (std::vector<std::string>{"LENGTH=6.000000", "DIAMETER=6.000000", "POS=0.000000",
                                      "COLOR=3", "LAYER=" + dimensionLayerName(), "FIXCHECK=0"}))
      << out;
  // A centre at 9 and a radius of 3 show that the blocks were really built from the defaults,
  // beyond their being written to the file.
  EXPECT_EQ(block("Z_C")[1], "CIRCLE 0,9 3 " + dimensionLayerName());
}

TEST_F(ModuleMarks, TheDialogRefusesASizeOfNothingAndOffersNoDefpoints) {
  rxMakeLayer("DEFPOINTS", 7, "CONTINUOUS");
  rxMakeLayer("RED", 1, "CONTINUOUS");
  const std::string out =
      run("#dialog 174\n#set 1001 0\n#click 1\n#msgbox ok 두 값중 어느 하나라도 0일수는 없습니다.\n"
          "#click 2\nQvModuleDraw\n");
  EXPECT_TRUE(section("MODULEDLG").empty()) << out;
  // The layer list is checked on a dialog created directly, without a command, so that its
  // controls can be asked. The layers are made beforehand so that both could be listed.
  ModuleSettings settings;
  CModuleDlg dialog(settings);
  ASSERT_TRUE(dialog.create());
  auto* combo = dialog.get<host::ui::ComboBox>(CModuleDlg::kLayer);
  ASSERT_NE(combo, nullptr);
  EXPECT_LT(combo->findStringExact(-1, "DEFPOINTS"), 0);
  EXPECT_GE(combo->findStringExact(-1, "RED"), 0);
  // Choosing a layer as a user would must also move the colour button to that layer's colour, 1
  // for RED.
  combo->userSet("RED");
  EXPECT_EQ(dialog.ColorButton().GetColor(), AciToColorref(1));
  dialog.destroy();
}

}  // namespace
}  // namespace qv::dim
