// The area in pyeong: an area by points or by a picked circle, polyline or region is shown in
// the drawing's units, square metres and pyeong (worked out from the number shown), typed in
// and worked out again, written as two texts with the dialog's style, height, layer and colour
// in a turned UCS as in the world; the older build takes lightweight polylines only, and of two
// loaded builds the one registered last answers "Hanmet".
#include <gtest/gtest.h>

#include "area/hanmet.h"
#include "area/tests/calc_fixture.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/region.h"
#include "host/db/text.h"
#include "host/editor/session.h"
#include "host/ui/scripted_presenter.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/text_style_helpers.h"
#include "testing/turned_ucs.h"

namespace calctest {
namespace {

using qv::calc::AddHanmetText;
using qv::calc::HanmetValues;
using qv::calc::kCalcToolsHanmet;

// SetUp registers this row under the QV96_CALC_COMMANDS group, so the scripts below start the
// command by typing "Hanmet", as a user would.
const qv::CommandRow kHanmet[] = {{"QvHanmet", "Hanmet", 0, qv::calc::hanmetCommand}};

// The command keeps its dialog values in module state that outlasts the dialog. The tests read
// them there after a script ends, and the state is reset on both sides of each test so that no
// values carry over.
class AreaInPyeong : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    qv::resetModuleStates();
    qv::registerCommands("QV96_CALC_COMMANDS", kHanmet);
  }
  void TearDown() override {
    qv::resetModuleStates();
    CalcTest::TearDown();
  }
  // Looked up afresh on each call, so no test holds a reference across resetModuleStates.
  HanmetValues& values() { return qv::calc::hanmetValues(kCalcToolsHanmet); }
  bool script(const std::string& lines) {
    std::string error;
    // A failed run does not stop the test. The output is taken only for the failure message, so
    // after a good run it is still there for the test to search.
    const bool ok = host.runScript(lines, &error);
    EXPECT_TRUE(ok) << error << host.takeOutput();
    expectScriptUsed();
    return ok;
  }
  host::db::ObjectId circle(double radius) {
    host::db::ObjectId id;
    EXPECT_EQ(host.db().appendEntity(std::make_unique<host::db::Circle>(pt(0, 0), radius), id),
              host::ErrorStatus::eOk);
    return id;
  }
  // Live texts in model space order, which the tests rely on when they index the result: the
  // square metres text comes before the pyeong text. The pointers are borrowed from the database.
  std::vector<const host::db::Text*> texts() {
    std::vector<const host::db::Text*> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id)); t && !id.isErased())
        out.push_back(t);
    return out;
  }
};

TEST_F(AreaInPyeong, ACirclePickedAndDrawnGivesTwoTextsBelowEachOther) {
  circle(1000);
  // Button 601 asks for an entity, and 1000,0 lies on the circle's edge. Button 1 closes the
  // dialog and asks where the texts go.
  script("Hanmet\n#dialog 600\n#click 601\n1000,0\n#click 1\n0,0\n");
  // Pi times 1000 squared, to four decimals. Divided by 1,000,000 it shows as 3.14 square metres,
  // and at about 3.3058 square metres to the pyeong that is 0.95.
  EXPECT_EQ(values().area, "3141592.6536");
  EXPECT_EQ(values().squareMetres, "3.14");
  EXPECT_EQ(values().pyeong, "0.95");
  const std::vector<const host::db::Text*> made = texts();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->textString(), "면적(M2) : 3.14");
  EXPECT_EQ(made[1]->textString(), "면적(PY) : 0.95");
  EXPECT_EQ(made[0]->alignmentPoint(), host::geom::Point3d(0, 0, 0));
  // The second text stands 450 lower, three times the text height of 150.
  EXPECT_EQ(made[1]->alignmentPoint(), host::geom::Point3d(0, -450, 0));
  for (const host::db::Text* t : made) {
    EXPECT_EQ(t->height(), 150);
    EXPECT_EQ(t->horizontalMode(), host::db::TextHorzMode::kLeft);
    EXPECT_EQ(t->verticalMode(), host::db::TextVertMode::kTop);
    EXPECT_EQ(t->layer(), "0");
    EXPECT_EQ(t->colorIndex(), 256);
  }
  const std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n>> Area Py..."), std::string::npos);
  EXPECT_NE(out.find("\nSelect Entity : "), std::string::npos);
}

