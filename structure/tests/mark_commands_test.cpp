// The stair symbol, level, slab level, flat slab and hall marks and the material tables, each
// driven through its dialog and picks: what is drawn where and on which layer, the settings
// kept for the next run, SRC.DAT, and the variables and layer given back on every way out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "host/commands/hatch_lines.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "structure/rc_section_table.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using host::geom::Point3d;

class Marks : public StructureTest {
 protected:
  // Live entities of a kind with their layer.
  template <class T>
  std::vector<const T*> all() {
    std::vector<const T*> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* e = dynamic_cast<const T*>(host.db().peek(id)); e && !e->isErased())
        out.push_back(e);
    return out;
  }
  bool hasLine(double x1, double y1, double x2, double y2) {
    for (const host::db::Line* l : all<host::db::Line>()) {
      const Point3d a = l->startPoint(), b = l->endPoint();
      auto near = [](const Point3d& p, double x, double y) {
        return std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6;
      };
      if ((near(a, x1, y1) && near(b, x2, y2)) || (near(a, x2, y2) && near(b, x1, y1))) return true;
    }
    return false;
  }
  void expectVarsKept() {
    EXPECT_EQ(sysInt("CMDECHO"), 1);
    EXPECT_EQ(sysInt("OSMODE"), 37);
    EXPECT_EQ(sysInt("ORTHOMODE"), 0);
    EXPECT_EQ(sysInt("BLIPMODE"), 0);
    EXPECT_EQ(sysString("CLAYER"), "0");
  }
  void SetUp() override {
    StructureTest::SetUp();
    run("osmode\n37\ncmdecho\n1\n");
  }
};

TEST_F(Marks, TheStairSymbolWithItsDefaultsInEitherCornerOrder) {
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#click 1\n0,0\n1000,500\n\n");
  EXPECT_TRUE(hasLine(0, 0, 0, 500));
  EXPECT_TRUE(hasLine(350, 0, 350, 500));
  EXPECT_TRUE(hasLine(650, 0, 650, 500));
  EXPECT_TRUE(hasLine(350, 250, 650, 250));
  EXPECT_TRUE(hasLine(350, 0, 650, 250));
  EXPECT_TRUE(hasLine(350, 310, 650, 310));
  EXPECT_TRUE(hasLine(350, 190, 650, 190));
  EXPECT_EQ(count("LINE"), 4 + 5 + 4);
  const TextSeen* label = findText("SS1");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->at.x, 500, 1e-9);
  EXPECT_NEAR(label->at.y, 250, 1e-9);
  EXPECT_NEAR(label->height, 100, 1e-9);
  for (const host::db::Line* l : all<host::db::Line>())
    if (l->startPoint().x == 350 && l->endPoint().x == 350 && l->startPoint().y == 0) {
      EXPECT_EQ(l->layer(), "STAIR");
    }
  EXPECT_EQ(sysString("CLAYER"), "0");

  freshDrawing();
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#click 1\n1000,500\n0,0\n\n");
  EXPECT_TRUE(hasLine(650, 500, 350, 250));
  EXPECT_TRUE(hasLine(650, 0, 350, 250));
}

TEST_F(Marks, TheStairLabelShapes) {
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1195 Circle\n#click 1\n0,0\n1000,500\n\n");
  ASSERT_EQ(all<host::db::Circle>().size(), 1u);
  EXPECT_NEAR(all<host::db::Circle>()[0]->radius(), 150, 1e-9);
  EXPECT_EQ(all<host::db::Circle>()[0]->layer(), "TABLE");

  // A Korean label is sized by its code-page bytes: 계단1 is five, not its seven UTF-8 bytes.
  freshDrawing();
  script(
      "STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1186 계단1\n#set 1195 Circle\n#click 1\n0,0\n"
      "1000,500\n\n");
  ASSERT_EQ(all<host::db::Circle>().size(), 1u);
  EXPECT_NEAR(all<host::db::Circle>()[0]->radius(), 250, 1e-9);
  freshDrawing();
  script(
      "STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1186 계단\n#set 1195 Diamond\n#click 1\n0,0\n"
      "1000,500\n\n");
  EXPECT_TRUE(hasLine(220, 250, 500, 150));

  freshDrawing();
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1195 타원\n#click 1\n0,0\n1000,500\n\n");
  ASSERT_EQ(all<host::db::Ellipse>().size(), 1u);
  EXPECT_NEAR(all<host::db::Ellipse>()[0]->majorAxis().x, 150, 1e-9);
  EXPECT_NEAR(all<host::db::Ellipse>()[0]->radiusRatio(), 0.7, 1e-12);

  freshDrawing();
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1195 Diamond\n#click 1\n0,0\n1000,500\n\n");
  EXPECT_TRUE(hasLine(290, 250, 500, 150));
  EXPECT_TRUE(hasLine(710, 250, 500, 350));

  freshDrawing();
  script("STAIR_SYMBOL_DRAW\n#dialog 1179\n#set 1195 abc\n#click 1\n0,0\n1000,500\n\n");
  EXPECT_EQ(count("LINE"), 4 + 5 + 6);
  EXPECT_TRUE(
      hasLine(650, 250, 500 + 150 * std::cos(1.0471973328), 250 + 150 * std::sin(1.0471973328)));
}

