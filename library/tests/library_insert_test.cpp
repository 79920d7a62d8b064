// Library blocks put into the drawing: each insertion mode's scale and rotation with its
// prompts, the option and edit prompts of the prompt switch, attribute symbols, door and window
// plan symbols cut into a wall by the wall module and turned along it, and the fall-backs.
#include <gtest/gtest.h>

#include <cmath>

#include "library/tests/library_fixture.h"

namespace libtest {
namespace {

class LibraryInsert : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    writeIndex({"[FURN]", "{DESK}", "<S>", itemLine(1, "m1", "DESK"), itemLine(2, "m2", "DESK"),
                itemLine(3, "m3", "DESK"), itemLine(4, "m4", "DESK"), itemLine(5, "m5", "DESK"),
                itemLine(10, "m10", "DESK"), itemLine(7, "m7", "DESK"), "<D>", "<3D>", "[SYMB]",
                "{SYMBOL}", "<S>", itemLine(4, "north", "2p-s120"), itemLine(4, "room", "2p-s105"),
                "<D>", "<3D>"});
  }
  // The browser on FURN/DESK with item `image` double-clicked, then the answers.
  std::string pick(const char* image, const std::string& answers, bool prompts = false) {
    return runs(std::string("Lib30\n#dialog libr\n") +
                (prompts ? "#set msgonoff 1\n" : "#set msgonoff 0\n") + "#dblclick " + image +
                " 0\n" + answers);
  }
};

TEST_F(LibraryInsert, ModesTakeTheirScaleAndRotation) {
  const struct {
    const char* image;
    const char* answers;
    double scale, rotation;
    const char* prompt;
  } cases[] = {
      {"pica", "100,200\n", 1, 0, "\n삽입점: "},
      {"picb", "100,200\n45\n", 1, 45, "\n회전 각도 <0.00>: "},
      {"picc", "100,200\n2\n", 2, 0, "\n축척 <1>: "},
      {"picd", "100,200\n3\n90\n", 3, 90, "\n축척 <1>: "},
      {"picd", "100,200\n\n90\n", 1, 90, "\n회전 각도 <0.00>: "},
      {"pice", "100,200\n0\n10\n", 1, 10, "\n축척 <1>: "},
      {"pice", "100,200\n\n10\n", 1, 10, "\n축척 <1>: "},
      {"pice", "100,200\n2.5\n10\n", 2.5, 10, "\n축척 <1>: "},
      {"picf", "100,200\n\n20\n", 1, 20, "\n축척 <1>: "},
      {"picf", "100,200\n4\n20\n", 4, 20, "\n회전 각도 <0.00>: "},
  };
  for (const auto& c : cases) {
    freshDrawing();
    const std::string out = pick(c.image, c.answers);
    EXPECT_NE(out.find(c.prompt), std::string::npos) << c.image << " " << c.answers << out;
    std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), 1u) << c.image << " " << c.answers;
    EXPECT_EQ(made[0].block, "DESK");
    EXPECT_EQ(made[0].layer, "FURN");
    EXPECT_NEAR(made[0].at.x, 100, 1e-9);
    EXPECT_NEAR(made[0].at.y, 200, 1e-9);
    EXPECT_DOUBLE_EQ(made[0].scale, c.scale) << c.image << " " << c.answers;
    EXPECT_NEAR(made[0].rotationDegrees, c.rotation, 1e-9) << c.image << " " << c.answers;
  }
  // Mode 7 asks the point and inserts nothing; the variables come back.
  freshDrawing();
  run("osmode\n5\n");
  pick("picg", "100,200\n");
  EXPECT_TRUE(inserts().empty());
  EXPECT_EQ(sysInt("OSMODE"), 5);
}