TEST_F(AreaInPyeong, PointsTypedAreasAndTheShownDecimalsGiveTheValues) {
  const struct {
    const char* name;
    // Set before the dialog opens. In the LUPREC 0 row the triangle measures 2000 x 1000.0006 / 2
    // = 1000000.6, which rounds to 1000001. Seven decimals then show 1.0000010, where the
    // unrounded area would show 1.0000006.
    const char* luprec;
    const char* steps;
    const char* area;
    const char* squareMetres;
    const char* pyeong;
  } cases[] = {
      {"four points", "4", "#click 500\n0,0\n12000,0\n12000,5000\n0,5000\n\n", "60000000.0000",
       "60.00", "18.15"},
      {"two points", "4", "#click 500\n0,0\n12000,0\n\n", "0.0000", "0.00", "0.00"},
      {"points at site coordinates", "4",
       "#click 500\n50000000,50000000\n50012000,50000000\n50012000,50005000\n"
       "50000000,50005000\n\n",
       "60000000.0000", "60.00", "18.15"},
      {"an area typed, Enter in its field", "4", "#set 602 33058000\n#focus 602\n#key Enter\n",
       "33058000", "33.06", "10.00"},
      {"LUPREC 0 rounds the area before the values", "0",
       "#set 607 7\n#click 500\n0,0\n2000,0\n0,1000.0006\n\n", "1000001", "1.0000010", "0.30"},
      {"escape discards the points", "4", "#click 500\n0,0\n10,0\n#break\n", "0.0000", "0.00",
       "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset the escape row, which expects zeros, could show the area left by the row
    // before it.
    qv::resetModuleStates();
    script(std::string("(setvar \"LUPREC\" ") + c.luprec + ")\nHanmet\n#dialog 600\n" + c.steps +
           "#click 2\n");
    EXPECT_EQ(values().area, c.area);
    EXPECT_EQ(values().squareMetres, c.squareMetres);
    EXPECT_EQ(values().pyeong, c.pyeong);
  }
  // Every row leaves through button 2, which must draw nothing.
  EXPECT_TRUE(texts().empty());
}

TEST_F(AreaInPyeong, RegionsAndPolylinesHaveAreasOtherEntitiesAreAskedAgain) {
  host::geom::RegionFace face;
  face.outer.closed = true;
  // A rectangle of 4000 x 3000, hence the expected area of 12000000.
  face.outer.vertices = {{{5000, 0}, 0}, {{9000, 0}, 0}, {{9000, 3000}, 0}, {{5000, 3000}, 0}};
  host::db::ObjectId id;
  ASSERT_EQ(host.db().appendEntity(
                std::make_unique<host::db::Region>(std::vector{face}, 0.0, "Tue Dec 15 2026"), id),
            host::ErrorStatus::eOk);
  text("A", -5000, 0, 100);
  // The first pick lands on the text "A" and is refused. The second, on the region's right edge,
  // answers the repeated prompt within the same run.
  script("Hanmet\n#dialog 600\n#click 601\n-4990,50\n9000,1500\n#click 2\n");
  EXPECT_EQ(values().area, "12000000.0000");
  EXPECT_EQ(qvtest::Occurrences(host.takeOutput(), "\n<*ERROR*>Invalid Entity..."), 1u);
}

TEST_F(AreaInPyeong, ALayerChoiceResetsTheColourAndAPickedColourGoesOnBothTexts) {
  // T1 gets colour 3, different from the colours 5 and 2 picked below, so a colour taken from the
  // layer could not pass for a picked one.
  run("-layer\nn\nT1\nc\n3\nT1\n\n");
  circle(1000);
  script("Hanmet\n#dialog 600\n#click 601\n1000,0\n#click 612\n#color 5\n#click 1\n0,0\n");
  ASSERT_EQ(texts().size(), 2u);
  for (const host::db::Text* t : texts())
    EXPECT_EQ(t->colorIndex(), 5);
  EXPECT_EQ(values().color, 5);
  // Another layer: ByLayer again, shown with the layer's colour.
  qv::resetModuleStates();
  // The order matters: colour 2 is picked first, then choosing the layer must discard it.
  script("Hanmet\n#dialog 600\n#click 612\n#color 2\n#select 610 1\n#click 1\n0,-2000\n");
  EXPECT_EQ(values().layer, "T1");
  EXPECT_EQ(values().color, 256);
  const std::vector<const host::db::Text*> made = texts();
  // The reset clears the module's values but not the drawing, so the first run's two texts are
  // still counted and made[3] is the second run's pyeong text.
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[3]->layer(), "T1");
  EXPECT_EQ(made[3]->colorIndex(), 256);
}

TEST_F(AreaInPyeong, AStyleMissingFromTheDrawingGivesTheCurrentOne) {
  CreateTextStyle("HG", "txt.shx", "");
  // Neither the style nor the layer exists. The text falls back to HG, the style just created and
  // now current, and to layer "0".
  AddHanmetText({0, 0, 0}, "면적", "NOPE", 100, "NOLAYER", 256);
  // The lower-case name must still find the STANDARD style rather than fall back to HG.
  AddHanmetText({0, -500, 0}, "면적", "standard", 100, "0", 1);
  const std::vector<const host::db::Text*> made = texts();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->textStyleName(), "HG");
  EXPECT_EQ(made[0]->layer(), "0");
  EXPECT_EQ(made[1]->textStyleName(), "STANDARD");
  EXPECT_EQ(made[1]->colorIndex(), 1);
}

TEST_F(AreaInPyeong, DrawsInATurnedUcsAsInTheWorld) {
  // Run as the setup of each case, so that a run does not start from the values the one before it
  // left.
  const auto prepare = [this] {
    qv::resetModuleStates();
    circle(1000);
  };
  // The second case types a triangle of 300 x 400 / 2 = 60000, or 0.06 square metres. Both cases
  // place the texts away from the origin, where a point left unconverted between the UCS and the
  // world would show.
  qvtest::expectSameInTurnedUcs(
      host, {{"a picked circle", prepare,
              "Hanmet\n#dialog 600\n#click 601\n1000,0\n#click 1\n2000,500\n"},
             {"points", prepare,
              "Hanmet\n#dialog 600\n#click 500\n0,0\n300,0\n300,400\n\n#click 1\n-800,100\n"}});
}

}  // namespace
}  // namespace calctest