TEST_F(Marks, LevelMarksByTypeKeepTheirSettings) {
  script("LEVEL_DRAW\n#dialog BLEVEL\n#click accept\n0,0\nGL\n");
  ASSERT_EQ(all<host::db::Circle>().size(), 1u);
  EXPECT_NEAR(all<host::db::Circle>()[0]->radius(), 500, 1e-9);
  EXPECT_TRUE(hasLine(0, 625, 0, -625));
  EXPECT_TRUE(hasLine(625, 0, -625, 0));
  const auto texts = all<host::db::Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->textString(), "GL");
  EXPECT_NEAR(texts[0]->alignmentPoint().x, 875, 1e-9);
  EXPECT_NEAR(texts[0]->alignmentPoint().y, 0, 1e-9);
  EXPECT_EQ(texts[0]->layer(), "TEX");
  expectVarsKept();

  freshDrawing();
  script("LEVEL_DRAW\n#dialog BLEVEL\n#click I2\n#click accept\n0,0\nFL\n");
  EXPECT_TRUE(hasLine(1750, 0, -625, 0));
  ASSERT_EQ(all<host::db::Text>().size(), 1u);
  EXPECT_NEAR(all<host::db::Text>()[0]->alignmentPoint().y, 500, 1e-9);

  // The type and height stay: h 7 gives a quarter of 1.
  freshDrawing();
  script("LEVEL_DRAW\n#dialog BLEVEL\n#set HEIGHT 7\n#click accept\n0,0\nA\n");
  EXPECT_TRUE(hasLine(7 + 2 + 7, 0, -8, 0));
  EXPECT_TRUE(hasLine(0, 8, 0, -8));
}

TEST_F(Marks, TheHallMarkWithItsDefaults) {
  script("W_Hall_Draw\n#dialog HEDIT\n#click accept\n0,0\n500,-300\n");
  EXPECT_TRUE(hasLine(0, 0, 1000, 1000));
  EXPECT_TRUE(hasLine(1000, 0, 0, 1000));
  EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 1);
  const TextSeen* text = findText("Hall Modify Result : 1000 x 1000 x 1000");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->height, 250, 1e-9);
  EXPECT_NEAR(text->at.x, 500, 1e-9);
  expectVarsKept();
}

TEST_F(Marks, TheFlatSlabLabelAndItsLeader) {
  script(
      "Flat_Slab_Draw\n#dialog FLATSLAB\n#set E1 S1\n#set E2 200\n#click A\n#click accept\n"
      "0,0\n1000,0\n2000,2000\n2000,3000\n1000,3000\n");
  EXPECT_TRUE(hasLine(0, 0, 1000, 0));
  const auto texts = all<host::db::Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->textString(), "S1200T&B");
  EXPECT_NEAR(texts[0]->rotation(), M_PI, 1e-9);
  EXPECT_NEAR(texts[0]->position().x, 1000 - 300, 1e-6);
  EXPECT_NEAR(texts[0]->position().y, 3000, 1e-6);
  EXPECT_EQ(texts[0]->layer(), "TEX");
  expectVarsKept();
}