TEST_F(LibraryInsert, ModeFourSymbolsNorthKeepsScaleOneAttributesGetTheirDialog) {
  runs("Lib70\n#dialog libr\n#dblclick pica 0\n100,200\n60\n");
  run("attdia\n0\n");
  const std::string out = runs(
      "Lib70\n#dialog libr\n#dblclick picb 0\n300,200\n2\n#dialog Enter Attributes\n#close ok\n"
      "0\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 2u) << out;
  EXPECT_EQ(made[0].block, "2p-s120");
  EXPECT_DOUBLE_EQ(made[0].scale, 1);
  EXPECT_NEAR(made[0].rotationDegrees, 60, 1e-9);
  EXPECT_EQ(made[1].block, "2p-s105");
  EXPECT_EQ(made[1].layer, "MARK");
  EXPECT_DOUBLE_EQ(made[1].scale, 2);
  // The attribute dialog was asked for only during the insertion.
  EXPECT_EQ(sysInt("ATTDIA"), 0);
}

TEST_F(LibraryInsert, OptionPromptPicksLayerColourAndLinetypeThenInserts) {
  run("-layer\nm\nGREEN\n\n");
  run("-linetype\nl\nHIDDEN\n\n\n");
  const std::string out = pick("pica",
                               "L\n#dialog slayer\n#set layer_name GREEN\n#close 1\n"
                               "C\n#color 3\n"
                               "LT\n#dialog sltype\n#set lt_name HIDDEN\n#close 1\n"
                               "100,200\nQ\n",
                               true);
  EXPECT_EQ(qvtest::Occurrences(out, "\n레이어(L)/색상(C)/선유형(LT)/종료(Q)/<삽입점>: "), 4u)
      << out;
  EXPECT_NE(out.find("\n복사(C)/반사(I)/이동(M)/회전(R)/축척(S)/취소(U)/종료(Q): "),
            std::string::npos);
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].layer, "GREEN");
  EXPECT_EQ(host.lisp("(cdr (assoc 62 (entget (entlast))))"), "3");
  EXPECT_EQ(host.lisp("(cdr (assoc 6 (entget (entlast))))"), "\"HIDDEN\"");
  // The current layer, colour and linetype come back afterwards.
  EXPECT_EQ(sysString("CECOLOR"), "BYLAYER");
  EXPECT_EQ(sysString("CELTYPE"), "BYLAYER");
}

// The edit prompt acts on the drawing's last entity: asked when nothing was inserted, it would
// move, mirror away or scale whatever was drawn last. It is asked only after an insertion.
TEST_F(LibraryInsert, NothingInsertedAtTheOptionPromptAsksNoEditAndLeavesTheDrawing) {
  const struct {
    const char* image;
    const char* answers;
  } cases[] = {{"pica", "Q\n"}, {"pica", "\n"}, {"picg", "100,200\n"}};  // picg: mode 7
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    freshDrawing();
    run("osmode\n5\n");
    fixtureLine("0", 0, 0, 100, 0);
    const std::string out = pick(c.image, c.answers, true);
    EXPECT_TRUE(inserts().empty());
    EXPECT_EQ(out.find("복사(C)"), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(), {seg("0", 0, 0, 100, 0)}));
    EXPECT_EQ(sysInt("OSMODE"), 5);
  }
  // The switch is kept for the next command.
  pick("pica", "\n");
  EXPECT_TRUE(inserts().empty());
}

TEST_F(LibraryInsert, EditPromptActsFromTheInsertionPoint) {
  const struct {
    const char* answers;
    std::vector<std::pair<double, double>> at;
    double scale, rotation;
  } cases[] = {
      {"M\n500,200\n", {{500, 200}}, 1, 0},
      {"R\n90\n", {{100, 200}}, 1, 90},
      {"S\n3\n", {{100, 200}}, 3, 0},
      {"U\n", {}, 1, 0},
      {"C\n400,500\n", {{100, 200}, {400, 500}}, 1, 0},
      {"I\n100,0\n100,1000\n", {{100, 200}}, -1, 0},  // about the vertical through it
      {"\n", {{100, 200}}, 1, 0},
  };
  for (const auto& c : cases) {
    freshDrawing();
    pick("pica", std::string("100,200\n") + c.answers, true);
    std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), c.at.size()) << c.answers;
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_NEAR(made[i].at.x, c.at[i].first, 1e-9) << c.answers;
      EXPECT_NEAR(made[i].at.y, c.at[i].second, 1e-9) << c.answers;
      EXPECT_DOUBLE_EQ(made[i].scale, c.scale) << c.answers;
      EXPECT_NEAR(made[i].rotationDegrees, c.rotation, 1e-9) << c.answers;
    }
  }
}