TEST_F(Marks, TheSlabLevelStepLiesRightOfABoundaryWhenTheLowerSlabIsAbove) {
  fixtureLine("0", -5000, 0, 5000, 0);
  script("Slab_Level_Draw\n#dialog SLEVEL\n#click accept\n0,0\n0,1000\n");
  EXPECT_EQ(count("HATCH"), 1);
  // ANSI31 at the scale 1000 of a pattern spaced 0.125: lines 125 apart, some twelve across
  // the step (at 1000 on the host's metric pattern they were 3175 apart on a step 2000 long).
  for (const auto* hatch : all<host::db::Hatch>()) {
    EXPECT_EQ(hatch->patternName(), "ANSI31");
    ASSERT_EQ(hatch->patternLines().size(), 1u);
    const host::db::HatchPatternLine& family = hatch->patternLines()[0];
    const double across =
        -std::sin(family.angle) * family.offset.x + std::cos(family.angle) * family.offset.y;
    EXPECT_NEAR(std::abs(across), 125, 1e-6);
    std::vector<host::commands::Segment3d> lines;
    ASSERT_TRUE(host::commands::hatchPatternSegments(*hatch, lines));
    EXPECT_GE(lines.size(), 10u);
  }
  EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 2);  // the two donuts
  // u points up, n right: the line (1000, 0) to (300, 0) runs up the boundary.
  EXPECT_TRUE(hasLine(0, 1000, 0, 300));
  EXPECT_TRUE(hasLine(500, 800, 0, 800));
  ASSERT_NE(findText("50"), nullptr);
  expectVarsKept();

  // Nothing at the boundary point: the command ends there, and the next answer is no lower
  // slab but the next command line.
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "an empty drawing" : "a line elsewhere");
    freshDrawing();
    if (!empty) fixtureLine("0", -5000, 0, 5000, 0);
    std::string error;
    host.runScript("Slab_Level_Draw\n#dialog SLEVEL\n#click accept\n3000,3000\n9000,9000\n",
                   &error);
    const std::string out = host.takeOutput();
    EXPECT_EQ(out.find("Select the lower slab"), std::string::npos) << out;
    EXPECT_NE(out.find("Unknown command \"9000,9000\""), std::string::npos) << out;
    EXPECT_EQ(count("HATCH"), 0);
    EXPECT_EQ(count("LINE"), empty ? 0 : 1);
    EXPECT_EQ(count("TEXT"), 0);
    expectVarsKept();
  }
}

TEST_F(Marks, TheSlabLevelTextReadsTheSameForEveryDirectionAndAtSiteCoordinates) {
  // The text turns to the smaller direction of the step's rise: never pi for a vertical one.
  constexpr double k = M_SQRT1_2;
  const struct {
    const char* what;
    double qx, qy;    // the lower slab from the boundary point
    double rotation;  // of the text
    double tx, ty;    // the text from the boundary point
  } cases[] = {
      {"above", 0, 1000, 0, 250, 1000},
      {"below", 0, -1000, 0, 250, -600},
      {"right", 1000, 0, M_PI / 2, 600, -250},
      {"left", -1000, 0, M_PI / 2, -1000, -250},
      {"up and right", 1000, 1000, 3 * M_PI / 4, 850 * k, 350 * k},
      {"down and right", 1000, -1000, M_PI / 4, 850 * k, -350 * k},
  };
  for (const double origin : {0.0, 1e6, 1e8}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(origin));
      freshDrawing();
      // A boundary square to the step through the boundary point.
      fixtureLine("0", origin - 5 * c.qy, origin + 5 * c.qx, origin + 5 * c.qy, origin - 5 * c.qx);
      auto typed = [](double x, double y) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f,%.3f\n", x, y);
        return std::string(text);
      };
      script("Slab_Level_Draw\n#dialog SLEVEL\n#click accept\n" + typed(origin, origin) +
             typed(origin + c.qx, origin + c.qy));
      const auto texts = all<host::db::Text>();
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NEAR(texts[0]->rotation(), c.rotation, 1e-9);
      EXPECT_NEAR(texts[0]->alignmentPoint().x, origin + c.tx, 1e-6);
      EXPECT_NEAR(texts[0]->alignmentPoint().y, origin + c.ty, 1e-6);
      EXPECT_EQ(count("HATCH"), 1);
    }
  }
}

TEST_F(Marks, AMissingDialogFileDrawsNothing) {
  for (const char* file : {"BLEVEL.DCL", "HEDIT.DCL", "SRC.DCL"})
    std::filesystem::remove(install.lisp() / file);
  std::string out = script("LEVEL_DRAW\n");
  EXPECT_NE(out.find("\nError in loading Dialog. BLEVEL.DCL"), std::string::npos) << out;
  out = script("W_Hall_Draw\n");
  EXPECT_NE(out.find("\nError in loading Dialog. HEDIT.DCL"), std::string::npos) << out;
  out = script("RCStruct\n");
  EXPECT_NE(out.find("\nError in loading Dialog. SRC.DCL"), std::string::npos) << out;
  EXPECT_EQ(count("LINE") + count("CIRCLE") + count("INSERT"), 0);
  expectVarsKept();
}

TEST_F(Marks, TheMaterialTableForTheSheetAndScale) {
  script(
      "RCStruct2\n#dialog SRC\n#set T1 A B\n#click accept\n"
      "#dialog SHEET2\n#set SHEET 1\n#set SCALE 30\n#click accept\n");
  const auto tables = all<host::db::BlockReference>();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->blockName(), "GNR_RC");
  EXPECT_NEAR(tables[0]->scaleFactors().x, 18.4032, 1e-9);
  EXPECT_EQ(tables[1]->blockName(), "GNR_SRC");
  EXPECT_NEAR(tables[1]->position().x, 25230, 1e-9);
  const auto seen = texts();
  const auto at =
      std::find_if(seen.begin(), seen.end(), [](const TextSeen& t) { return t.text == "120"; });
  ASSERT_NE(at, seen.end());
  EXPECT_NEAR(at->at.x, 2618.959392, 1e-6);
  EXPECT_NEAR(at->at.y, 12148.504416, 1e-6);
  EXPECT_NEAR(at->height, 82.12428, 1e-9);
  EXPECT_NE(findText("AB"), nullptr);
  EXPECT_NE(findText("F8T"), nullptr);
  const std::string bytes = install.readFile("Info/SRC.DAT");
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("A B\0", 4));
  expectVarsKept();
}

TEST_F(Marks, ASheetOutsideA0ToA4IsAskedAgainAndSrcDatIsKeptOnCancel) {
  const std::string out = script(
      "RCStruct\n#dialog SRC\n#click accept\n"
      "#dialog SHEET2\n#set SHEET 7\n#click accept\n#click cancel\n");
  EXPECT_EQ(count("INSERT"), 0) << out;
  EXPECT_EQ(install.readFile("Info/SRC.DAT").size(), 64u);
  expectVarsKept();
}

// The record kept under another case in the Info folder is the one read and written back.
TEST_F(Marks, SrcDatIsReadUnderTheCaseItHas) {
  std::filesystem::remove(install.info() / "SRC.DAT");
  install.writeFile("Info/src.dat", std::string("ZZ") + std::string(62, '\0'));
  script(
      "RCStruct\n#dialog SRC\n#wait T1 ZZ\n#click accept\n"
      "#dialog SHEET2\n#set SHEET 1\n#set SCALE 100\n#click accept\n");
  EXPECT_EQ(install.readFile("Info/src.dat").substr(0, 3), std::string("ZZ\0", 3));
  EXPECT_FALSE(std::filesystem::exists(install.info() / "SRC.DAT"));
}

// SRC.DAT turned a stray byte into '?' on its next save and wrote a typed character code page
// 949 lacks as '?': a field left as it was keeps its bytes, and such a character is refused with
// the character named, the file as it was.
TEST_F(Marks, SrcDatKeepsAStrayByteAndRefusesWhatItCannotHold) {
  const std::string record =
      std::string("A\xFF\0\0\0\0", 6) + std::string("B\0\0\0\0\0", 6) + std::string(52, '\0');
  install.writeFile("Info/SRC.DAT", record);
  script(
      "RCStruct\n#dialog SRC\n#wait T1 \"A\uFFFD\"\n#set T2 C\n#click accept\n"
      "#dialog SHEET2\n#set SHEET 1\n#set SCALE 100\n#click accept\n");
  std::string expected = record;
  expected[6] = 'C';
  EXPECT_EQ(install.readFile("Info/SRC.DAT"), expected);

  const std::string out = script(
      "RCStruct\n#dialog SRC\n#set T2 \xE2\x80\x93\n#click accept\n#msgbox 1 \xE2\x80\x93\n"
      "#click cancel\n");
  EXPECT_EQ(install.readFile("Info/SRC.DAT"), expected) << out;
}