// Door and window plan symbols go into the opening the wall module cuts.
class PlanSymbolInsert : public LibraryTest {
 protected:
  void wallAlongX() {
    run("dimscale\n100\n");
    fixtureLine("WAL", 0, 0, 5000, 0);
    fixtureLine("WAL", 0, 200, 5000, 200);
  }
};

TEST_F(PlanSymbolInsert, DoorGoesIntoTheCutOpeningTurnedByTheSide) {
  const struct { double site, turn; } places[] = {{0, 0}, {1e7, 0}, {0, 30}, {1e6, 135}};
  for (const auto& p : places) {
    offset = p.site;
    turn = p.turn;
    freshDrawing();
    wallAlongX();
    // Width 900 from the item's number; the pick on the face y 0 is side 1.
    const std::string out =
        runs("Lib10\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" + at(1000, 0) + "\n");
    EXPECT_NE(out.find("\n기준점: "), std::string::npos) << out;
    std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), 1u) << out;
    EXPECT_EQ(made[0].block, "2P-D101");
    EXPECT_EQ(made[0].layer, "DOOR");
    const host::geom::Point3d want = pt(2400, 100);
    EXPECT_NEAR(made[0].at.x, want.x, 1e-6) << p.site << " " << p.turn;
    EXPECT_NEAR(made[0].at.y, want.y, 1e-6) << p.site << " " << p.turn;
    EXPECT_NEAR(std::remainder(made[0].rotationDegrees - (p.turn - 180), 360), 0, 1e-9) << p.turn;
    EXPECT_TRUE(SameLines(linesOn("WAL"),
                          {seg("WAL", 0, 0, 1500, 0), seg("WAL", 2400, 0, 5000, 0),
                           seg("WAL", 0, 200, 1500, 200), seg("WAL", 2400, 200, 5000, 200),
                           seg("WAL", 1500, 0, 1500, 200), seg("WAL", 2400, 0, 2400, 200)},
                          p.site ? 1e-4 : 1e-6))
        << p.site << " " << p.turn;
  }
}

TEST_F(PlanSymbolInsert, PickOnTheOtherFaceKeepsTheWallsDirection) {
  wallAlongX();
  runs("Lib10\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" + at(1000, 200) + "\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0].at.x, 1500, 1e-6);
  EXPECT_NEAR(made[0].at.y, 100, 1e-6);
  EXPECT_NEAR(made[0].rotationDegrees, 0, 1e-9);
}

TEST_F(PlanSymbolInsert, MiddleDoorMovesHalfTheWidthAndNeverTurns) {
  for (double pickY : {0.0, 200.0}) {
    freshDrawing();
    wallAlongX();
    // STEEL: 2P-D301, then 2P-D305 of width 1200.
    runs("Lib11\n#dialog libr\n#dblclick picb 0\n#dialog 129\n#close 1\n" + at(1000, pickY) + "\n");
    std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].block, "2P-D305");
    EXPECT_NEAR(made[0].at.x, 2100, 1e-6) << pickY;
    EXPECT_NEAR(made[0].at.y, 100, 1e-6) << pickY;
    EXPECT_NEAR(made[0].rotationDegrees, 0, 1e-9) << pickY;
  }
}

TEST_F(PlanSymbolInsert, WindowsTurnOnlyForTheThreePaneKind) {
  const struct {
    const char* image;
    const char* block;
    double x, rotation;
  } cases[] = {
      {"pica", "2P-W101", 1500, 0},     // 1200 wide, kept on the picked side's start
      {"picb", "2P-W301", 3000, -180},  // 1500 wide, turned as a door is
  };
  for (const auto& c : cases) {
    freshDrawing();
    wallAlongX();
    runs(std::string("Lib20\n#dialog libr\n#dblclick ") + c.image + " 0\n#dialog 129\n#close 1\n" +
         at(1000, 0) + "\n");
    std::vector<Insert> made = inserts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].block, c.block);
    EXPECT_EQ(made[0].layer, "FRAME");
    EXPECT_NEAR(made[0].at.x, c.x, 1e-6) << c.block;
    EXPECT_NEAR(std::remainder(made[0].rotationDegrees - c.rotation, 360), 0, 1e-9) << c.block;
  }
}

// A window from the library flush with a wall's end left a wall line of no length at each face
// there, and a second line over the cap of a closed end.
TEST_F(PlanSymbolInsert, AWindowFlushWithAWallsEndLeavesNoLineOfNoLength) {
  // 2P-W101, 1200 wide, cut 500 on from the pick along the wall from its nearer end.
  const struct Case {
    const char* name;
    double pickX;
    bool capped;
    double openFrom, openTo;
  } cases[] = {
      {"at the far end", 1300, false, 1800, 3000},
      {"at the start", 1700, false, 0, 1200},
      {"at a capped far end", 1300, true, 1800, 3000},
      {"at a capped start", 1700, true, 0, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    run("dimscale\n100\n");
    fixtureLine("WAL", 0, 0, 3000, 0);
    fixtureLine("WAL", 0, 200, 3000, 200);
    if (c.capped) {
      fixtureLine("WAL", 0, 0, 0, 200);
      fixtureLine("WAL", 3000, 0, 3000, 200);
    }
    runs("Lib20\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" + at(c.pickX, 0) + "\n");
    ASSERT_EQ(inserts().size(), 1u);
    const double keptFrom = c.openFrom == 0 ? c.openTo : 0,
                 keptTo = c.openFrom == 0 ? 3000 : c.openFrom;
    std::vector<qvtest::Seg> want = {
        seg("WAL", keptFrom, 0, keptTo, 0), seg("WAL", keptFrom, 200, keptTo, 200),
        seg("WAL", c.openFrom, 0, c.openFrom, 200), seg("WAL", c.openTo, 0, c.openTo, 200)};
    if (c.capped) {
      const double otherEnd = c.openFrom == 0 ? 3000 : 0;
      want.push_back(seg("WAL", otherEnd, 0, otherEnd, 200));
    }
    EXPECT_TRUE(SameLines(linesOn("WAL"), want));
  }
}

TEST_F(PlanSymbolInsert, OffAnyWallTheSymbolGoesInAtAPickedPoint) {
  wallAlongX();
  const std::string out = runs("Lib10\n#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n" +
                               at(1000, 3000) + "\n" + at(700, 800) + "\n");
  const std::size_t message = out.find("\n<*ERROR*> 벽체를 정확하게 선택하세요.");
  ASSERT_NE(message, std::string::npos) << out;
  EXPECT_NE(out.find("\n삽입점: ", message), std::string::npos) << out;
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0].at.x, 700, 1e-6);
  EXPECT_NEAR(made[0].at.y, 800, 1e-6);
  EXPECT_NEAR(made[0].rotationDegrees, 0, 1e-9);
  EXPECT_EQ(linesOn("WAL").size(), 2u);
}

TEST_F(PlanSymbolInsert, ElevationsAreOrdinaryItemsWithoutTheOpeningDialog) {
  run("osmode\n0\n");
  const std::string out = runs(
      "Lib12\n#dialog libr\n#dblclick pica 0\n(progn (setq om (getvar \"OSMODE\")) nil)\n"
      "100,200\n");
  EXPECT_EQ(out.find("기준점"), std::string::npos) << out;
  EXPECT_EQ(host.lisp("om"), "33");  // endpoint and intersection while placing
  EXPECT_EQ(sysInt("OSMODE"), 0);
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].block, "2e-d101");
  EXPECT_EQ(made[0].layer, "DOOR");
}

}  // namespace
}  // namespace libtest