// Field limits count code page 949 bytes, two a syllable: the field stops taking text at its
// limit, between characters, so that what it shows is what SRC.DAT keeps and what is drawn.
TEST_F(Marks, FieldLimitsKeepKoreanWhole) {
  const struct {
    const char* field;
    const char* typed;
    const char* shown;
    const char* drawn;
    std::size_t at;  // the field in SRC.DAT
    std::string bytes;
  } cases[] = {
      {"T1", "A B", "A B", "AB", 0, std::string("A B\0", 4)},
      {"T1", "지하", "지하", "지하", 0, std::string("\xC1\xF6\xC7\xCF\0", 5)},
      {"T1", "지하주차장동", "지하", "지하", 0, std::string("\xC1\xF6\xC7\xCF\0", 5)},
      {"T2", "지하1층", "지하1", "지하1", 6,
       std::string("\xC1\xF6\xC7\xCF"
                   "1\0",
                   6)},
      {"P3", "지하1층", "지하1층", "지하1층", 56,
       std::string("\xC1\xF6\xC7\xCF"
                   "1\xC3\xFE\0",
                   8)},
      {"E1", "슬래브", "슬래브", "슬래브T", 0, ""},
      {"E1", "지하1층B", "지하1층", "지하1층T", 0, ""},
      {"E1", "지하1층슬래브", "지하1층", "지하1층T", 0, ""},
      {"LEVEL", "지하1층", "지하1", "지하1", 0, ""},
      {"LEVEL", "지하1층입니다", "지하1", "지하1", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    freshDrawing();
    const std::string set = std::string("#set ") + c.field + " " + c.typed + "\n#wait " + c.field +
                            " \"" + c.shown + "\" 1\n";
    if (c.field == std::string("E1")) {
      script("Flat_Slab_Draw\n#dialog FLATSLAB\n" + set +
             "#click accept\n0,0\n1000,0\n2000,2000\n2000,3000\n1000,3000\n");
    } else if (c.field == std::string("LEVEL")) {
      fixtureLine("0", -5000, 0, 5000, 0);
      script("Slab_Level_Draw\n#dialog SLEVEL\n" + set + "#click accept\n0,0\n0,1000\n");
    } else {
      script("RCStruct\n#dialog SRC\n" + set +
             "#click accept\n#dialog SHEET2\n#set SHEET 1\n#set SCALE 100\n#click accept\n");
      EXPECT_EQ(install.readFile("Info/SRC.DAT").substr(c.at, c.bytes.size()), c.bytes);
    }
    EXPECT_NE(findText(c.drawn), nullptr);
  }
}

// A level mark's line runs past the text by its length in code page 949 bytes, h a byte.
TEST_F(Marks, ALevelMarksLineCountsTheTextsCodePageBytes) {
  const struct {
    const char* text;
    double end;  // 500 + 250 + n x 500
  } cases[] = {{"FL", 1750}, {"지하1층입니다", 7250}, {"B1층", 2750}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    freshDrawing();
    script(std::string("LEVEL_DRAW\n#dialog BLEVEL\n#click I3\n#click accept\n0,0\n") + c.text +
           "\n");
    EXPECT_TRUE(hasLine(c.end, 0, -625, 0));
    EXPECT_NE(findText(c.text), nullptr);
  }
}

TEST(RcSectionRecord, RoundTripsAndBoundsAnEditedFile) {
  qv::structure::RcSectionRecord record;
  record.t1 = "A B";
  record.t2 = "12345";
  record.p3 = "7654321";
  record.index[19] = 2;
  record.index[0] = -1;
  const std::string bytes = record.toBytes();
  ASSERT_EQ(bytes.size(), 64u);
  qv::structure::RcSectionRecord back;
  ASSERT_TRUE(back.fromBytes(bytes));
  EXPECT_EQ(back.toBytes(), bytes);
  EXPECT_EQ(back.t2, "12345");
  EXPECT_EQ(back.p3, "7654321");
  EXPECT_EQ(back.index[0], -1);
  EXPECT_EQ(qv::structure::rcIndexText(19, 2), "F11T");
  EXPECT_EQ(qv::structure::rcIndexText(19, 3), "");
  EXPECT_EQ(qv::structure::rcIndexText(0, -1), "");
  // Texts without a terminator end at their field.
  std::string edited(64, 'X');
  ASSERT_TRUE(back.fromBytes(edited));
  EXPECT_EQ(back.t1, "XXXXXX");
  EXPECT_EQ(back.p3, "XXXXXXXX");
  EXPECT_FALSE(back.fromBytes(edited + "X"));
  // Texts are code page 949; one the earlier build wrote as UTF-8 cut in a character reads
  // as the whole characters before the cut.
  std::string korean(64, '\0');
  korean.replace(0, 5,
                 "\xC1\xF6\xC7\xCF"
                 "1");
  korean.replace(6, 5, "\xEC\xA7\x80\xED\x95");
  korean.replace(56, 3, "\xEC\xA7\x80");
  ASSERT_TRUE(back.fromBytes(korean));
  EXPECT_EQ(back.t1, "지하1");
  EXPECT_EQ(back.t2, "지");
  EXPECT_EQ(back.p3, "지");
  for (int i = 0; i < qv::structure::RcSectionRecord::kIndexCount; ++i)
    EXPECT_GT(qv::structure::rcIndexTileAt(i).count, 0);
}

}  // namespace
}  // namespace structuretest
